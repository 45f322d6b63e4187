#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Sound;
}
class ZOLK_SoundEffect;
class ZOLK_SoundMusic;

namespace game {

// The game's one entry to sound: turns a SoundList id into a sound object of the sound manager,
// made at the id's first use and reused, and keeps which music track is current. Effects asked for
// while the manager is muted are dropped; the music runs on, silent, so unmuting makes it heard
// from where it has got to.
class SoundBank {
    class SingletonEnforcer;

public:
    static constexpr double MUSIC_VOLUME = 0.4;
    static constexpr unsigned MUSIC_REPEATS = 999;

    // Registers the six sound classes by id (an id already taken keeps its class).
    explicit SoundBank(const SingletonEnforcer* token);
    static std::shared_ptr<SoundBank> getInstance();

    // From the start; a play of the same effect still running starts again.
    void playEffect(const std::string& id, int repeats = 0, double volume = 1);
    // Makes the track current and loops it from the start; the current track is left as it is.
    void playMusic(const std::string& id);
    void stopMusic(const std::string& id);
    void pauseMusic(const std::string& id);
    void resumeMusic(const std::string& id);
    void stopEffect(const std::string& id);
    // Forgets every sound object and sound; later plays make them anew.
    void clearSoundList();

private:
    std::shared_ptr<const platform::Sound> makeSound(const std::string& id, const char* operation);

    std::map<std::string, std::shared_ptr<ZOLK_SoundEffect>> effects_;
    std::map<std::string, std::shared_ptr<ZOLK_SoundMusic>> music_;
    std::optional<std::string> currentMusic_;
};

} // namespace game
