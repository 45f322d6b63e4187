/*
 * Pages through the instructions by rewriting one text field of a panel that otherwise stays the
 * same. create opens the window and finds that field; the arrows then move page_ inside its bounds
 * and refreshTexts writes the matching text. The position is held in the state object and goes
 * when the object does.
 */
#include "game/states/StateInstructions.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Event.hpp"

#include <algorithm>

namespace game {

ZOLK_StateClass StateInstructions::stateClass() { return ZOLK_StateClass::of<StateInstructions>("StateInstructions"); }

void StateInstructions::create() {
    ZOLK_Ganalytics::getInstance()->logScreenInstructions();
    auto assets = GetAssets::getInstance();
    background_ = assets->getMenuBackgound(true, true, false);
    ScreenParts::addBackground(background_.clip);
    const DataResources panel = assets->getAssetWindowInstructions();
    // The first page's text goes in here as the window's label, and create itself does not call
    // refreshTexts.
    window_ = ScreenParts::makeWindow(
        WINDOWS_ID_ABOUT, ScreenParts::text(LangKeys::GENERIC_LABEL_INSTRUCTIONS[0]), panel.clip,
        std::vector<std::string>{ScreenParts::text(LangKeys::GENERIC_BUTTON_INSTRUCTIONS)},
        {ScreenParts::text(LangKeys::GENERIC_BUTTON_MENU)},
        ScreenParts::bind(std::static_pointer_cast<StateInstructions>(shared_from_this()),
                          &StateInstructions::windowsAboutCallBack));
    ScreenParts::showAt(window_, panel.xPanel, panel.yPanel);
    // The panel is a local, so this pointer is the handle through which later page changes reach
    // its text.
    if (panel.clip) pageField_ = std::dynamic_pointer_cast<platform::TextField>(panel.clip->getChildByName(TF_TITLE));
    page_ = 0;
}

// page_ indexes the labels without a check, so code that sets it must keep it from 0 to MAX_PAGES
// - 1.
void StateInstructions::refreshTexts() {
    Utils::setTextInTextField(pageField_, ScreenParts::text(LangKeys::GENERIC_LABEL_INSTRUCTIONS[std::size_t(page_)]));
}

void StateInstructions::windowsAboutCallBack(const std::string& type,
                                             const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    const std::string& id = button->id();
    if (id == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
    } else if (id == "btn00") {
        // Clamped at the first page: from page 0 the result is max(0, -1) = 0, and the same text
        // is written again.
        page_ = std::max(0, page_ - 1);
        refreshTexts();
    } else if (id == "btn01") {
        // Clamped at the last page: from page 6 the result is min(6, 7) = 6.
        page_ = std::min(MAX_PAGES - 1, page_ + 1);
        refreshTexts();
    }
}

void StateInstructions::destroy() {
    ZOLK_AbstractState::destroy();
    ScreenParts::removeBackground(background_.clip);
    background_ = {};
    ScreenParts::destroyWindow(window_);
    pageField_.reset();
}

} // namespace game
