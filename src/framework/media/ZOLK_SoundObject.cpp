/*
 * Plays one sound through a platform channel, while the sound manager decides on admission and
 * supplies the volume factor. A play goes through playIn, which ends a running play, asks for a
 * place in a list and only then opens a channel and listens for its end. stop and sndComplete both
 * drop that listener, clear the playing flag and hand the place back. Listing needs an object
 * owned by a shared_ptr, since the manager is given one.
 */
#include "framework/media/ZOLK_SoundObject.hpp"

#include "framework/media/ZOLK_SoundEffect.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/display/Event.hpp"

#include <algorithm>
#include <cmath>

namespace {
// NaN is caught first because std::clamp would return it unchanged: its comparisons with NaN are
// false.
double clampOrZero(double v, double lo, double hi) { return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi); }
} // namespace

ZOLK_SoundObject::ZOLK_SoundObject(std::string hash, std::shared_ptr<const platform::Sound> sound)
    : sound_(std::move(sound)), hash_(std::move(hash)) {}

ZOLK_SoundObject::~ZOLK_SoundObject() {
    // A channel outlives its object in the mixer; it must not call back into a gone object.
    unwatch();
}

double ZOLK_SoundObject::getVolume() const { return channel_ ? channel_->soundTransform().volume : 0.0; }

void ZOLK_SoundObject::play(double startMs, unsigned repeats, std::optional<platform::SoundTransform> settings) {
    // An object that is not a ZOLK_SoundEffect goes to the music list.
    playIn(dynamic_cast<ZOLK_SoundEffect*>(this) == nullptr, startMs, repeats, settings);
}

void ZOLK_SoundObject::playIn(bool musicList, double startMs, unsigned repeats,
                              std::optional<platform::SoundTransform> settings) {
    // Has to run before the new settings are stored, because stop resets settings_.
    if (playing_) stop();
    if (!sound_) return;
    if (settings) settings_ = *settings;
    repeats_ = repeats;
    auto self = weak_from_this().lock();
    if (!self) return; // not made by the manager: nothing can list it
    auto manager = ZOLK_SoundManager::getInstance();
    // Admission adjusts the factors, so the settings hold own volume times factor from here on.
    bool admitted = musicList ? manager->addToPlayMusicList(self, hash_) : manager->addToPlayList(self, hash_);
    if (!admitted) return;
    // The listener id belongs to the old channel, so it must be given up before channel_ is
    // replaced.
    unwatch();
    // The cap keeps a large count from turning negative as an int: 3000000000 becomes 2147483647.
    channel_ = sound_->play(startMs, int(std::min<unsigned>(repeats, unsigned(INT32_MAX))), settings_);
    playing_ = true;
    // A weak pointer, so the listener does not keep the object alive.
    std::weak_ptr<ZOLK_SoundObject> weak = self;
    completeListener_ = channel_->addEventListener(platform::EventType::SOUND_COMPLETE, [weak](platform::Event&) {
        if (auto object = weak.lock()) object->sndComplete();
    });
}

void ZOLK_SoundObject::pause() {
    if (!channel_) return;
    position_ = channel_->position();
    channel_->stop();
}

void ZOLK_SoundObject::resume() {
    if (!channel_) return;
    double from = position_;
    unsigned repeats = repeats_;
    platform::SoundTransform settings = settings_;
    // play stops the object first, which zeroes position_ and resets settings_; the values saved
    // above carry them across.
    play(from, repeats, settings);
    position_ = 0;
}

void ZOLK_SoundObject::stop() {
    if (!playing_) return;
    // Needs channel_ to remove the listener, so it comes before the reset.
    unwatch();
    if (channel_) channel_->stop();
    channel_.reset();
    settings_ = {};
    playing_ = false;
    position_ = 0;
    if (auto self = weak_from_this().lock()) ZOLK_SoundManager::getInstance()->removeFromPlayList(self, hash_);
}

void ZOLK_SoundObject::sndComplete() {
    unwatch();
    playing_ = false;
    if (auto self = weak_from_this().lock()) ZOLK_SoundManager::getInstance()->removeFromPlayList(self, hash_);
}

void ZOLK_SoundObject::volume(double v) { applyVolume(v, ZOLK_SoundManager::getInstance()->getEffectVolumeFactor()); }

void ZOLK_SoundObject::applyVolume(double v, double factor) {
    if (!channel_) return;
    // The unscaled volume is kept apart: 0.5 with a factor of 0.4 sends 0.2 to the channel, and a
    // later factor of 1 brings back 0.5.
    ownVolume_ = clampOrZero(v, 0.0, 1.0);
    settings_.volume = ownVolume_ * factor;
    channel_->setSoundTransform(settings_);
}

// Unlike volume, this also works without a channel: the result waits in settings_ for the channel
// that playIn opens after admission.
void ZOLK_SoundObject::adjustVolume(double factor) {
    settings_.volume = ownVolume_ * clampOrZero(factor, 0.0, 1.0);
    if (channel_) channel_->setSoundTransform(settings_);
}

void ZOLK_SoundObject::pan(double p) {
    if (!channel_) return;
    settings_.pan = clampOrZero(p, -1.0, 1.0);
    channel_->setSoundTransform(settings_);
}

void ZOLK_SoundObject::destroy() {
    stop();
    sound_.reset();
    if (auto self = weak_from_this().lock()) {
        auto manager = ZOLK_SoundManager::getInstance();
        // stop returns early for an object that is not playing, so the removal is requested here
        // too.
        manager->removeFromPlayList(self, hash_);
        manager->deleteSoundObject(self, hash_);
    }
}

std::function<void()> ZOLK_SoundObject::getRemovedCallBack(const std::string& hash) {
    if (hash != hash_) return {};
    std::weak_ptr<ZOLK_SoundObject> weak = weak_from_this();
    return [weak] {
        if (auto object = weak.lock()) object->stop();
    };
}

void ZOLK_SoundObject::unwatch() {
    if (channel_ && completeListener_) channel_->removeEventListener(platform::EventType::SOUND_COMPLETE, completeListener_);
    completeListener_ = 0;
}
