/*
 * Keeps the position and gains of one play and adds its samples to the block being mixed. mixInto
 * carries the cursor from block to block and through the repeats, while the public methods read or
 * change the same state under the mixer's lock. That mutex is not recursive, so they must not be
 * called by code that already holds it.
 */
#include "platform/audio/SoundChannel.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Sound.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {

namespace {
// std::clamp would let a NaN through, since comparisons with it are false.
double clampOrZero(double v, double lo, double hi) { return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi); }
} // namespace

SoundChannel::SoundChannel(std::shared_ptr<const SampleBuffer> pcm, std::size_t startFrame, int plays,
                           SoundTransform transform)
    : pcm_(std::move(pcm)), startFrame_(0), endFrame_(pcm_->size() / 2), cursor_(0), playsLeft_(std::max(1, plays)) {
    // Limited here because endFrame_ is initialised after startFrame_. A start past the end leaves
    // an empty range.
    startFrame_ = std::min(startFrame, endFrame_);
    cursor_ = startFrame_;
    applyTransform(transform);
}

// Volume 0.8 at pan 0.5 gives a left gain of 0.4 and a right gain of 0.8. The caller must hold the
// mixer's lock once the channel is shared.
void SoundChannel::applyTransform(SoundTransform t) {
    transform_.volume = clampOrZero(t.volume, 0.0, 1.0);
    transform_.pan = clampOrZero(t.pan, -1.0, 1.0);
    // Balance: the far side fades out, the near side stays at full volume.
    leftGain_ = float(transform_.volume * (transform_.pan > 0 ? 1.0 - transform_.pan : 1.0));
    rightGain_ = float(transform_.volume * (transform_.pan < 0 ? 1.0 + transform_.pan : 1.0));
}

// Adds to what is there, so out must already hold the sum so far. The 16-bit scale is folded into
// the gains to save a multiplication per sample.
void SoundChannel::addFrames(float* out, std::size_t from, std::size_t n) const {
    auto add = [&](const auto* src, float left, float right) {
        src += 2 * from;
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] += float(src[2 * i]) * left;
            out[2 * i + 1] += float(src[2 * i + 1]) * right;
        }
    };
    if (const std::int16_t* shorts = pcm_->shorts())
        add(shorts, leftGain_ * SampleBuffer::SHORT_SCALE, rightGain_ * SampleBuffer::SHORT_SCALE);
    else
        add(pcm_->floats(), leftGain_, rightGain_);
}

// For a 100-frame sound played twice in 150-frame blocks, the first block adds 100 frames, rewinds
// and adds 50; the second adds the last 50 and returns true, leaving the rest of out untouched.
bool SoundChannel::mixInto(float* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        if (cursor_ >= endFrame_) {
            // An empty range ends at once, whatever the number of repeats left.
            if (playsLeft_ <= 1 || startFrame_ >= endFrame_) return true;
            --playsLeft_;
            cursor_ = startFrame_;
        }
        std::size_t n = std::min(endFrame_ - cursor_, frames - done);
        addFrames(out + 2 * done, cursor_, n);
        cursor_ += n;
        done += n;
    }
    // A repeat that ends exactly at the end of the block: the next one starts now, or the play is over.
    if (cursor_ >= endFrame_) {
        // The cursor is left at the end, so position then reports the full length.
        if (playsLeft_ <= 1) return true;
        --playsLeft_;
        cursor_ = startFrame_;
    }
    return false;
}

double SoundChannel::position() const {
    std::lock_guard lock(AudioMixer::instance().mutex_);
    return double(cursor_) * 1000.0 / Sound::SAMPLE_RATE;
}

bool SoundChannel::playing() const {
    std::lock_guard lock(AudioMixer::instance().mutex_);
    return playing_;
}

void SoundChannel::stop() { AudioMixer::instance().stopChannel(this); }

SoundTransform SoundChannel::soundTransform() const {
    std::lock_guard lock(AudioMixer::instance().mutex_);
    return transform_;
}

void SoundChannel::setSoundTransform(SoundTransform transform) {
    std::lock_guard lock(AudioMixer::instance().mutex_);
    applyTransform(transform);
}

} // namespace platform
