#pragma once
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"

#include <string>

namespace game {

// The about screen: the game's name, version, maker and support address in a panel over the menu
// backdrop, with Menu back to the main menu.
class StateAbout : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_ABOUT = "windowsIdAbout";

    StateAbout(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;
    void windowsAboutCallBack(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);

protected:
    void create() override;

private:
    DataResources background_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
};

} // namespace game
