/*
 * Runs one level on screen: it makes the rules object for the current mode, stages it with the
 * pause and sound controls, and turns the outcome into a state change. The level starts paused
 * behind the instructions window, and the window callbacks resume it. Members such as mode_ and
 * the control clips may stay null after create, so later code tests them before use. The mode
 * receives this state as its host; finishLevel, gameOver and gotoMenu are the ways out besides the
 * pause window's Menu. destroy takes back the banner, the message subscription and the staged
 * elements.
 */
#include "game/states/StatePlayingGame.hpp"

#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/messenger/ZOLK_MessengerKeys.hpp"
#include "game/gameCenter/GameCenterController.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/mode/PlayingModeAction.hpp"
#include "game/gamePlay/mode/PlayingModeActionPlus.hpp"
#include "game/gamePlay/mode/PlayingModeArcade.hpp"
#include "game/gamePlay/mode/PlayingModeChaos.hpp"
#include "game/gamePlay/mode/PlayingModeClassic.hpp"
#include "game/gamePlay/mode/PlayingModeLineUp.hpp"
#include "game/gamePlay/mode/PlayingModePuzzle.hpp"
#include "game/gamePlay/mode/PlayingModeQuest.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateGameOver.hpp"
#include "game/states/StateLevelComplete.hpp"
#include "platform/display/Event.hpp"

#include <algorithm>
#include <cmath>

namespace game {

ZOLK_StateClass StatePlayingGame::stateClass() { return ZOLK_StateClass::of<StatePlayingGame>("StatePlayingGame"); }

// Maps a mode id to its rules object and passes the host on to it. An id with no case gives null,
// which create logs as an error.
AbstractGamePlayModePtr StatePlayingGame::makeMode(int mode, const std::shared_ptr<IStatePlaying>& host) {
    switch (mode) {
    case TypeGameModes::CLASSIC: return ZOLK_Create<PlayingModeClassic>(host);
    case TypeGameModes::PUZZLE: return ZOLK_Create<PlayingModePuzzle>(host);
    case TypeGameModes::ACTION: return ZOLK_Create<PlayingModeAction>(host);
    case TypeGameModes::ACTION_PLUS: return ZOLK_Create<PlayingModeActionPlus>(host);
    case TypeGameModes::QUEST: return ZOLK_Create<PlayingModeQuest>(host);
    case TypeGameModes::CHAOS: return ZOLK_Create<PlayingModeChaos>(host);
    case TypeGameModes::LINE_UP: return ZOLK_Create<PlayingModeLineUp>(host);
    case TypeGameModes::ARCADE: return ZOLK_Create<PlayingModeArcade>(host);
    default: return nullptr;
    }
}

void StatePlayingGame::create() {
    auto run = SettingsGamePlay::getInstance();
    const int level = run->currentLevel(), modeId = run->currentModeGame();
    auto ads = ZOLK_AdNetworksManager::getInstance();
    auto device = ZOLK_CurrentDevice::getInstance();
    auto analytics = ZOLK_Ganalytics::getInstance();
    const std::string label = ScreenParts::modeLabel();

    GameCenterController::getInstance()->startLevel(level, modeId, run->currentScore());
    ads->canShowBanner(true);
    analytics->logScreenPlaying();
    analytics->logStartLevel(label, level);
    ZOLK_MofilerManager::getInstance()->injectValue("startLevel", ScreenParts::modeLevelValue(level));
    // The permission and the strip are both set before showNextBanner, so the banner is asked for
    // with its place already known.
    ads->bannerStrip(bannerStrip());
    if (device->allowBanners()) ads->showNextBanner();
    if (device->allowInterstitials()) {
        // A network may be absent or unsupported on this platform; the null test comes first in
        // the condition, so isSupported is not called on null.
        for (int id : {ZOLK_AdNetworkTypes::AD_MOB, ZOLK_AdNetworkTypes::SUPERSONIC, ZOLK_AdNetworkTypes::VELNORA})
            if (auto network = ads->getAdNetwork(id); network && network->isSupported()) network->preloadInterstitialAd();
    }

    auto assets = GetAssets::getInstance();
    // Levels count from 0 inside the run and from 1 on screen, so level 0 is shown as 1.
    background_ = assets->getPlayingBackgound(
        label, ScreenParts::text(LangKeys::GENERIC_LABEL_LEVEL) + ": " + std::to_string(level + 1),
        ScreenParts::text(LangKeys::GENERIC_LABEL_SCORE) + ": ");
    ScreenParts::addBackground(background_);

    auto self = std::static_pointer_cast<StatePlayingGame>(shared_from_this());
    // Held weakly: a screen dropped without its destroy (the last one of a run) is never called.
    std::weak_ptr<StatePlayingGame> weak = self;
    pauseCallback_ = ZOLK_MessageCallback(
        [weak](const ZOLK_MessageCallback::Payload& message) {
            if (auto screen = weak.lock()) screen->setPause(message);
        },
        "StatePlayingGame::setPause");
    ZOLK_Messenger::getInstance()->suscribe(ZOLK_MessengerKeys::PAUSE_APP, pauseCallback_);
    subscribed_ = true;

    // The level is built before the mode goes on the stage, so the stage does not receive a mode
    // without its level. With a null mode the rest of the screen is still built, and the player
    // can leave through the pause window.
    mode_ = makeMode(modeId, self);
    if (mode_) {
        mode_->createLevel(level);
        ZOLK_Stage::getInstance()->addElement(mode_, ZOLK_StageLayerTypes::MIDDLE);
    } else {
        ZOLK_Console::log("StatePlayingGame::create", "Unknown mode " + std::to_string(modeId),
                          ZOLK_ConsoleMessageTypes::ERROR);
    }

    auto stage = ZOLK_Stage::getInstance();
    pauseClip_ = assets->getAssetButtonPause();
    // Each control's clip is named like its button, so a script can find it.
    if (pauseClip_) {
        pauseClip_->setName(BUTTON_PAUSE);
        stage->addElement(pauseClip_, ZOLK_StageLayerTypes::INTERFACE, true);
        pauseButton_ = ZOLK_Create<ZOLK_GenericButton>(BUTTON_PAUSE, pauseClip_,
                                                       ScreenParts::bind(self, &StatePlayingGame::pauseButtonCallback));
        placeControl(pauseClip_, ScreenReferences::PLYING_PAUSE_BUTTON_X, ScreenReferences::PLYING_PAUSE_BUTTON_Y);
    }
    soundClip_ = assets->getAssetButtonMute();
    if (soundClip_) {
        soundClip_->setName(BUTTON_SOUND);
        stage->addElement(soundClip_, ZOLK_StageLayerTypes::INTERFACE, true);
        soundSwitch_ = ZOLK_Create<ZOLK_GenericCheckBox>(BUTTON_SOUND, soundClip_, "sound",
                                                         ScreenParts::bind(self, &StatePlayingGame::soundCallback));
        placeControl(soundClip_, ScreenReferences::PLYING_SOUND_BUTTON_X, ScreenReferences::PLYING_SOUND_BUTTON_Y);
        // A ticked box means muted, the same sense soundCallback uses, so the control agrees with
        // a mute made before this level.
        if (ZOLK_SoundManager::getInstance()->isMute()) soundSwitch_->checked(true);
    }

    // Made after the mode because it takes the mode's level data, or null when there is no mode.
    instructions_ = ZOLK_Create<WindowsInstructions>(ScreenParts::bind(self, &StatePlayingGame::instructionsCallback),
                                                     mode_ ? mode_->dataLevel() : nullptr);
    // Built now but not shown; setPause brings it up. The order of the two labels matters, since
    // pauseWindowCallback takes the first text button as Resume and the second as Menu.
    pauseWindow_ = ScreenParts::makeWindow(
        WINDOWS_ID_PAUSE, ScreenParts::text(LangKeys::GENERIC_LABEL_PAUSE), assets->getAssetWindowPause(), std::nullopt,
        {ScreenParts::text(LangKeys::GENERIC_BUTTON_RESUME), ScreenParts::text(LangKeys::GENERIC_BUTTON_MENU)},
        ScreenParts::bind(self, &StatePlayingGame::pauseWindowCallback));
    // Comes last because it needs both the mode, which it pauses, and the instructions window,
    // which it shows.
    showWindowsInstructions();
}

// Pulls a centred control up when its lower half would pass the bottom edge. With H = 800 and
// height 100 the limit is 750: y = 760 becomes 740, which leaves 10 free below the control, while
// y = 750 stays as it is.
double StatePlayingGame::placedY(int y, double height) {
    const int H = ScreenReferences::getHeight();
    return y > H - 0.5 * height ? H - 0.6 * height : y;
}

// Reads the clip's height, so the clip needs its final size before this call.
void StatePlayingGame::placeControl(const platform::ClipPtr& clip, int x, int y) {
    clip->setPosition(x, placedY(y, clip->height()));
}

// Gives the full-width strip below the playing background and both controls. It works from the
// button side, not from the clips, because create calls it before they exist. It uses the same
// placedY as placeControl, so a control pulled up on a short screen is counted where it really
// stands. With a start of 640, H = 800, side 100 and both controls at y = 700, top is 750 and the
// strip is 50 high.
platform::Rect StatePlayingGame::bannerStrip() {
    // The controls are centred on their place.
    const double side = GetAssets::getInstance()->playButtonSide();
    double top = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    for (int y : {ScreenReferences::PLYING_PAUSE_BUTTON_Y, ScreenReferences::PLYING_SOUND_BUTTON_Y})
        top = std::max(top, placedY(y, side) + side / 2);
    // Rounding up keeps the strip's whole-pixel start from cutting into the lower edge of a
    // control.
    top = std::ceil(top);
    const double W = ScreenReferences::getWidth(), H = ScreenReferences::getHeight();
    // When the controls reach the bottom or beyond, the height becomes 0 instead of negative.
    return {0, top, W, std::max(0.0, H - top)};
}

// The mode is paused before the window appears, so the level does not run behind it;
// instructionsCallback lifts the pause.
void StatePlayingGame::showWindowsInstructions() {
    if (mode_) mode_->pause(true);
    if (!instructions_) return;
    instructions_->show();
    instructions_->setPosition(ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);
}

// Serves both the PAUSE_APP message and the pause button. The payload is ignored, which is why the
// button can pass nullptr.
void StatePlayingGame::setPause(const ZOLK_MessageCallback::Payload&) {
    // Behind the instructions the level is paused already.
    if (instructions_ && instructions_->isVisible()) return;
    if (mode_) mode_->pause(true);
    ScreenParts::showAt(pauseWindow_, ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);
}

void StatePlayingGame::instructionsCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        // Music is started here and not in create, so this screen does not start it until the
        // player has dismissed the instructions.
        if (mode_) mode_->pause(false);
        if (instructions_) instructions_->hide();
        if (mode_) mode_->playMusic();
    }
}

void StatePlayingGame::pauseWindowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    // Resume hides the window but keeps it, so the next pause can show the same one again.
    if (button->id() == ZOLK_GenericWindow::BTN_TEXT_FIRST) {
        if (mode_) mode_->pause(false);
        if (pauseWindow_) pauseWindow_->hide();
    } else if (button->id() == ZOLK_GenericWindow::BTN_TEXT_SECOND) {
        // Straight to the menu: leaving a level this way is not reported.
        ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
    }
}

// Reacts to the release alone; a press on the pause control gives no click effect from here.
void StatePlayingGame::pauseButtonCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>&) {
    if (type == platform::EventType::MOUSE_UP) setPause(nullptr);
}

void StatePlayingGame::soundCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>&) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !soundSwitch_) return;
    auto mofiler = ZOLK_MofilerManager::getInstance();
    auto analytics = ZOLK_Ganalytics::getInstance();
    auto sound = ZOLK_SoundManager::getInstance();
    // The box's state on release is taken as the new setting: ticked mutes, unticked brings the
    // sound back. Both trackers are told before the sound manager is switched.
    if (soundSwitch_->checked()) {
        mofiler->injectValue("sound", "disable");
        analytics->trackEvent("uiEvents", "click", std::string("Button Sound Disable"));
        sound->mute();
    } else {
        mofiler->injectValue("sound", "enable");
        analytics->trackEvent("uiEvents", "click", std::string("Button Sound Enable"));
        sound->unMute();
    }
}

// Reports before the state change, because StateLevelComplete raises the run's current level in
// its create and the finished level's number would be lost.
void StatePlayingGame::finishLevel() {
    auto run = SettingsGamePlay::getInstance();
    GameCenterController::getInstance()->endLevel(run->currentLevel(), run->currentModeGame(), run->currentScore());
    ScreenParts::changeState(_gameLoop, StateLevelComplete::stateClass());
}

// Reports the final score; level, mode and score stay in the run, where StateGameOver reads them
// again.
void StatePlayingGame::gameOver() {
    auto run = SettingsGamePlay::getInstance();
    GameCenterController::getInstance()->gameOver(run->currentLevel(), run->currentModeGame(), run->currentScore());
    ScreenParts::changeState(_gameLoop, StateGameOver::stateClass());
}

// Unlike Menu in the pause window, this way out is reported. Analytics gets the mode id as text
// here, so mode 3 is sent as "3", while the level start is logged with the mode's label.
void StatePlayingGame::gotoMenu() {
    auto run = SettingsGamePlay::getInstance();
    ZOLK_MofilerManager::getInstance()->injectValue("leaveLevel", ScreenParts::modeLevelValue(run->currentLevel()));
    ZOLK_Ganalytics::getInstance()->logLeaveLevel(std::to_string(run->currentModeGame()), run->currentLevel());
    ScreenParts::changeState(_gameLoop, ScreenParts::principalMenu());
}

void StatePlayingGame::destroy() {
    ZOLK_AbstractState::destroy();
    auto ads = ZOLK_AdNetworksManager::getInstance();
    // Permission is withdrawn before the current banner is destroyed, and the strip is cleared
    // after that, so no place on this screen stays reserved.
    ads->canShowBanner(false);
    if (ZOLK_CurrentDevice::getInstance()->allowBanners()) ads->destroyActualBanner();
    ads->bannerStrip(std::nullopt);
    // Unsubscribed before the mode and windows go, so a pause message does not reach a
    // half-dismantled screen. The flag covers a destroy without a finished create, and a second
    // destroy.
    if (subscribed_) ZOLK_Messenger::getInstance()->unsuscribe(ZOLK_MessengerKeys::PAUSE_APP, pauseCallback_);
    subscribed_ = false;
    ScreenParts::removeBackground(background_);
    background_.reset();
    auto stage = ZOLK_Stage::getInstance();
    // Taken off the stage while the pointer is still valid, then destroyed and reset; the reset
    // makes a repeated destroy skip this block.
    if (mode_) {
        stage->removeElement(mode_, ZOLK_StageLayerTypes::MIDDLE);
        mode_->destroy();
        mode_.reset();
    }
    // The button is created only when its clip exists, so testing the button covers both. The same
    // holds for the sound switch below.
    if (pauseButton_) {
        stage->removeElement(pauseClip_, ZOLK_StageLayerTypes::INTERFACE);
        pauseButton_->destroy();
        pauseButton_.reset();
    }
    if (soundSwitch_) {
        stage->removeElement(soundClip_, ZOLK_StageLayerTypes::INTERFACE);
        soundSwitch_->destroy();
        soundSwitch_.reset();
    }
    ScreenParts::destroyWindow(pauseWindow_);
    // Null if create did not get as far as making it; the reset also makes the test in setPause
    // fail from here on.
    if (instructions_) instructions_->destroy();
    instructions_.reset();
}

} // namespace game
