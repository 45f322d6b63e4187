#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sound;
}

namespace art {

// The game's six sounds, rendered by the build (src/art/sounds/synth) into 16-bit WAV files that are
// compiled into the binary, and registered in platform::SoundLibrary under their symbol names.
class GameSounds {
public:
    static constexpr const char* POP = "assetSoundPop";
    static constexpr const char* BUTTON_CLICK = "assetSoundButtonClick";
    static constexpr const char* WIN_MAGIC_HAND = "assetSoundWinMagicHand";
    static constexpr const char* USE_MAGIC_HAND = "assetSoundUseMagicHand";
    static constexpr const char* END_LEVEL = "assetSoundEndLevel";
    static constexpr const char* MUSIC_GAMEPLAY = "assetMusicGamePlay";

    static std::vector<std::string> names() {
        return {POP, BUTTON_CLICK, WIN_MAGIC_HAND, USE_MAGIC_HAND, END_LEVEL, MUSIC_GAMEPLAY};
    }
    // Defines the six symbols; each is made on its first use, from its compiled-in file.
    static void registerSounds();
    // The compiled-in sound of one symbol, played from the binary's own bytes (nothing is copied or
    // decoded); null for a name that is not one of the six, or (logged) a file the decoder refuses.
    static std::shared_ptr<const platform::Sound> compiledIn(const std::string& name);

    // The music's length: 8 bars of 4 beats at 84 beats a minute, a whole number of frames.
    static constexpr double MUSIC_SECONDS = 32 * 60.0 / 84.0;
};

} // namespace art
