/*
 * Asks for a name at the end of a run and stores it with the score. create shows the window over
 * the run's snapshot, finds the text field inside the window art and wraps it in input_. The Enter
 * key and the Ok button both lead to endEntry, which saves the row, passes the mode to the
 * high-score screen and requests that screen. entryDone_ ties the paths together: once it is set,
 * no second row is saved and the focus is no longer pulled back.
 */
#include "game/states/StateEnterScore.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "game/core/Edition.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateHighScore.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Stage.hpp"

namespace game {

ZOLK_StateClass StateEnterScore::stateClass() { return ZOLK_StateClass::of<StateEnterScore>("StateEnterScore"); }

void StateEnterScore::create() {
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->logScreenEnterScore();
    analytics->logEnterScore(ScreenParts::modeLabel(), SettingsGamePlay::getInstance()->currentLevel());
    background_ = ScreenParts::addSnapshotBackdrop();

    auto art = GetAssets::getInstance()->getAssetWindowEnterScore();
    auto self = std::static_pointer_cast<StateEnterScore>(shared_from_this());
    window_ = ScreenParts::makeWindow(WINDOWS_ID_GAME_OVER, ScreenParts::text(LangKeys::GENERIC_LABEL_GAME_OVER), art,
                                      std::vector<std::string>{ScreenParts::text(LangKeys::GENERIC_LABEL_ENTER_NAME)},
                                      {ScreenParts::text(LangKeys::GENERIC_BUTTON_OK)},
                                      ScreenParts::bind(self, &StateEnterScore::windowCallback));
    ScreenParts::showAt(window_, ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);

    // Stays null when there is no art, no child of that name, or a child that is not a text field.
    if (art) nameField_ = std::dynamic_pointer_cast<platform::TextField>(art->getChildByName(TF_ENTER_TEXT));
    if (nameField_ && !Edition::current().inBrowser) {
        nameField_->setNeedsSoftKeyboard(true);
        if (auto* stage = nameField_->stage()) {
            // Clearing the focus first makes the next call a real change even if the field already
            // had it. input_ is not made yet, so keepKeyboard plays no part here.
            stage->setFocus(nullptr);
            stage->setFocus(nameField_);
        }
        nameField_->requestSoftKeyboard();
    }
    // The screen owns input_, so a strong pointer in its callback could keep the two alive for
    // good.
    std::weak_ptr<StateEnterScore> weak = self;
    input_ = ZOLK_Create<ZOLK_GenericInputTextField>(
        ID_USER_NAME, nameField_,
        [weak](const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& field) {
            if (auto s = weak.lock()) s->inputCallback(type, field);
        });
    input_->maxChars(MAX_CHARS);
    input_->setFocus();
}

void StateEnterScore::inputCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>&) {
    if (type == ZOLK_GenericInputTextField::EVENT_ENTER_KEY) endEntry();
    else if (type == platform::EventType::FOCUS_OUT) keepKeyboard();
}

void StateEnterScore::keepKeyboard() {
    // The name is all this screen takes: a press beside the field (on the window, on the backdrop, or
    // one still coming from the board as the screen opens) would otherwise leave nothing focused, and
    // the typing would go nowhere. Focus moving to another field (the console's) is left alone.
    if (entryDone_ || !nameField_ || !input_) return;
    auto* stage = nameField_->stage();
    if (!stage) return;
    const auto focus = stage->focus();
    // Focus on the stage itself counts as none.
    if (!focus || focus.get() == stage) input_->setFocus();
}

void StateEnterScore::windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        endEntry();
    }
}

void StateEnterScore::endEntry() {
    // Enter and Ok in one frame must store one row.
    if (entryDone_) return;
    // Set before the save and the request, so a call that comes in while they run turns back at
    // the check above.
    entryDone_ = true;
    // Mode and score come from the run record; without an input_ the name is stored empty.
    auto run = SettingsGamePlay::getInstance();
    // Stored as typed; the high-score screen escapes it for display.
    ZOLK_ManagerHighScores::getInstance()->saveScore(run->currentModeGame(), input_ ? input_->text() : "",
                                                     run->currentScore());
    // Handed over by a static call, as the state change below passes only the class; it has to
    // come before that request.
    StateHighScore::modeSelected(run->currentModeGame());
    ScreenParts::changeState(_gameLoop, StateHighScore::stateClass());
}

void StateEnterScore::destroy() {
    ZOLK_AbstractState::destroy();
    ScreenParts::removeBackground(background_);
    background_.reset();
    ScreenParts::destroyWindow(window_);
    // The field sits in the window's art, but input_ and nameField_ are this screen's own pointers
    // and are let go separately.
    if (input_) input_->destroy();
    input_.reset();
    nameField_.reset();
}

} // namespace game
