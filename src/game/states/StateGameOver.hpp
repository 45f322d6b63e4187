#pragma once
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <array>
#include <string>

namespace game {

// After a lost level: a score that enters the mode's high-score table goes straight on to name
// entry; any other gets the game-over window over the board as it stood, with Menu.
class StateGameOver : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_GAME_OVER = "windowsIdGameOver";
    // The web portal's names of the modes by id; Arcade has none there.
    static constexpr std::array<const char*, 7> PORTAL_MODE_NAMES{"classic", "puzzle", "action", "actionplus",
                                                                  "quest",   "chaos",  "lineup"};

    StateGameOver(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;
    void windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    // The portal's name of a mode; "arcade" for Arcade and any other id.
    static std::string portalModeName(int mode);

protected:
    void create() override;

private:
    void showWindow();
    // The score goes to the portal's own table; its host says when to go on to the menu.
    void handToPortal();

    platform::DisplayContainerPtr background_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
};

} // namespace game
