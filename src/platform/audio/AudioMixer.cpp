#include "platform/audio/AudioMixer.hpp"

#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {

namespace {
// The null sink mixes large clock jumps in pieces of this many frames.
constexpr std::size_t CHUNK_FRAMES = 4096;
} // namespace

AudioMixer& AudioMixer::instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() { stop(); }

std::uint32_t AudioMixer::openDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return 0;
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
        error = std::string("cannot open the audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return dev;
}

void AudioMixer::useDevice(std::uint32_t dev) {
    // What the null sink owes up to now is mixed first, so positions carry on from where they are.
    if (output_ == Output::NullSink) advanceNullSink();
    device_ = dev;
    output_ = Output::Device;
    ensurePump();
    SDL_PauseAudioDevice(dev, 0);
}

bool AudioMixer::startDevice() {
    collectOpener(true);
    wantDevice_ = false;
    if (output_ == Output::Device) {
        ensurePump();
        return true;
    }
    std::string error;
    std::uint32_t dev = openDevice(error);
    if (dev == 0) {
        debugLine("AudioMixer: " + error + ", sound runs silently");
        startNullSink();
        return false;
    }
    useDevice(dev);
    return true;
}

void AudioMixer::startDeviceInBackground() {
    if (output_ == Output::Device || opener_.joinable()) {
        ensurePump();
        return;
    }
    startNullSink();
    wantDevice_ = true;
    openerDone_ = false;
    opener_ = std::thread([this] {
        openedDevice_ = openDevice(openError_);
        // SDL keeps its error text per thread; only its own threads free it by themselves.
        SDL_TLSCleanup();
        openerDone_ = true;
    });
}

void AudioMixer::collectOpener(bool wait) {
    if (!opener_.joinable() || (!wait && !openerDone_)) return;
    opener_.join();
    std::uint32_t dev = std::exchange(openedDevice_, 0);
    if (dev == 0) {
        debugLine("AudioMixer: " + openError_ + ", sound runs silently");
        return;
    }
    // Stopped, or sent to the null sink, while the device was opening: it is not wanted any more.
    if (!wantDevice_ || output_ != Output::NullSink) {
        SDL_CloseAudioDevice(dev);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    useDevice(dev);
}

void AudioMixer::startNullSink() {
    wantDevice_ = false;
    if (output_ != Output::NullSink) {
        closeDevice();
        output_ = Output::NullSink;
        restartNullSinkClock();
    }
    ensurePump();
}

void AudioMixer::restartNullSinkClock() {
    sinkOriginMs_ = Clock::nowMs();
    sinkFrames_ = 0;
}

void AudioMixer::stop() {
    wantDevice_ = false;
    collectOpener(true);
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

void AudioMixer::setFrameHost(FrameHost* host) {
    if (host == host_) return;
    removePump();
    host_ = host;
    // A new host brings its own clock (a virtual one restarts at 0).
    restartNullSinkClock();
    if (output_ != Output::None) ensurePump();
}

void AudioMixer::ensurePump() {
    if (host_ && !pumpId_) pumpId_ = host_->addFramePump([this] { pump(); });
}

void AudioMixer::removePump() {
    if (host_ && pumpId_) host_->removeFramePump(pumpId_);
    pumpId_ = 0;
}

std::shared_ptr<SoundChannel> AudioMixer::play(std::shared_ptr<const SampleBuffer> pcm, double startMs,
                                               int loops, SoundTransform transform) {
    if (output_ == Output::None) startNullSink();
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
    {
        std::lock_guard lock(mutex_);
        channel->stopped_ = true;
        channel->playing_ = false;
        auto it = std::find_if(active_.begin(), active_.end(), [&](auto& c) { return c.get() == channel; });
        if (it != active_.end()) {
            keep = std::move(*it);
            active_.erase(it);
        }
    }
    if (keep) releaseUnlessPlaying(keep->pcm_);
}

void AudioMixer::releaseUnlessPlaying(const std::shared_ptr<const SampleBuffer>& pcm) {
    {
        std::lock_guard lock(mutex_);
        if (std::any_of(active_.begin(), active_.end(), [&](auto& c) { return c->pcm_ == pcm; })) return;
    }
    pcm->releasePages();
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
    collectOpener(false);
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
        releaseUnlessPlaying(c->pcm_);
        Event e(EventType::SOUND_COMPLETE);
        c->dispatchEvent(e);
    }
}

} // namespace platform
