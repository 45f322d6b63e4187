/*
 * Fills the time a logo is on screen with ad loading, then moves on to the main menu. The steps
 * hang on the base state's hooks: create starts the preloads and the timed logo,
 * finishConstruction lays a white sheet on the stage's background layer, and onFinishShowLogo
 * changes state. The sheet belongs to the stage and not to this state, so destroy has to take it
 * off.
 */
#include "game/states/StateShowLogo.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/StatePrincipalMenu.hpp"

namespace game {

ZOLK_StateClass StateShowLogo::stateClass() { return ZOLK_StateClass::of<StateShowLogo>("StateShowLogo"); }

void StateShowLogo::create() {
    ZOLK_StateShowLogo::create();
    // Loaded while the logo shows, so the first interstitial can be shown at once.
    auto manager = ZOLK_AdNetworksManager::getInstance();
    for (int id : {ZOLK_AdNetworkTypes::AD_MOB, ZOLK_AdNetworkTypes::SUPERSONIC, ZOLK_AdNetworkTypes::VELNORA}) {
        auto network = manager->getAdNetwork(id);
        // A network that is missing or unsupported is passed over, and the logo still shows.
        if (network && network->isSupported()) network->preloadInterstitialAd();
    }
    showLogo(GetAssets::getInstance()->getAssetLogoVelnora(), ScreenReferences::getWidth() / 2,
             ScreenReferences::getHeight() / 2, TIME_SHOW_MS);
}

void StateShowLogo::finishConstruction() {
    ZOLK_StateShowLogo::finishConstruction();
    backdrop_ = std::make_shared<platform::Sprite>();
    backdrop_->graphics().beginFill(0xFFFFFF);
    backdrop_->graphics().drawRect(0, 0, ScreenReferences::getWidth(), ScreenReferences::getHeight());
    backdrop_->graphics().endFill();
    ZOLK_Stage::getInstance()->addElement(backdrop_, ZOLK_StageLayerTypes::BACKGROUND, false);
}

void StateShowLogo::onFinishShowLogo() {
    ZOLK_MofilerManager::getInstance()->injectValue("sessionNumber",
                                                    std::to_string(SettingsGamePlay::getInstance()->sessionNumber()));
    // The loop is held weakly; once it is gone, the change of state is skipped.
    if (auto loop = _gameLoop.lock()) loop->changeState(StatePrincipalMenu::stateClass());
}

void StateShowLogo::destroy() {
    // Null until finishConstruction has run; the reset below makes a second destroy skip the
    // removal.
    if (backdrop_) ZOLK_Stage::getInstance()->removeElement(backdrop_, ZOLK_StageLayerTypes::BACKGROUND);
    backdrop_.reset();
    ZOLK_StateShowLogo::destroy();
}

} // namespace game
