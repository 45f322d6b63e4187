#pragma once
#include "platform/audio/SoundTransform.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class SoundChannel;

// A PCM sound: interleaved stereo float samples at 44100 Hz. The samples are shared, never copied,
// by every channel that plays them, so a channel keeps playing after the sound itself is gone.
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

    std::size_t frames() const { return pcm_ ? pcm_->size() / 2 : 0; }
    double lengthMs() const { return double(frames()) * 1000.0 / SAMPLE_RATE; }
    const std::vector<float>& samples() const;

    // Opens a channel on the process mixer (starting the null sink if no output runs yet) and
    // returns it; never null. The sound plays `loops` times in total, 0 and 1 both meaning once,
    // and every repeat starts again at `startMs`. A start at or beyond the end has nothing to play:
    // the channel completes on the next frame.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {}) const;

private:
    std::shared_ptr<const std::vector<float>> pcm_;
};

} // namespace platform
