#pragma once

namespace game {

// The game's sound ids, each the name of a sound compiled into the application.
struct SoundList {
    static constexpr const char* EFFECT_USE_MAGIC_HAND = "assetSoundUseMagicHand";
    static constexpr const char* EFFECT_POP = "assetSoundPop";
    static constexpr const char* EFFECT_WIN_MAGIC_HAND = "assetSoundWinMagicHand";
    static constexpr const char* EFFECT_END_LEVEL = "assetSoundEndLevel";
    static constexpr const char* MUSIC_GAMEPLAY = "assetMusicGamePlay";
    static constexpr const char* EFFECT_BUTTON_CLICK = "assetSoundButtonClick";
};

} // namespace game
