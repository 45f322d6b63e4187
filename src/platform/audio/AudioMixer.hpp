#pragma once
#include "platform/audio/SoundTransform.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class Runtime;
class Sound;
class SoundChannel;

// The process-wide mixer: sums every playing channel into interleaved stereo float at 44100 Hz and
// hands the result to one output.
//
// Outputs:
//  - the SDL audio device (startDevice): SDL's audio thread pulls mixed blocks under the mixer's lock;
//  - the null sink (startNullSink): no sound; on every frame pump the mixer mixes and discards as
//    much as the platform clock moved since the last pump, so positions and completions follow the
//    virtual clock exactly in headless runs.
// Completions are queued and delivered by the frame pump on the main thread.
//
// The mixer adds its pump to Runtime::current() when started and on every play; when that runtime
// goes away, or another becomes current, the next start or play moves the pump there. Call a start
// once per runtime to be sure; pump() may also be called by hand.
class AudioMixer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    enum class Output { None, NullSink, Device };

    static AudioMixer& instance();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default SDL audio device. Without one, logs one line and runs the null sink instead
    // (returns false; not a failure). Playing channels carry on either way.
    bool startDevice();
    void startNullSink();
    // Closes the output and drops every channel without completion events. A later play starts the
    // null sink again.
    void stop();
    Output output() const { return output_; }

    // Main-thread work of a frame: advances the null sink with the clock, then dispatches the
    // completions that are due.
    void pump();

    // Overwrites `out` (2 * frames floats) with the next `frames` frames of every playing channel,
    // clamped to [-1, 1]. The outputs call it; tests may too.
    void mix(float* out, std::size_t frames);
    std::size_t activeChannels() const;

private:
    friend class Sound;
    friend class SoundChannel;
    struct Registration;

    AudioMixer();
    ~AudioMixer();

    std::shared_ptr<SoundChannel> play(std::shared_ptr<const std::vector<float>> pcm, double startMs, int loops,
                                       SoundTransform transform);
    void stopChannel(SoundChannel* channel);
    void mixLocked(float* out, std::size_t frames);
    void advanceNullSink();
    void ensurePump();
    void removePump();
    void closeDevice();
    static void deviceCallback(void* userdata, std::uint8_t* stream, int len);

    // Guards the channels (and their state) and the completion queue; shared with the audio thread.
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SoundChannel>> active_;
    std::vector<std::shared_ptr<SoundChannel>> completed_;

    // Main thread only.
    Output output_ = Output::None;
    std::uint32_t device_ = 0;
    std::shared_ptr<Registration> registration_;
    double sinkOriginMs_ = 0;
    double sinkFrames_ = 0;
    std::vector<float> scratch_;
};

} // namespace platform
