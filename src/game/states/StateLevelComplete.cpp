/*
 * Moves the run on after a won level and shows a window whose one button depends on whether a
 * level is left. create reports the finished level, writes the next level number to the shared
 * SettingsGamePlay and sets endGame_. windowCallback reads endGame_ later to choose between the
 * main menu and the interstitial state, so the button's label and its target come from the same
 * test.
 */
#include "game/states/StateLevelComplete.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/display/Event.hpp"

namespace game {

ZOLK_StateClass StateLevelComplete::stateClass() {
    return ZOLK_StateClass::of<StateLevelComplete>("StateLevelComplete");
}

void StateLevelComplete::create() {
    auto run = SettingsGamePlay::getInstance();
    // Read before the run is moved on: the two reports below name the level just finished, while
    // the unlock uses level + 1.
    const int level = run->currentLevel();
    ZOLK_Ganalytics::getInstance()->logEndLevel(ScreenParts::modeLabel(), level);
    ZOLK_MofilerManager::getInstance()->injectValue("levelComplete", ScreenParts::modeLevelValue(level));
    background_ = ScreenParts::addSnapshotBackdrop();

    run->currentLevel(level + 1);
    // Levels count from 0. With 10 levels, finishing level 8 gives 9 >= 10, which is false, so
    // Next is offered; finishing level 9 gives 10 >= 10 and ends the mode. The run's current level
    // then equals the total.
    endGame_ = level + 1 >= run->totalLevels();
    std::string title = LangKeys::GENERIC_LABEL_CONGRATUATIONS;
    std::string button = LangKeys::GENERIC_BUTTON_MENU;
    if (!endGame_) {
        // Saved only while a next level exists, so no level past the end of the mode is passed to
        // the unlock store.
        ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(level + 1, run->currentModeGame());
        title = LangKeys::GENERIC_LABEL_LEVEL_COMPLETE;
        button = LangKeys::GENERIC_BUTTON_NEXT;
    }
    window_ = ScreenParts::makeWindow(WINDOWS_ID_LEVEL_COMPLETE, ScreenParts::text(title),
                                      GetAssets::getInstance()->getAssetWindowLevelComplete(), std::nullopt,
                                      {ScreenParts::text(button)},
                                      ScreenParts::bind(std::static_pointer_cast<StateLevelComplete>(shared_from_this()),
                                                        &StateLevelComplete::windowCallback));
    ScreenParts::showAt(window_, ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);
}

void StateLevelComplete::windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        ScreenParts::changeState(_gameLoop,
                                 endGame_ ? ScreenParts::principalMenu() : StateShowInterstitial::stateClass());
    }
}

void StateLevelComplete::destroy() {
    ZOLK_AbstractState::destroy();
    ScreenParts::removeBackground(background_);
    background_.reset();
    ScreenParts::destroyWindow(window_);
}

} // namespace game
