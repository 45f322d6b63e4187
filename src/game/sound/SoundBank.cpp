/*
 * Turns sound ids into playing effects and music. The constructor registers one factory per id
 * with the class resolver; the first play of an id makes its sound there, hands it to the sound
 * manager and caches the manager's object in effects_ or music_. Stopping, pausing and resuming
 * work on these cached objects and ignore an id that has none. currentMusic_ ties the music calls
 * together: it decides whether playMusic starts a track and which one it stops first.
 */
#include "game/sound/SoundBank.hpp"

#include "framework/core/ZOLK_Class.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/media/ZOLK_SoundEffect.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/media/ZOLK_SoundMusic.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_ClassResolver.hpp"
#include "game/sound/SoundList.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundLibrary.hpp"

#include <exception>

namespace game {

class SoundBank::SingletonEnforcer {};

namespace {
// A sound class: a new instance is the compiled-in sound of that name.
using SoundClass = ZOLK_Class<const platform::Sound>;
} // namespace

SoundBank::SoundBank(const SingletonEnforcer*) {
    for (const char* id : {SoundList::EFFECT_USE_MAGIC_HAND, SoundList::EFFECT_POP, SoundList::EFFECT_WIN_MAGIC_HAND,
                           SoundList::EFFECT_END_LEVEL, SoundList::MUSIC_GAMEPLAY, SoundList::EFFECT_BUTTON_CLICK}) {
        std::string name = id;
        // The factory captures its own copy of the name, so it can still make the sound long after
        // this loop has ended.
        ZOLK_ClassResolver::registerClass(SoundClass(name, [name] { return platform::SoundLibrary::create(name); }), name,
                                          false);
    }
}

std::shared_ptr<SoundBank> SoundBank::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<SoundBank>([] { return std::make_shared<SoundBank>(&token); });
}

// A null result has already been logged under the calling operation's name, so callers just
// return. A lookup that throws and a factory that yields nothing end in the same check.
std::shared_ptr<const platform::Sound> SoundBank::makeSound(const std::string& id, const char* operation) {
    std::shared_ptr<const platform::Sound> sound;
    try {
        sound = ZOLK_ClassResolver::getClass(id).as<SoundClass>().make();
    } catch (const std::exception&) {
        // An id nobody registered: the same as one that yields no sound.
    }
    if (!sound)
        ZOLK_Console::log(std::string("SoundBank::") + operation, "The id doesn't exists", ZOLK_ConsoleMessageTypes::ERROR);
    return sound;
}

void SoundBank::playEffect(const std::string& id, int repeats, double volume) {
    auto manager = ZOLK_SoundManager::getInstance();
    // Checked before the cache, so a muted effect is not even made; its object comes with the
    // first play that is not muted.
    if (manager->isMute()) return;
    auto found = effects_.find(id);
    if (found == effects_.end()) {
        auto sound = makeSound(id, "playEffect");
        if (!sound) return;
        // The manager is asked for the effect by id, so the sound has to be added under that id
        // first. A failed id is not cached: the next play tries, and logs, again.
        manager->addSound(id, sound);
        found = effects_.emplace(id, manager->getSoundEffect(id)).first;
    }
    const auto& effect = found->second;
    ZOLK_LogSink::trace(std::string("playing:") + (effect->isPlaying() ? "true" : "false"));
    effect->volume(volume);
    // A negative count would wrap to a huge unsigned number; -1 therefore plays as 0.
    effect->play(0, repeats > 0 ? unsigned(repeats) : 0u);
}

void SoundBank::playMusic(const std::string& id) {
    auto manager = ZOLK_SoundManager::getInstance();
    auto found = music_.find(id);
    if (found == music_.end()) {
        auto sound = makeSound(id, "playMusic");
        if (!sound) return;
        manager->addSound(id, sound);
        found = music_.emplace(id, manager->getSoundMusic(id)).first;
    }
    // Asking for the current track again leaves it alone. That holds for a paused track too, since
    // pauseMusic keeps it current: only resumeMusic carries it on.
    if (currentMusic_ == id) return;
    if (currentMusic_)
        if (auto current = music_.find(*currentMusic_); current != music_.end()) current->second->stop();
    currentMusic_ = id;
    // Volume after play: before its first play an object has no channel and ignores it.
    found->second->play(0, MUSIC_REPEATS);
    found->second->volume(MUSIC_VOLUME);
}

void SoundBank::stopMusic(const std::string& id) {
    auto found = music_.find(id);
    if (found == music_.end()) return;
    // Only the current track stops being current: another track still playing stays tracked, so the
    // next playMusic stops it instead of meeting a full music list.
    if (currentMusic_ == id) currentMusic_.reset();
    found->second->stop();
}

void SoundBank::pauseMusic(const std::string& id) {
    if (auto found = music_.find(id); found != music_.end()) found->second->pause();
}

void SoundBank::resumeMusic(const std::string& id) {
    if (auto found = music_.find(id); found != music_.end()) found->second->resume();
}

void SoundBank::stopEffect(const std::string& id) {
    if (auto found = effects_.find(id); found != effects_.end()) found->second->stop();
}

void SoundBank::clearSoundList() {
    for (auto& [id, effect] : effects_) effect->destroy();
    for (auto& [id, music] : music_) music->destroy();
    effects_.clear();
    music_.clear();
    // Without this, the next playMusic of the same id would make a new object and then return
    // early, taking the track for the current one.
    currentMusic_.reset();
    ZOLK_SoundManager::getInstance()->clearBuffer();
}

} // namespace game
