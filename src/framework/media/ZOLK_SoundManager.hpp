#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
}
class ZOLK_SoundObject;
class ZOLK_SoundEffect;
class ZOLK_SoundMusic;

// The one sound manager: sounds by key, the sound objects it makes, and two play lists (effects and
// music), each with a limit; a full list gives way only to a newcomer of higher priority. An effect
// volume and a music volume scale every listed object. The music switch (mute) and the effects
// switch live in the local store "Sound" as "Volume" and "Effects" (absent counts as on).
//
// Muting silences the music only: a muted music object keeps running at volume 0, and effects keep
// their volume (not starting effects while muted is the caller's rule).
class ZOLK_SoundManager {
    class SingletonEnforcer;

public:
    using SoundObjectPtr = std::shared_ptr<ZOLK_SoundObject>;

    static inline unsigned MAX_SOUNDS = 999;
    static inline unsigned MAX_MUSIC = 1;
    static constexpr const char* SHARED_DATA_NAME = "Sound";
    static constexpr const char* SHARED_DATA_KEY = "Volume";
    static constexpr const char* SHARED_DATA_KEY_EFFECTS = "Effects";

    // Any construction but getInstance's is logged, and the object is left without state.
    explicit ZOLK_SoundManager(const SingletonEnforcer* token);
    // The first call reads both switches from the store and writes them back.
    static std::shared_ptr<ZOLK_SoundManager> getInstance();

    void addSound(const std::string& key, std::shared_ptr<const platform::Sound> sound);
    // A new object each call, with the sound kept under the key (none for an unknown key: it never plays).
    std::shared_ptr<ZOLK_SoundEffect> getSoundEffect(const std::string& key);
    std::shared_ptr<ZOLK_SoundMusic> getSoundMusic(const std::string& key);
    // Forgets every sound; objects already made keep theirs.
    void clearBuffer();

    // Admission, asked by the objects' play; only objects made here carry the hash.
    bool addToPlayList(const SoundObjectPtr& object, const std::string& hash);
    bool addToPlayMusicList(const SoundObjectPtr& object, const std::string& hash);
    void removeFromPlayList(const SoundObjectPtr& object, const std::string& hash);
    void deleteSoundObject(const SoundObjectPtr& object, const std::string& hash);
    // A lower limit evicts nothing at once; later admissions meet a full list.
    void setMaxEffectsToPlay(unsigned n) { MAX_SOUNDS = n; }
    void setMaxMusicsToPlay(unsigned n) { MAX_MUSIC = n; }

    // Clamped to [0, 1]; the listed objects follow at once.
    void setEffectVolume(double v);
    void setMusicVolume(double v);
    double getEffectVolumeFactor() const { return effectFactor_; }
    double getMusicVolumeFactor() const { return musicFactor_; }

    void mute();
    void unMute();
    void setMute(bool muted) { muted ? mute() : unMute(); }
    bool isMute() const { return muted_; }
    bool effectsEnable() const { return effectsEnable_; }
    void effectsEnable(bool on);

    // What the lists hold now, in order of admission.
    const std::vector<SoundObjectPtr>& effectsPlayList() const { return effects_; }
    const std::vector<SoundObjectPtr>& musicPlayList() const { return music_; }

private:
    void init();
    std::shared_ptr<const platform::Sound> getSound(const std::string& key);
    bool checkHash(const std::string& hash);
    bool addTo(std::vector<SoundObjectPtr>& list, unsigned limit, const SoundObjectPtr& object);
    void adjustVolumeFactor();

    std::map<std::string, std::shared_ptr<const platform::Sound>> sounds_;
    std::vector<SoundObjectPtr> effects_;
    std::vector<SoundObjectPtr> music_;
    std::vector<SoundObjectPtr> made_;
    std::string hash_;
    double effectVolume_ = 1, musicVolume_ = 1;
    double effectFactor_ = 1, musicFactor_ = 1;
    bool muted_ = false;
    bool effectsEnable_ = true;
};
