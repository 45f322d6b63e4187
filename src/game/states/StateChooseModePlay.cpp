/*
 * Lays out the mode buttons from one table and, on a release, stores the chosen mode and requests
 * the next state. create walks modeTable to make the buttons, then places the badge and the title
 * by the Arcade button's picture. In buttonsCallback, back, Classic and Arcade have branches of
 * their own, and the rest are looked up in the same table. The mode goes into SettingsGamePlay
 * before the request, because the level choice reads it when it is created.
 */
#include "game/states/StateChooseModePlay.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "game/core/Edition.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateChooseLevel.hpp"
#include "game/states/StatePrincipalMenu.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "game/utils/Utils.hpp"
#include "game/windowsTypes/WindowsType.hpp"
#include "platform/display/Event.hpp"

#include <array>

namespace game {

namespace {
// id is a reference, so an entry must be built from a string that lives as long as the table, such
// as the static ids of the class. column and row count from 1.
struct ModeButton {
    const std::string& id;
    const char* label;
    int column, row, mode;
};

// Built on the first call and shared after that. Its order becomes the order of buttons_, and the
// ids must differ, since the callback acts on every entry that matches.
const std::array<ModeButton, 8>& modeTable() {
    using S = StateChooseModePlay;
    static const std::array<ModeButton, 8> table{{
        {S::BUTTON_CLASSIC, LangKeys::GENERIC_BUTTON_CLASSIC, 1, 1, TypeGameModes::CLASSIC},
        {S::BUTTON_PUZZLE, LangKeys::GENERIC_BUTTON_PUZZLE, 1, 2, TypeGameModes::PUZZLE},
        {S::BUTTON_ACTION, LangKeys::GENERIC_BUTTON_ACTION, 1, 3, TypeGameModes::ACTION},
        {S::BUTTON_ACTION_PLUS, LangKeys::GENERIC_BUTTON_ACTION_PLUS, 2, 1, TypeGameModes::ACTION_PLUS},
        {S::BUTTON_QUEST, LangKeys::GENERIC_BUTTON_QUEST, 2, 2, TypeGameModes::QUEST},
        {S::BUTTON_CHAOS, LangKeys::GENERIC_BUTTON_CHAOS, 2, 3, TypeGameModes::CHAOS},
        {S::BUTTON_LINE_UP, LangKeys::GENERIC_BUTTON_LINE_UP, 1, 4, TypeGameModes::LINE_UP},
        {S::BUTTON_ARCADE, LangKeys::GENERIC_BUTTON_ARCADE, 2, 4, TypeGameModes::ARCADE},
    }};
    return table;
}
} // namespace

ZOLK_StateClass StateChooseModePlay::stateClass() {
    return ZOLK_StateClass::of<StateChooseModePlay>("StateChooseModePlay");
}

void StateChooseModePlay::create() {
    ZOLK_Ganalytics::getInstance()->logScreenChooseMode();
    auto assets = GetAssets::getInstance();
    dataResources_ = assets->getMenuBackgound(true, true, true);
    const auto& d = dataResources_;
    if (!d.clip) return;

    auto callback = ScreenParts::bind(std::static_pointer_cast<StateChooseModePlay>(shared_from_this()),
                                      &StateChooseModePlay::buttonsCallback);

    auto language = ZOLK_Language::getInstance();
    // Kept from the loop for the badge and the title, which use it without a check, so the table
    // must keep its Arcade entry.
    platform::ClipPtr arcade;
    for (const auto& entry : modeTable()) {
        auto clip = assets->getChooseModeButton();
        clip->setName(entry.id);
        d.clip->addChild(clip);
        auto button = ZOLK_Create<ZOLK_GenericButtonWithBitmapText>(
            entry.id, clip, language->getTextByKey(entry.label), callback, ScreenReferences::BUTTONS_OFFSET_X,
            ScreenReferences::BUTTONS_OFFSET_Y);
        // With a start of 100 and a step of 200, column 1 lands at 100 and column 2 at 300.
        button->x(d.xChooseModeTwoColumns + (entry.column - 1) * d.deltaXChooseModeTwoColumns);
        // The row is not reduced by one, which leaves a step above row 1 for the title: from 100
        // in steps of 60, row 1 is at 160 and row 4 at 340.
        button->y(d.yChooseModeTwoColumns + entry.row * d.deltaYChooseModeTwoColumns);
        buttons_.push_back(button);
        if (entry.id == BUTTON_ARCADE) arcade = clip;
    }

    // The new-mode badge on the Arcade button's upper right corner.
    auto star = assets->getAssetStarNewMode();
    // The position counts as the picture's centre, so half the width and half the height lead to
    // the corner: a 120 x 40 picture at (300, 340) puts the star at (360, 320).
    star->setX(static_cast<int>(arcade->x() + arcade->width() / 2));
    star->setY(static_cast<int>(arcade->y() - arcade->height() / 2));
    d.clip->addChild(star);

    // Half a step below the start, raised by half a button: 100 + 60 / 2 - 40 / 2 = 110.
    const int titleY = static_cast<int>(d.yChooseModeTwoColumns + d.deltaYChooseModeTwoColumns / 2.0 -
                                        arcade->height() / 2);
    Utils::addBitmapTextToContainer(assets->getAssetTextField(), d.clip,
                                    language->getTextByKey(LangKeys::GENERIC_LABEL_CHOOSE_MODE),
                                    ScreenReferences::FONT_SIZE, ScreenReferences::MENU_TITLE_X0, titleY);

    auto back = assets->getAssetButtonBack();
    back->setName(BUTTON_BACK);
    d.clip->addChild(back);
    buttonBack_ = ZOLK_Create<ZOLK_GenericButton>(BUTTON_BACK, back, callback);
    buttonBack_->x(ScreenReferences::MENU_BUTTON_BACK_X);
    buttonBack_->y(ScreenReferences::MENU_BUTTON_BACK_Y);

    window_ = ZOLK_Create<ZOLK_SimpleWindow>(WindowsType::CHOOSE_MODE, d.clip);
    window_->show();

    // Made with the screen, but show is called only when a locked Arcade button is released.
    popUp_ = ZOLK_Create<PopUpUnlockArcadeMode>();
}

void StateChooseModePlay::buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    const std::string& id = button->id();
    auto settings = SettingsGamePlay::getInstance();
    if (id == BUTTON_BACK) {
        request(StatePrincipalMenu::stateClass());
    } else if (id == BUTTON_CLASSIC) {
        settings->currentModeGame(TypeGameModes::CLASSIC);
        request(StateShowInterstitial::stateClass());
    } else if (id == BUTTON_ARCADE) {
        // Either condition opens Arcade. When neither holds, the popup is shown and the stored
        // mode is left as it was.
        if (ManagerIAP::getInstance()->isUnlockArcade() || Edition::current().arcadeWithoutShare) {
            settings->currentModeGame(TypeGameModes::ARCADE);
            request(StateChooseLevel::stateClass());
        } else if (popUp_) {
            popUp_->show();
            auto screen = ZOLK_ScreenDevice::getInstance();
            popUp_->setPosition(screen->width() / 2, screen->height() / 2);
        }
    } else {
        // Reached by the six modes without a branch of their own; an id missing from the table
        // does nothing.
        for (const auto& entry : modeTable()) {
            if (entry.id != id) continue;
            settings->currentModeGame(entry.mode);
            request(StateChooseLevel::stateClass());
        }
    }
}

void StateChooseModePlay::request(const ZOLK_StateClass& next) {
    if (auto loop = _gameLoop.lock()) loop->changeState(next);
}

// The pointers are checked because create returns early without a backdrop and then leaves them
// null.
void StateChooseModePlay::destroy() {
    if (window_) window_->destroy();
    window_.reset();
    for (auto& button : buttons_) button->destroy();
    buttons_.clear();
    if (buttonBack_) buttonBack_->destroy();
    buttonBack_.reset();
    if (popUp_) popUp_->destroy();
    popUp_.reset();
    dataResources_ = {};
    ZOLK_AbstractState::destroy();
}

} // namespace game
