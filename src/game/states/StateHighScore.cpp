/*
 * Shows one mode's scores in the named text fields of a panel clip and steps through the modes
 * with two arrow buttons. The selected mode is kept in a registry entry outside the state object,
 * so it outlasts the screen and can be set before the screen opens. create builds backdrop, panel
 * and window, then fills the fields. An arrow that changes the mode stores it first and then calls
 * refreshTextfieldsTable, which reads mode and scores afresh.
 */
#include "game/states/StateHighScore.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Event.hpp"
#include "platform/text/HtmlToPango.hpp"

namespace game {

namespace {
// Class-level, so the reset between tests takes it back to Classic too.
struct SelectedMode {
    // Stored unchecked by modeSelected(int), so refreshTextfieldsTable tests the range itself
    // before it indexes the mode labels.
    int mode = 0;
};
} // namespace

ZOLK_StateClass StateHighScore::stateClass() { return ZOLK_StateClass::of<StateHighScore>("StateHighScore"); }

int StateHighScore::modeSelected() { return ZOLK_Singleton::registry<SelectedMode>().mode; }
void StateHighScore::modeSelected(int mode) { ZOLK_Singleton::registry<SelectedMode>().mode = mode; }

// The lower bound leaves a negative index unpadded: -1 gives "tf-1", not "tf0-1".
std::string StateHighScore::getElementName(const std::string& prefix, int index) {
    return prefix + (index >= 0 && index < 10 ? "0" : "") + std::to_string(index);
}

void StateHighScore::create() {
    ZOLK_Ganalytics::getInstance()->logScreenHighScores();
    auto assets = GetAssets::getInstance();
    background_ = assets->getMenuBackgound(true, true, false);
    ScreenParts::addBackground(background_.clip);
    panel_ = assets->getAssetWindowHighScores();
    window_ = ScreenParts::makeWindow(WINDOWS_ID_HIGHSCORES, ScreenParts::text(LangKeys::GENERIC_LABEL_HIGHSCORES),
                                      panel_.clip, std::nullopt, {ScreenParts::text(LangKeys::GENERIC_BUTTON_MENU)},
                                      ScreenParts::bind(std::static_pointer_cast<StateHighScore>(shared_from_this()),
                                                        &StateHighScore::windowsAboutCallBack));
    ScreenParts::showAt(window_, panel_.xPanel, panel_.yPanel);
    // The label is a child of the panel, found by name, and has to be looked up before
    // refreshTextfieldsTable writes to it. If the child is absent or not a text field, the cast
    // leaves modeField_ null.
    if (panel_.clip) modeField_ = std::dynamic_pointer_cast<platform::TextField>(panel_.clip->getChildByName(TF_MODE));
    refreshTextfieldsTable();
}

void StateHighScore::refreshTextfieldsTable() {
    auto scores = ZOLK_ManagerHighScores::getInstance();
    const int mode = modeSelected();
    const auto table = scores->getHighScoresTable(mode);
    const int rows = scores->maxScores();
    for (int i = 0; i < rows; ++i) {
        // A stored table shorter than expected shows its valid rows; the rest stay as they are.
        if (i >= int(table.size()) || !panel_.clip) break;
        // Names and scores share one numbering: row i has its name in field i and its score in
        // field i + 10, so row 3 uses "tf03" and "tf13". This holds for ten rows at most; an
        // eleventh name would land in "tf10", the score of row 0.
        auto name = std::dynamic_pointer_cast<platform::TextField>(panel_.clip->getChildByName(getElementName(TF_TEXT, i)));
        auto score =
            std::dynamic_pointer_cast<platform::TextField>(panel_.clip->getChildByName(getElementName(TF_TEXT, i + 10)));
        // Names are typed by players: shown literally, never read as markup.
        if (name) Utils::setTextInTextField(name, platform::HtmlToPango::escape(table[std::size_t(i)].name));
        if (score) Utils::setTextInTextField(score, std::to_string(table[std::size_t(i)].score));
    }
    // A mode without a label blanks the field, so the label of the mode shown before does not
    // linger.
    const bool known = mode >= 0 && mode < int(LangKeys::LABEL_MODE.size());
    Utils::setTextInTextField(modeField_, known ? ScreenParts::text(LangKeys::LABEL_MODE[std::size_t(mode)]) : "");
}

void StateHighScore::windowsAboutCallBack(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    const std::string& id = button->id();
    // Read once, before either arrow changes it. At mode 0 "btn00" matches no branch and does
    // nothing, and "btn01" does nothing at the last index of MODES; the cast to int keeps that
    // subtraction signed.
    const int mode = modeSelected();
    if (id == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
    } else if (id == "btn00" && mode > 0) {
        modeSelected(mode - 1);
        refreshTextfieldsTable();
    } else if (id == "btn01" && mode < int(TypeGameModes::MODES.size()) - 1) {
        modeSelected(mode + 1);
        refreshTextfieldsTable();
    }
}

// The selected mode is left alone, which is what lets the next visit open on it. modeField_
// belongs to the panel and is released along with it.
void StateHighScore::destroy() {
    ZOLK_AbstractState::destroy();
    ScreenParts::removeBackground(background_.clip);
    background_ = {};
    ScreenParts::destroyWindow(window_);
    panel_ = {};
    modeField_.reset();
}

} // namespace game
