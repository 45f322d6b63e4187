#pragma once
#include "platform/audio/SoundTransform.hpp"
#include "platform/display/EventDispatcher.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class AudioMixer;
class SampleBuffer;

// One play of a sound. The mixer holds it while it plays, so dropping the last outside pointer
// does not silence it. After its last repeat it dispatches exactly one "soundComplete", on the main
// thread during a frame pump (never inside the play call); a stopped channel never does.
// Its playing state is shared with the audio thread and guarded by the mixer's lock.
class SoundChannel : public EventDispatcher {
public:
    ~SoundChannel() override = default;

    // Milliseconds from the start of the sound within the current repeat; stays where it was after
    // stop, and at the end of the sound after completion.
    double position() const;
    bool playing() const;
    void stop();

    SoundTransform soundTransform() const;
    // Takes effect with the next mixed block.
    void setSoundTransform(SoundTransform transform);

private:
    friend class AudioMixer;
    SoundChannel(std::shared_ptr<const SampleBuffer> pcm, std::size_t startFrame, int plays,
                 SoundTransform transform);
    void applyTransform(SoundTransform transform);
    // Adds up to `frames` frames into `out`; returns true once the last repeat has ended.
    bool mixInto(float* out, std::size_t frames);
    // Adds `n` frames from frame `from` of the sound into `out`, at the channel's gains.
    void addFrames(float* out, std::size_t from, std::size_t n) const;

    std::shared_ptr<const SampleBuffer> pcm_;
    std::size_t startFrame_;
    std::size_t endFrame_;
    std::size_t cursor_;
    int playsLeft_; // including the current one
    SoundTransform transform_;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    bool playing_ = true;
    bool stopped_ = false; // stopped, or its completion delivered: no event from now on
};

} // namespace platform
