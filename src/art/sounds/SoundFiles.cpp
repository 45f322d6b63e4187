#include "art/sounds/SoundFiles.hpp"

#include "art/sounds/GameSounds.hpp"

#include <array>
#include <utility>

// Each file is assembled into the read-only data as it is, between two labels: no copy at start-up,
// and its pages are only read in when the sound plays. TESSARIX_SOUND_DIR (the build's sounds
// directory) is set by the build, which also recompiles this file whenever a sound is rendered again.
#define TESSARIX_SOUND_FILE(label, file)                                                                   \
    __asm__(".pushsection .rodata\n"                                                                       \
            ".balign 16\n"                                                                                 \
            ".globl " #label "\n.hidden " #label "\n" #label ":\n"                                         \
            ".incbin \"" TESSARIX_SOUND_DIR "/" file "\"\n"                                                \
            ".globl " #label "_end\n.hidden " #label "_end\n" #label "_end:\n"                             \
            ".popsection\n");                                                                              \
    extern "C" __attribute__((visibility("hidden"))) const char label[];                                   \
    extern "C" __attribute__((visibility("hidden"))) const char label##_end[];

TESSARIX_SOUND_FILE(tessarix_sound_pop, "assetSoundPop.wav")
TESSARIX_SOUND_FILE(tessarix_sound_button_click, "assetSoundButtonClick.wav")
TESSARIX_SOUND_FILE(tessarix_sound_win_magic_hand, "assetSoundWinMagicHand.wav")
TESSARIX_SOUND_FILE(tessarix_sound_use_magic_hand, "assetSoundUseMagicHand.wav")
TESSARIX_SOUND_FILE(tessarix_sound_end_level, "assetSoundEndLevel.wav")
TESSARIX_SOUND_FILE(tessarix_music_gameplay, "assetMusicGamePlay.wav")

namespace art {

std::string_view soundFile(std::string_view symbol) {
    auto bytes = [](const char* begin, const char* end) { return std::string_view(begin, std::size_t(end - begin)); };
    const std::array<std::pair<std::string_view, std::string_view>, 6> files{{
        {GameSounds::POP, bytes(tessarix_sound_pop, tessarix_sound_pop_end)},
        {GameSounds::BUTTON_CLICK, bytes(tessarix_sound_button_click, tessarix_sound_button_click_end)},
        {GameSounds::WIN_MAGIC_HAND, bytes(tessarix_sound_win_magic_hand, tessarix_sound_win_magic_hand_end)},
        {GameSounds::USE_MAGIC_HAND, bytes(tessarix_sound_use_magic_hand, tessarix_sound_use_magic_hand_end)},
        {GameSounds::END_LEVEL, bytes(tessarix_sound_end_level, tessarix_sound_end_level_end)},
        {GameSounds::MUSIC_GAMEPLAY, bytes(tessarix_music_gameplay, tessarix_music_gameplay_end)},
    }};
    for (const auto& [name, file] : files)
        if (name == symbol) return file;
    return {};
}

} // namespace art
