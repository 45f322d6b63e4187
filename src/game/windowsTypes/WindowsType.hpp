#pragma once
#include <string>

namespace game {

// The ids of the game's simple windows. An id only labels a window; nothing looks one up by it.
class WindowsType {
public:
    static inline const std::string PRINCIPAL_MENU = "PrincipalMenu";
    static inline const std::string CHOOSE_MODE = "ChooseMode";
    static inline const std::string CHOOSE_LEVEL = "ChooseLevel";
    static inline const std::string UNLOCK_ARCADE_MODE = "UnlockArcadeMode";
    static inline const std::string SHOW_LOGO = "ShowLogo";
    static inline const std::string FINISH_LEVEL = "FinishLevel";
    static inline const std::string GAME_OVER = "GameOver";
    static inline const std::string INTERFAZ_PLAYING = "InterfazPlaying";
};

} // namespace game
