#pragma once
#include "platform/audio/SoundTransform.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class SoundChannel;

// Interleaved stereo samples at 44100 Hz: float ones that the buffer owns, or 16-bit ones read in
// place from memory that lasts as long as the process (sounds compiled into it), which cost no copy
// and no memory until they play.
class SampleBuffer {
public:
    static constexpr float SHORT_SCALE = 1.0f / 32768.0f;

    SampleBuffer() = default;
    explicit SampleBuffer(std::vector<float> samples) : floats_(std::move(samples)) {}
    SampleBuffer(const std::int16_t* samples, std::size_t count);

    std::size_t size() const { return shorts_ ? count_ : floats_.size(); }
    float operator[](std::size_t i) const { return shorts_ ? float(shorts_[i]) * SHORT_SCALE : floats_[i]; }
    // Null unless the samples are 16-bit; the float ones otherwise.
    const std::int16_t* shorts() const { return shorts_; }
    const float* floats() const { return floats_.data(); }

    // Hands back the memory of large 16-bit samples that lie in the program file's read-only data
    // (they stay in the system's file cache and come back as they are read again); nothing for
    // any other samples. The mixer calls it when the last play of the samples ends.
    void releasePages() const;

private:
    std::vector<float> floats_;
    const std::int16_t* shorts_ = nullptr;
    std::size_t count_ = 0;
    bool releasable_ = false;
};

// A PCM sound at 44100 Hz. The samples are shared, never copied, by every channel that plays them,
// so a channel keeps playing after the sound itself is gone.
class Sound {
public:
    static constexpr int SAMPLE_RATE = 44100;

    Sound() = default; // silent, no samples
    // Non-finite samples become 0; an odd trailing sample is dropped with a log line.
    explicit Sound(std::vector<float> interleavedStereo);
    Sound(const Sound&) = default;
    Sound& operator=(const Sound&) = default;
    virtual ~Sound() = default;

    static std::shared_ptr<Sound> fromSamples(std::vector<float> interleavedStereo);
    // The same signal on both sides.
    static std::shared_ptr<Sound> fromMono(const std::vector<float>& mono);
    // Interleaved stereo 16-bit samples that outlive every use of the sound (compiled into the
    // program): played from where they are, never copied. An odd trailing sample is left out.
    static std::shared_ptr<Sound> inPlace(const std::int16_t* interleavedStereo, std::size_t count);

    std::size_t frames() const { return pcm_ ? pcm_->size() / 2 : 0; }
    double lengthMs() const { return double(frames()) * 1000.0 / SAMPLE_RATE; }
    // A copy of the samples as float in [-1, 1], for checks; playing never copies them.
    std::vector<float> samples() const;

    // Opens a channel on the process mixer (starting the null sink if no output runs yet) and
    // returns it; never null. The sound plays `loops` times in total, 0 and 1 both meaning once,
    // and every repeat starts again at `startMs`. A start at or beyond the end has nothing to play:
    // the channel completes on the next frame.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {}) const;

private:
    std::shared_ptr<const SampleBuffer> pcm_;
};

} // namespace platform
