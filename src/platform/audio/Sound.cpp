#include "platform/audio/Sound.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/system/DebugOutput.hpp"

#include <cmath>

namespace platform {

Sound::Sound(std::vector<float> interleavedStereo) {
    if (interleavedStereo.size() % 2 != 0) {
        debugLine("Sound: odd number of stereo samples, the last one is dropped");
        interleavedStereo.pop_back();
    }
    for (float& s : interleavedStereo)
        if (!std::isfinite(s)) s = 0.0f;
    pcm_ = std::make_shared<const SampleBuffer>(std::move(interleavedStereo));
}

std::shared_ptr<Sound> Sound::fromSamples(std::vector<float> interleavedStereo) {
    return std::make_shared<Sound>(std::move(interleavedStereo));
}

std::shared_ptr<Sound> Sound::fromMono(const std::vector<float>& mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * 2);
    for (float s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return fromSamples(std::move(stereo));
}

std::shared_ptr<Sound> Sound::inPlace(const std::int16_t* interleavedStereo, std::size_t count) {
    auto sound = std::make_shared<Sound>();
    sound->pcm_ = std::make_shared<const SampleBuffer>(interleavedStereo, count - count % 2);
    return sound;
}

std::vector<float> Sound::samples() const {
    std::vector<float> out(pcm_ ? pcm_->size() : 0);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*pcm_)[i];
    return out;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    auto pcm = pcm_ ? pcm_ : std::make_shared<const SampleBuffer>();
    return AudioMixer::instance().play(std::move(pcm), startMs, loops, transform);
}

} // namespace platform
