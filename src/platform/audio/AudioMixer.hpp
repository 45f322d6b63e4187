#pragma once
#include "platform/audio/SoundTransform.hpp"
#include "platform/system/FrameHost.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SampleBuffer;
class Sound;
class SoundChannel;

// The process-wide mixer: sums every playing channel into interleaved stereo float at 44100 Hz and
// hands the result to one output.
//
// Outputs:
//  - the SDL audio device (startDevice, startDeviceInBackground): SDL's audio thread pulls mixed blocks under the mixer's lock;
//  - the null sink (startNullSink): no sound; on every frame pump the mixer mixes and discards as
//    much as the platform clock moved since the last pump, so positions and completions follow the
//    virtual clock exactly in headless runs.
// Completions are queued and delivered by the frame pump on the main thread.
//
// While an output runs, the mixer's pump is on the frame host it was handed (the runtime hands
// itself over when it starts and takes itself back when it ends); without a host, pump() is called
// by hand.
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
    // The same without holding up the caller: plays through the null sink at once while a worker
    // thread opens the device, and moves to the device on the first pump after it opened (or logs
    // one line and stays on the null sink).
    void startDeviceInBackground();
    void startNullSink();
    // Closes the output and drops every channel without completion events (waiting for a background
    // open that still runs). A later play starts the null sink again.
    void stop();
    Output output() const { return output_; }

    // The host whose frames pump the mixer; null for none. A running output moves its pump there.
    void setFrameHost(FrameHost* host);
    FrameHost* frameHost() const { return host_; }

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

    AudioMixer();
    ~AudioMixer();

    std::shared_ptr<SoundChannel> play(std::shared_ptr<const SampleBuffer> pcm, double startMs, int loops,
                                       SoundTransform transform);
    void stopChannel(SoundChannel* channel);
    // After a play of `pcm` ended: hands its pages back unless another channel still plays it.
    void releaseUnlessPlaying(const std::shared_ptr<const SampleBuffer>& pcm);
    void mixLocked(float* out, std::size_t frames);
    void advanceNullSink();
    void ensurePump();
    void removePump();
    void restartNullSinkClock();
    // Opens the device, paused; 0 with the reason in `error` when there is none.
    std::uint32_t openDevice(std::string& error);
    void useDevice(std::uint32_t device);
    // Takes the background open's result once it is there; `wait` joins an open still running.
    void collectOpener(bool wait);
    void closeDevice();
    static void deviceCallback(void* userdata, std::uint8_t* stream, int len);

    // Guards the channels (and their state) and the completion queue; shared with the audio thread.
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SoundChannel>> active_;
    std::vector<std::shared_ptr<SoundChannel>> completed_;

    // Main thread only.
    Output output_ = Output::None;
    std::uint32_t device_ = 0;
    FrameHost* host_ = nullptr;
    FrameHost::PumpId pumpId_ = 0;
    // The background open: the worker writes the result, then sets the flag.
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    bool wantDevice_ = false;
    std::uint32_t openedDevice_ = 0;
    std::string openError_;
    double sinkOriginMs_ = 0;
    double sinkFrames_ = 0;
    std::vector<float> scratch_;
};

} // namespace platform
