#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
}

namespace art {

// The game's six sounds, synthesised in code and registered in platform::SoundLibrary under their
// symbol names.
class GameSounds {
public:
    static constexpr const char* POP = "assetSoundPop";
    static constexpr const char* BUTTON_CLICK = "assetSoundButtonClick";
    static constexpr const char* WIN_MAGIC_HAND = "assetSoundWinMagicHand";
    static constexpr const char* USE_MAGIC_HAND = "assetSoundUseMagicHand";
    static constexpr const char* END_LEVEL = "assetSoundEndLevel";
    static constexpr const char* MUSIC_GAMEPLAY = "assetMusicGamePlay";

    static std::vector<std::string> names();
    // Defines the six symbols and starts their synthesis on a worker thread; returns at once. A sound
    // asked for before the worker reached it is made on the spot.
    static void registerSounds();
    // A new synthesis of one symbol; null for a name that is not one of the six.
    static std::shared_ptr<const platform::Sound> synthesize(const std::string& name);

    // The music's length: 8 bars of 4 beats at 84 beats a minute, a whole number of frames.
    static constexpr double MUSIC_SECONDS = 32 * 60.0 / 84.0;

private:
    static std::vector<float> pop();
    static std::vector<float> buttonClick();
    static std::vector<float> winMagicHand();
    static std::vector<float> useMagicHand();
    static std::vector<float> endLevel();
    static std::vector<float> musicGamePlay();
};

} // namespace art
