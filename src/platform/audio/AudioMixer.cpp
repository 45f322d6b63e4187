#include "platform/audio/AudioMixer.hpp"

#include "platform/app/Runtime.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
// The null sink mixes large clock jumps in pieces of this many frames.
constexpr std::size_t CHUNK_FRAMES = 4096;
} // namespace

// Which runtime holds our pump. The pump function carries a guard that clears `runtime` when the
// runtime drops its pumps, so a destroyed runtime is never touched again.
struct AudioMixer::Registration {
    Runtime* runtime = nullptr;
    Runtime::PumpId id = 0;
};

AudioMixer& AudioMixer::instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() { stop(); }

bool AudioMixer::startDevice() {
    ensurePump();
    if (output_ == Output::Device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugLine(std::string("AudioMixer: no audio device (") + SDL_GetError() + "), sound runs silently");
        startNullSink();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::deviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        debugLine(std::string("AudioMixer: cannot open the audio device (") + SDL_GetError() + "), sound runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startNullSink();
        return false;
    }
    device_ = dev;
    output_ = Output::Device;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void AudioMixer::startNullSink() {
    ensurePump();
    if (output_ == Output::NullSink) return;
    closeDevice();
    output_ = Output::NullSink;
    sinkOriginMs_ = Clock::nowMs();
    sinkFrames_ = 0;
}

void AudioMixer::stop() {
    closeDevice();
    removePump();
    output_ = Output::None;
    std::vector<std::shared_ptr<SoundChannel>> dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto& c : active_) {
            c->playing_ = false;
            c->stopped_ = true;
        }
        dropped.swap(active_);
        dropped.insert(dropped.end(), completed_.begin(), completed_.end());
        completed_.clear();
    }
    // Released outside the lock: a channel's listeners may hold anything.
}

void AudioMixer::closeDevice() {
    if (!device_) return;
    // Not under our lock: closing waits for the audio thread, which may be waiting for it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (output_ == Output::Device) output_ = Output::None;
}

void AudioMixer::deviceCallback(void* userdata, std::uint8_t* stream, int len) {
    auto* self = static_cast<AudioMixer*>(userdata);
    std::size_t frames = std::size_t(std::max(0, len)) / (2 * sizeof(float));
    self->mix(reinterpret_cast<float*>(stream), frames);
}

void AudioMixer::ensurePump() {
    Runtime* rt = Runtime::current();
    if (registration_ && registration_->runtime == rt && rt) return;
    removePump();
    if (!rt) return;
    struct PumpGuard {
        std::weak_ptr<Registration> registration;
        ~PumpGuard() {
            if (auto r = registration.lock()) r->runtime = nullptr;
        }
    };
    auto reg = std::make_shared<Registration>();
    reg->runtime = rt;
    auto guard = std::make_shared<PumpGuard>(); // built in place: a temporary's destructor would fire
    guard->registration = reg;
    reg->id = rt->addFramePump([this, guard] { pump(); });
    registration_ = std::move(reg);
    // A new runtime brings its own clock (a virtual one restarts at 0).
    sinkOriginMs_ = Clock::nowMs();
    sinkFrames_ = 0;
}

void AudioMixer::removePump() {
    if (!registration_) return;
    auto reg = std::move(registration_);
    if (reg->runtime) reg->runtime->removeFramePump(reg->id);
}

std::shared_ptr<SoundChannel> AudioMixer::play(std::shared_ptr<const std::vector<float>> pcm, double startMs,
                                               int loops, SoundTransform transform) {
    if (output_ == Output::None) startNullSink();
    else ensurePump();
    double startFrame = std::isnan(startMs) ? 0.0 : std::max(0.0, startMs) * SAMPLE_RATE / 1000.0;
    std::size_t frames = pcm->size() / 2;
    std::size_t start = startFrame >= double(frames) ? frames : std::size_t(std::llround(startFrame));
    std::shared_ptr<SoundChannel> channel(new SoundChannel(std::move(pcm), start, loops, transform));
    std::lock_guard lock(mutex_);
    if (channel->startFrame_ >= channel->endFrame_) {
        // Nothing to play: it completes with the next pump.
        channel->playing_ = false;
        completed_.push_back(channel);
    } else {
        active_.push_back(channel);
    }
    return channel;
}

void AudioMixer::stopChannel(SoundChannel* channel) {
    std::shared_ptr<SoundChannel> keep; // released after the lock
    std::lock_guard lock(mutex_);
    channel->stopped_ = true;
    channel->playing_ = false;
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& c) { return c.get() == channel; });
    if (it != active_.end()) {
        keep = std::move(*it);
        active_.erase(it);
    }
}

std::size_t AudioMixer::activeChannels() const {
    std::lock_guard lock(mutex_);
    return active_.size();
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    mixLocked(out, frames);
}

void AudioMixer::mixLocked(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    bool anyDone = false;
    for (auto& c : active_) {
        if (c->mixInto(out, frames)) {
            c->playing_ = false;
            anyDone = true;
        }
    }
    if (anyDone) {
        // Finished channels wait in the queue for the main thread; none is released on the audio thread.
        for (auto& c : active_)
            if (!c->playing_) completed_.push_back(c);
        std::erase_if(active_, [](auto& c) { return !c->playing_; });
    }
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advanceNullSink() {
    double now = Clock::nowMs();
    if (now < sinkOriginMs_) { // the clock was reset
        sinkOriginMs_ = now;
        sinkFrames_ = 0;
    }
    // Whole frames since the origin; the small allowance absorbs rounding of a clock summed from
    // fractional frame steps.
    double target = std::floor((now - sinkOriginMs_) * SAMPLE_RATE / 1000.0 + 1e-6);
    double due = target - sinkFrames_;
    if (due <= 0) return;
    sinkFrames_ = target;
    std::lock_guard lock(mutex_);
    while (due > 0 && !active_.empty()) {
        std::size_t n = std::size_t(std::min(due, double(CHUNK_FRAMES)));
        scratch_.resize(2 * n);
        mixLocked(scratch_.data(), n);
        due -= double(n);
    }
}

void AudioMixer::pump() {
    if (output_ == Output::NullSink) advanceNullSink();
    std::vector<std::shared_ptr<SoundChannel>> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(completed_);
    }
    for (auto& c : done) {
        {
            std::lock_guard lock(mutex_);
            if (c->stopped_) continue;
            c->stopped_ = true;
        }
        Event e(EventType::SOUND_COMPLETE);
        c->dispatchEvent(e);
    }
}

} // namespace platform
