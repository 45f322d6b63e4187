/*
 * Puts a text panel with a single button over the menu backdrop and goes back to the main menu
 * when that button is released. create lays the backdrop down before the window and keeps both as
 * members; destroy uses those members to take both away again, so they must stay set until then.
 */
#include "game/states/StateAbout.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/states/ScreenParts.hpp"
#include "platform/display/Event.hpp"

namespace game {

ZOLK_StateClass StateAbout::stateClass() { return ZOLK_StateClass::of<StateAbout>("StateAbout"); }

void StateAbout::create() {
    ZOLK_Ganalytics::getInstance()->logScreenAbout();
    auto assets = GetAssets::getInstance();
    background_ = assets->getMenuBackgound(true, true, false);
    ScreenParts::addBackground(background_.clip);
    const DataResources panel = assets->getAssetWindowAbout();
    // bind holds the screen by a weak pointer, so the window's callback does not keep the screen
    // alive.
    window_ = ScreenParts::makeWindow(WINDOWS_ID_ABOUT, ScreenParts::text(LangKeys::GENERIC_LABEL_ABOUT), panel.clip,
                                      std::vector<std::string>{ScreenParts::text(LangKeys::GENERIC_BUTTON_ABOUT)},
                                      {ScreenParts::text(LangKeys::GENERIC_BUTTON_MENU)},
                                      ScreenParts::bind(std::static_pointer_cast<StateAbout>(shared_from_this()),
                                                        &StateAbout::windowsAboutCallBack));
    ScreenParts::showAt(window_, panel.xPanel, panel.yPanel);
}

// The press gives just the click effect; the state changes on the release, and only for the
// window's first text button.
void StateAbout::windowsAboutCallBack(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
    }
}

void StateAbout::destroy() {
    ZOLK_AbstractState::destroy();
    // The clip is needed here, so background_ is cleared afterwards.
    ScreenParts::removeBackground(background_.clip);
    background_ = {};
    ScreenParts::destroyWindow(window_);
}

} // namespace game
