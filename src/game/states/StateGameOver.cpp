/*
 * Ends a lost run in one of three ways: the portal's high-score hook, the name-entry state, or a
 * game-over window whose button leads to the menu. create reports the loss first and then tries
 * them in that order, returning as soon as one of the first two applies. Level, mode and score are
 * read from the shared SettingsGamePlay and not changed here. The window and its backdrop exist
 * only on the third way, so background_ and window_ can still be null when destroy runs.
 */
#include "game/states/StateGameOver.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/core/Edition.hpp"
#include "game/core/GameLoop.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateEnterScore.hpp"
#include "platform/display/Event.hpp"

namespace game {

ZOLK_StateClass StateGameOver::stateClass() { return ZOLK_StateClass::of<StateGameOver>("StateGameOver"); }

void StateGameOver::create() {
    auto run = SettingsGamePlay::getInstance();
    const int level = run->currentLevel();
    ZOLK_Ganalytics::getInstance()->logGameOver(ScreenParts::modeLabel(), level);
    ZOLK_MofilerManager::getInstance()->injectValue("gameOver", ScreenParts::modeLevelValue(level));

    const Edition& edition = Edition::current();
    // The portal comes before the local table: with a hook set, canSaveScore is not asked and name
    // entry is not opened. Without a hook control falls through, so the table test below can still
    // lead to name entry.
    if (edition.portalHighScores) {
        if (GameLoop::QUILLFEN_HIGHSCORES()) {
            handToPortal();
            return;
        }
        // A portal edition whose host set no hook still shows the player the end of the run.
        ZOLK_Console::log("StateGameOver::create", "The portal gave no high-score call; the game over is shown here",
                          ZOLK_ConsoleMessageTypes::ERROR);
    }
    if (edition.highScoreTableTest && ZOLK_ManagerHighScores::getInstance()->canSaveScore(run->currentModeGame(), run->currentScore())) {
        ScreenParts::changeState(_gameLoop, StateEnterScore::stateClass());
        return;
    }
    showWindow();
}

// The range is tested before the cast to size_t, so a negative id cannot become a huge index: 3
// gives "actionplus", while 7 and -1 both give "arcade".
std::string StateGameOver::portalModeName(int mode) {
    // The portal knows no Arcade; it is named as the portal names the others.
    if (mode >= 0 && mode < int(PORTAL_MODE_NAMES.size())) return PORTAL_MODE_NAMES[std::size_t(mode)];
    return "arcade";
}

void StateGameOver::handToPortal() {
    auto run = SettingsGamePlay::getInstance();
    // Both captures are weak, so a host that keeps the callback for long keeps neither the loop
    // nor this state alive.
    std::weak_ptr<ZOLK_AbstractGameLoop> loop = _gameLoop;
    std::weak_ptr<ZOLK_AbstractState> self = weak_from_this();
    GameLoop::QUILLFEN_HIGHSCORES()(run->currentScore(), portalModeName(run->currentModeGame()), [loop, self] {
        // A host that answers after the screen is gone changes nothing.
        if (self.lock()) ScreenParts::changeState(loop, ScreenParts::principalMenu());
    });
}

void StateGameOver::showWindow() {
    background_ = ScreenParts::addSnapshotBackdrop();
    window_ = ScreenParts::makeWindow(WINDOWS_ID_GAME_OVER, ScreenParts::text(LangKeys::GENERIC_LABEL_GAME_OVER),
                                      GetAssets::getInstance()->getAssetWindowLevelComplete(), std::nullopt,
                                      {ScreenParts::text(LangKeys::GENERIC_BUTTON_MENU)},
                                      ScreenParts::bind(std::static_pointer_cast<StateGameOver>(shared_from_this()),
                                                        &StateGameOver::windowCallback));
    ScreenParts::showAt(window_, ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);
}

// The press answers with the click effect whatever was hit; leaving waits for the release and
// needs a non-null button with the first text button's id.
void StateGameOver::windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
    }
}

// After the portal or name-entry way both members are still null here, so the two ScreenParts
// calls have to accept null.
void StateGameOver::destroy() {
    ZOLK_AbstractState::destroy();
    ScreenParts::removeBackground(background_);
    background_.reset();
    ScreenParts::destroyWindow(window_);
}

} // namespace game
