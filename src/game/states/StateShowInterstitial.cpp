/*
 * Decides on the way to the play screen whether an interstitial is due, and puts up a loading
 * screen when a network has one ready. create settles this from a run-wide pass counter and a
 * frequency chosen by level; a pass without an ad asks for the play screen at once. Otherwise the
 * ad's result moves the game on, and if none comes in time update reveals a play button. The
 * state's flags matter because a result may come during the show call or after the screen has been
 * left.
 */
#include "game/states/StateShowInterstitial.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/utils/Utils.hpp"
#include "platform/system/Clock.hpp"

namespace game {

namespace {
// Class-level for the run; stored nowhere.
struct Passes {
    // Counts the passes that got as far as the frequency test; passes stopped before it leave it
    // unchanged.
    int contShow = 0;
    bool firstTime = true;
};
Passes& passes() { return ZOLK_Singleton::registry<Passes>(); }
} // namespace

ZOLK_StateClass StateShowInterstitial::stateClass() {
    return ZOLK_StateClass::of<StateShowInterstitial>("StateShowInterstitial");
}

int StateShowInterstitial::contShow() { return passes().contShow; }
void StateShowInterstitial::contShow(int value) { passes().contShow = value; }
bool StateShowInterstitial::FIRST_TIME() { return passes().firstTime; }
void StateShowInterstitial::FIRST_TIME(bool value) { passes().firstTime = value; }

// Levels 0 to 7 use the first frequency, 8 to 14 the second and 15 upwards the third.
int StateShowInterstitial::frequencyForLevel(int level) {
    auto ads = ZOLK_AdNetworksManager::getInstance();
    if (level < 8) return ads->frequentShowInterstitial();
    if (level < 15) return ads->frequentShowInterstitial2();
    return ads->frequentShowInterstitial3();
}

void StateShowInterstitial::create() {
    const int f = frequencyForLevel(SettingsGamePlay::getInstance()->currentLevel());
    // The first pass of a run never shows an ad; destroy clears the flag when that pass ends.
    if (!ZOLK_CurrentDevice::getInstance()->allowInterstitials() || FIRST_TIME()) {
        goToPlay();
        return;
    }
    // A frequency of 0 never shows; it must not reach the modulo.
    if (f == 0 || contShow() % f != 0) {
        goToPlay();
        contShow(contShow() + 1);
        return;
    }
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->logScreenShowInterstitial();
    analytics->trackEvent("AdNetwork", "show interstitial");
    if (showFirstReadyNetwork()) {
        buildLoadingScreen();
        contShow(contShow() + 1);
    } else {
        goToPlay();
        // Back to 0 rather than one up, so the ad stays due and the next pass tries again.
        contShow(0);
    }
}

bool StateShowInterstitial::tryShow(int id, bool rotationMovesOn) {
    auto ads = ZOLK_AdNetworksManager::getInstance();
    auto network = ads->getAdNetwork(id);
    if (!network || !network->isSupported() || !network->isInterstitialReady()) return false;
    // Set before the show call, since the result may arrive while that call is still running.
    adStarted_ = true;
    asked_ = network;
    network->showInterstitialAd(ZOLK_AbstractAdNetwork::resultFor(
        std::static_pointer_cast<StateShowInterstitial>(shared_from_this()),
        [](StateShowInterstitial& gate, const std::string& result) { gate.onInterstitialResult(result); }));
    // Only the network whose turn it was advances the rotation; a fallback resets it.
    if (rotationMovesOn)
        ads->incrementIndexInterstitial();
    else
        ads->resetIndexInterstitial();
    return true;
}

ZOLK_AdNetworkPtr StateShowInterstitial::showFirstReadyNetwork() {
    using T = ZOLK_AdNetworkTypes;
    auto ads = ZOLK_AdNetworksManager::getInstance();
    const int current = ads->getCurrentInterstitialAdNetwork();
    // The order is the current network, a second choice, then VELNORA. With AD_MOB current that is
    // AD_MOB, SUPERSONIC, VELNORA; with SUPERSONIC current, SUPERSONIC, AD_MOB, VELNORA.
    int second = T::VELNORA;
    if (current == T::AD_MOB) second = T::SUPERSONIC;
    else if (current == T::SUPERSONIC || current == T::VELNORA) second = T::AD_MOB;
    for (const auto& [id, movesOn] : {std::pair{current, true}, std::pair{second, false}, std::pair{T::VELNORA, false}})
        if (tryShow(id, movesOn)) return ads->getAdNetwork(id);
    return nullptr;
}

void StateShowInterstitial::buildLoadingScreen() {
    auto assets = GetAssets::getInstance();
    const int w = ScreenReferences::getWidth(), h = ScreenReferences::getHeight();
    const int button = menuButtonHeight();
    loading_ = assets->getMenuBackgound(true, true, true);
    ScreenParts::addBackground(loading_.clip);
    startTime_ = platform::Clock::getTimer();
    _title = Utils::addTextField(assets->getAssetTextFieldLeft(), _container,
                                 ScreenParts::text(LangKeys::GENERIC_LABEL_LOADING), int(0.7 * button), int(0.35 * w),
                                 h / 2);
    createButtonIcon(assets->getAssetButtonPlay(), int(3.5 * button), ScreenParts::playingGame(), h / 2);
    // A leaving result may have come from inside the show already.
    if (_buttonClip) _buttonClip->setVisible(false);
    if (closed_) hideTitle();
}

void StateShowInterstitial::goToPlay() {
    requested_ = true;
    ScreenParts::changeState(_gameLoop, ScreenParts::playingGame());
}

void StateShowInterstitial::onInterstitialResult(const std::string& result) {
    using E = ZOLK_AdNetworksTypeEvents;
    // Hiding the ad in destroy may still bring a result, which must not change the screen again.
    if (left_) return;
    if (result == E::INTERSTITIAL_NOTHING || result == E::INTERSTITIAL_FAILED) {
        goToPlay();
    } else if (result == E::INTERSTITIAL_CLOSED && !closed_) {
        closed_ = true;
        hideTitle();
        if (_buttonClip) _buttonClip->setVisible(false);
        goToPlay();
    }
}

void StateShowInterstitial::update() {
    // Waits only while an ad was started, nothing has asked for the play screen and the button is
    // still hidden, so the reveal happens once.
    if (left_ || !adStarted_ || requested_ || !_buttonClip || _buttonClip->visible()) return;
    // The timer counts milliseconds and the countdown seconds; the cast makes the product 64-bit.
    if (platform::Clock::getTimer() - startTime_ < std::int64_t(TIME_COUNTDOWN) * 1000) return;
    hideTitle();
    _buttonClip->setVisible(true);
}

void StateShowInterstitial::destroy() {
    FIRST_TIME(false);
    // Must precede hideInterstitialAd, so that onInterstitialResult ignores anything the hiding
    // reports.
    left_ = true;
    if (auto network = asked_.lock()) network->hideInterstitialAd();
    StateBaseQVUI::destroy();
    ScreenParts::removeBackground(loading_.clip);
    loading_ = {};
}

} // namespace game
