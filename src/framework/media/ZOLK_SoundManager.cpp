/*
 * Registers sounds by key, wraps them in effect or music objects and limits how many of each kind
 * are listed at once. Objects join and leave the lists by presenting the manager's hash, which
 * they receive when they are made here. Each change to a list or a volume passes the current
 * factors on to the listed objects. The music and effects switches are read from shared data at
 * start and written back whenever they are set.
 */
#include "framework/media/ZOLK_SoundManager.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/media/ZOLK_SoundEffect.hpp"
#include "framework/media/ZOLK_SoundMusic.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/system/Random.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class ZOLK_SoundManager::SingletonEnforcer {};

namespace {

void log(const char* operation, const std::string& message, const char* type) {
    ZOLK_LogSink::log(std::string("ZOLK_SoundManager::") + operation, message, type);
}

// NaN is handled first because its comparisons are all false, so std::clamp would return it
// unchanged.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Only a stored false turns a switch off; absent or anything else counts as on (and anything but a
// Boolean is set right to on in the store).
bool storedSwitch(const char* key) {
    auto value = ZOLK_SharedData::readKeyData(ZOLK_SoundManager::SHARED_DATA_NAME, key);
    if (!value) return true;
    if (!value->is_boolean()) {
        ZOLK_StoredValues::warn("ZOLK_SoundManager", ZOLK_SoundManager::SHARED_DATA_NAME, key, "not a Boolean");
        *value = true;
    }
    return value->get<bool>();
}

} // namespace

ZOLK_SoundManager::ZOLK_SoundManager(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_SoundManager");
}

std::shared_ptr<ZOLK_SoundManager> ZOLK_SoundManager::getInstance() {
    static const SingletonEnforcer token;
    // In its slot before it reads the store, so that nothing it calls makes a second one.
    return ZOLK_Singleton::instance<ZOLK_SoundManager>([] { return std::make_shared<ZOLK_SoundManager>(&token); },
                                                       [](const std::shared_ptr<ZOLK_SoundManager>& m) { m->init(); });
}

// Applying the switches also saves them, so both keys are written at start even when the store
// held neither. The hash is a random whole number as text: a draw of 0.5 gives 1073741824.
void ZOLK_SoundManager::init() {
    storedSwitch(SHARED_DATA_KEY) ? unMute() : mute();
    effectsEnable(storedSwitch(SHARED_DATA_KEY_EFFECTS));
    hash_ = std::to_string(std::llround(platform::Random::next() * double(std::numeric_limits<std::int32_t>::max())));
}

// The first sound under a key stays; a second one is refused with a warning and does not replace
// it.
void ZOLK_SoundManager::addSound(const std::string& key, std::shared_ptr<const platform::Sound> sound) {
    if (!ZOLK_StringTools::validateString(key)) return;
    if (!sound) {
        log("addSound", "the sound is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    if (sounds_.count(key)) {
        log("addSound", "That sound key already exists", ZOLK_ConsoleMessageTypes::WARNING);
        return;
    }
    sounds_.emplace(key, std::move(sound));
}

std::shared_ptr<const platform::Sound> ZOLK_SoundManager::getSound(const std::string& key) {
    if (!ZOLK_StringTools::validateString(key)) return nullptr;
    auto found = sounds_.find(key);
    if (found == sounds_.end()) {
        log("getSound", "Key doesn't exists", ZOLK_ConsoleMessageTypes::WARNING);
        return nullptr;
    }
    return found->second;
}

// An unknown key still yields an object, built with a null sound, so callers get no null pointer
// back. made_ keeps the object alive until deleteSoundObject drops it.
std::shared_ptr<ZOLK_SoundEffect> ZOLK_SoundManager::getSoundEffect(const std::string& key) {
    auto object = std::make_shared<ZOLK_SoundEffect>(hash_, getSound(key));
    made_.push_back(object);
    return object;
}

std::shared_ptr<ZOLK_SoundMusic> ZOLK_SoundManager::getSoundMusic(const std::string& key) {
    auto object = std::make_shared<ZOLK_SoundMusic>(hash_, getSound(key));
    made_.push_back(object);
    return object;
}

// Empties only the key registry; the made objects and both play lists keep their entries.
void ZOLK_SoundManager::clearBuffer() { sounds_.clear(); }

bool ZOLK_SoundManager::checkHash(const std::string& hash) {
    if (hash == hash_) return true;
    log("checkHash", "The hash not match, use getSoundEffect or getSoundMusic to work with the SoundManager.",
        ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return false;
}

bool ZOLK_SoundManager::addToPlayList(const SoundObjectPtr& object, const std::string& hash) {
    if (!checkHash(hash)) return false;
    return addTo(effects_, MAX_SOUNDS, object);
}

bool ZOLK_SoundManager::addToPlayMusicList(const SoundObjectPtr& object, const std::string& hash) {
    if (!checkHash(hash)) return false;
    return addTo(music_, MAX_MUSIC, object);
}

// True means the object is in the list on return, including when it was there already; false means
// it was null or found no room.
bool ZOLK_SoundManager::addTo(std::vector<SoundObjectPtr>& list, unsigned limit, const SoundObjectPtr& object) {
    if (!object) return false;
    if (std::find(list.begin(), list.end(), object) != list.end()) return true;
    if (list.size() < limit) {
        list.push_back(object);
        adjustVolumeFactor();
        return true;
    }
    // The first listed of the lowest priority gives way, and only to a strictly higher one.
    SoundObjectPtr victim;
    // The strict comparison keeps the first of equals. In a full list with priorities 5, 2, 2, a
    // newcomer of 3 replaces the first 2, while a newcomer of 2 is refused. If no listed priority
    // is below the int32 maximum, no victim is found and the newcomer is refused.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const auto& listed : list) {
        if (listed->priority() < lowest) {
            lowest = listed->priority();
            victim = listed;
        }
    }
    if (!victim || object->priority() <= victim->priority()) return false;
    // The callback may change this very list, so the victim is looked up again afterwards instead
    // of through a saved position. The local pointer keeps it alive meanwhile.
    if (auto remove = victim->getRemovedCallBack(hash_)) remove();
    // A victim that was not playing leaves no list through its stop.
    if (auto at = std::find(list.begin(), list.end(), victim); at != list.end()) list.erase(at);
    list.push_back(object);
    adjustVolumeFactor();
    return true;
}

// The object's type picks the list: effects leave effects_, and anything else is looked for in
// music_. An object that is not listed is ignored, so a repeated call does no harm.
void ZOLK_SoundManager::removeFromPlayList(const SoundObjectPtr& object, const std::string& hash) {
    if (!checkHash(hash)) return;
    auto& list = std::dynamic_pointer_cast<ZOLK_SoundEffect>(object) ? effects_ : music_;
    auto at = std::find(list.begin(), list.end(), object);
    if (at == list.end()) return;
    list.erase(at);
    adjustVolumeFactor();
}

// Gives up only the manager's reference in made_; an object still in a play list stays there.
void ZOLK_SoundManager::deleteSoundObject(const SoundObjectPtr& object, const std::string& hash) {
    if (!checkHash(hash)) return;
    if (auto at = std::find(made_.begin(), made_.end(), object); at != made_.end()) made_.erase(at);
}

void ZOLK_SoundManager::setEffectVolume(double v) {
    effectVolume_ = clamp01(v);
    adjustVolumeFactor();
}

void ZOLK_SoundManager::setMusicVolume(double v) {
    musicVolume_ = clamp01(v);
    adjustVolumeFactor();
}

// The loops run over copies, so a list that changes while an object adjusts its volume cannot
// invalidate the iteration. addTo relies on this call to give a newly listed object its factor.
void ZOLK_SoundManager::adjustVolumeFactor() {
    effectFactor_ = effectVolume_;
    for (const auto& object : std::vector<SoundObjectPtr>(effects_)) object->adjustVolume(effectFactor_);
    musicFactor_ = musicVolume_;
    for (const auto& object : std::vector<SoundObjectPtr>(music_)) object->adjustVolume(musicFactor_);
}

// Silences the music only; effects have their own switch. The previous level is not remembered:
// after setMusicVolume(0.4), mute and unMute, the music volume is 1.
void ZOLK_SoundManager::mute() {
    muted_ = true;
    setMusicVolume(0);
    ZOLK_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY, false);
}

void ZOLK_SoundManager::unMute() {
    muted_ = false;
    setMusicVolume(1);
    ZOLK_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY, true);
}

// Works through the volume: listed effects stay listed at factor 0 while the switch is off, and
// turning it on sets the volume to 1 whatever it was before.
void ZOLK_SoundManager::effectsEnable(bool on) {
    effectsEnable_ = on;
    setEffectVolume(on ? 1 : 0);
    ZOLK_SharedData::saveData(SHARED_DATA_NAME, SHARED_DATA_KEY_EFFECTS, on);
}
