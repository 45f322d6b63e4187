/*
 * Builds a grid of level buttons on the menu backdrop and turns a released button into a run of
 * that level. create reads the mode from SettingsGamePlay, so the mode must be set before this
 * screen opens, and gives each level button its 0-based level as id. buttonsCallback parses that
 * id back into the level, stores it, reports the start and requests the interstitial state. The
 * back button shares the callback and is told apart by its id.
 */
#include "game/states/StateChooseLevel.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/core/Edition.hpp"
#include "game/gameCenter/GameCenterController.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "game/utils/Utils.hpp"
#include "game/windowsTypes/WindowsType.hpp"
#include "platform/display/Event.hpp"

#include <charconv>

namespace game {

ZOLK_StateClass StateChooseLevel::stateClass() {
    return ZOLK_StateClass::of<StateChooseLevel>("StateChooseLevel");
}

void StateChooseLevel::create() {
    ZOLK_Ganalytics::getInstance()->logScreenChooseLevel();
    auto assets = GetAssets::getInstance();
    dataResources_ = assets->getMenuBackgound(true, true, true);
    const auto& backdrop = dataResources_.clip;
    // No backdrop means no buttons and no window; destroy allows for that.
    if (!backdrop) return;

    auto callback = ScreenParts::bind(std::static_pointer_cast<StateChooseLevel>(shared_from_this()),
                                      &StateChooseLevel::buttonsCallback);

    const int unlocked = ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(
        SettingsGamePlay::getInstance()->currentModeGame());
    for (int r = 0; r < ScreenReferences::MENU_CHSLEVEL_MAXY; ++r) {
        for (int c = 0; c < ScreenReferences::MENU_CHSLEVEL_MAXX; ++c) {
            // The index runs along a row first: with 5 columns, column 2 of row 1 is 2 + 5 * 1 =
            // 7.
            const int i = c + ScreenReferences::MENU_CHSLEVEL_MAXX * r;
            auto clip = assets->getButtonChooseLevel();
            clip->setName(std::to_string(i));
            backdrop->addChild(clip);
            // The id is 0-based and the label 1-based: the button with id 7 reads 8.
            auto button = ZOLK_Create<ZOLK_GenericButtonWithBitmapText>(
                std::to_string(i), clip, std::to_string(i + 1), callback, ScreenReferences::BUTTONS_OFFSET_X,
                ScreenReferences::BUTTONS_OFFSET_Y);
            button->x(ScreenReferences::MENU_CHSLEVEL_BUTTON_X0 + c * ScreenReferences::MENU_CHSLEVEL_BUTTON_DELTAX);
            button->y(ScreenReferences::MENU_CHSLEVEL_BUTTON_Y0 + r * ScreenReferences::MENU_CHSLEVEL_BUTTON_DELTAY);
            // unlocked is the highest open index, not a count: a value of 3 leaves ids 0 to 3
            // enabled, shown as 1 to 4.
            if (i > unlocked) button->enabled(false);
            buttons_.push_back(button);
        }
    }

    auto back = assets->getAssetButtonBack();
    back->setName(BUTTON_BACK);
    backdrop->addChild(back);
    buttonBack_ = ZOLK_Create<ZOLK_GenericButton>(BUTTON_BACK, back, callback);
    buttonBack_->x(ScreenReferences::MENU_BUTTON_BACK_X);
    buttonBack_->y(ScreenReferences::MENU_BUTTON_BACK_Y);

    if (!Edition::current().narrowBoard)
        Utils::addBitmapTextToContainer(assets->getAssetTextField(), backdrop,
                                        ZOLK_Language::getInstance()->getTextByKey(LangKeys::GENERIC_LABEL_CHOOSE_LEVEL),
                                        ScreenReferences::FONT_SIZE, ScreenReferences::MENU_TITLE_X0,
                                        ScreenReferences::MENU_TITLE_Y0);

    window_ = ZOLK_Create<ZOLK_SimpleWindow>(WindowsType::CHOOSE_LEVEL, backdrop);
    window_->show();
}

void StateChooseLevel::buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    // Tested before the parse, as this id has no digits and would be dropped there as an error.
    if (button->id() == BUTTON_BACK) {
        request(StateChooseModePlay::stateClass());
        return;
    }
    int level = 0;
    const std::string& id = button->id();
    // from_chars reports an error when the id does not start with a number, and the release is
    // then ignored; "12" gives level 12.
    if (std::from_chars(id.data(), id.data() + id.size(), level).ec != std::errc{}) return;
    auto settings = SettingsGamePlay::getInstance();
    // The level is stored before the state change is requested, so it is in place when the next
    // state starts.
    settings->currentLevel(level);
    ZOLK_Ganalytics::getInstance()->logStartGame(ScreenParts::modeLabel(), level);
    GameCenterController::getInstance()->startGame(level, settings->currentModeGame());
    request(StateShowInterstitial::stateClass());
}

// The loop is held weakly; once it is gone the request is dropped.
void StateChooseLevel::request(const ZOLK_StateClass& next) {
    if (auto loop = _gameLoop.lock()) loop->changeState(next);
}

// The members are emptied after their destroy calls, so a second call finds no button or window
// left to destroy.
void StateChooseLevel::destroy() {
    for (auto& button : buttons_) button->destroy();
    buttons_.clear();
    if (window_) window_->destroy();
    window_.reset();
    if (buttonBack_) buttonBack_->destroy();
    buttonBack_.reset();
    dataResources_ = {};
    ZOLK_AbstractState::destroy();
}

} // namespace game
