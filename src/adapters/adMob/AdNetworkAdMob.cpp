/*
 * Passes ad requests to the AdMob package and turns the package's events into analytics entries,
 * interstitial reports and calls on the ad manager. init must come first: it starts the package
 * with the banner id and registers the listeners that later call the private on... methods. A
 * request and its outcome are therefore apart in time: showAd and showInterstitialAd start
 * something, and a listener tells how it went. Failures go to the manager, which moves on to
 * another banner or interstitial.
 */
#include "adapters/adMob/AdNetworkAdMob.hpp"

#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "platform/packages/AdMobPackage.hpp"

namespace adapters {

namespace {

void logStep(const std::string& text) { ZOLK_Console::log(text, "", ZOLK_ConsoleMessageTypes::LOG); }

platform::AdMobPackage& package() { return platform::AdMobPackage::instance(); }

} // namespace

// The object must already be owned by a shared_ptr: weak_from_this would otherwise give an empty
// pointer, and each listener would drop its event. Without platform support it returns before the
// package is started, so no listener is registered.
void AdNetworkAdMob::init() {
    auto analytics = ZOLK_Ganalytics::getInstance();
    if (!package().isSupported()) {
        analytics->adNetworkNotSupport(AD_NETWORK_ID);
        logStep("AdMob Not support");
        return;
    }
    _isSupported = true;
    package().init(_id1);
    // The package outlives every network: its listeners hold the network weakly.
    std::weak_ptr<ZOLK_AbstractAdNetwork> weak = weak_from_this();
    package().addListener("failedToReceiveAd", [weak](const platform::PackageEvent& e) {
        auto self = std::static_pointer_cast<AdNetworkAdMob>(weak.lock());
        if (!self) return;
        // The checks run left to right, so the key is read only from an object that has it;
        // operator[] on a const json needs an existing key. Only the Boolean true matches: a
        // missing key, the number 1 or the text "true" counts as a banner failure.
        const bool interstitial = e.payload.is_object() && e.payload.contains("isInterstitial") &&
                                  e.payload["isInterstitial"] == true;
        self->onFailedReceiveAd(interstitial);
    });
    package().addListener("receivedAd", [weak](const platform::PackageEvent&) {
        if (auto self = std::static_pointer_cast<AdNetworkAdMob>(weak.lock())) self->onReceiveAd();
    });
    package().addListener("screenPresented", [weak](const platform::PackageEvent&) {
        if (auto self = std::static_pointer_cast<AdNetworkAdMob>(weak.lock())) self->onScreenPresented();
    });
    package().addListener("screenDismissed", [weak](const platform::PackageEvent&) {
        if (auto self = std::static_pointer_cast<AdNetworkAdMob>(weak.lock())) self->onScreenDismissed();
    });
    package().addListener("leaveApplication", [weak](const platform::PackageEvent&) {
        // The lock serves just as a test that the network still lives; the event is logged and
        // changes no state.
        if (weak.lock()) logStep("AdNetworkAdMob::onLeaveApplication");
    });
    analytics->adNetworkSupport(AD_NETWORK_ID);
    logStep("AdMob support");
}

void AdNetworkAdMob::refreshAd() { package().refreshBanner(); }

bool AdNetworkAdMob::isInterstitialReady() { return package().isInterstitialReady(); }

void AdNetworkAdMob::preloadInterstitialAd() {
    ZOLK_Ganalytics::getInstance()->preloadInterstitial(AD_NETWORK_ID);
    logStep("AdMob Preload...");
    (void)package().loadInterstitial(_id2, false);
}

// The base class gets the callback first, because an outcome can be reported before this method
// returns.
void AdNetworkAdMob::showInterstitialAd(InterstitialCallback callback) {
    ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    _typeAdRequest = TYPE_AD_INTERSTITIAL;
    if (package().isInterstitialReady()) {
        logStep("AdMob Interstitial Preload");
        ZOLK_Ganalytics::getInstance()->successInterstitialPreload(AD_NETWORK_ID);
        ZOLK_MofilerManager::getInstance()->showInterstitial(AD_NETWORK_ID, "Interstitial", _id2);
        (void)package().showPendingInterstitial();
        // No report here: INTERSTITIAL_SUCCESS waits for the screenPresented event, and
        // INTERSTITIAL_CLOSED for screenDismissed.
        return;
    }
    logStep("AdMob Interstitial not ready, preload again");
    preloadInterstitialAd();
    // The caller is told of the failure at once and doesn't wait for the load just started, which
    // serves a later request.
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
}

// No unit id is handed to showBanner: the package received _id1 in init.
void AdNetworkAdMob::showAd() {
    ZOLK_AbstractAdNetwork::showAd();
    (void)package().setBannerVisible(true);
    ZOLK_Ganalytics::getInstance()->loadBanner(AD_NETWORK_ID);
    _typeAdRequest = TYPE_AD_BANNER;
    ZOLK_MofilerManager::getInstance()->showBanner(AD_NETWORK_ID, "Banner", "BANNER", _id1);
    package().showBanner(platform::AdMobPackage::SMART_BANNER, platform::AdMobPackage::CENTER,
                         platform::AdMobPackage::BOTTOM);
}

// Hiding just switches the banner's visibility off, so showAd can switch it on again; removeAd is
// the one that destroys it.
void AdNetworkAdMob::hideAd() {
    ZOLK_AbstractAdNetwork::hideAd();
    (void)package().setBannerVisible(false);
}

void AdNetworkAdMob::removeAd() { package().destroyBanner(); }

void AdNetworkAdMob::onFailedReceiveAd(bool isInterstitial) {
    logStep("AdNetworkAdMob::onFailedReceiveAd");
    auto manager = ZOLK_AdNetworksManager::getInstance();
    if (isInterstitial) {
        ZOLK_Ganalytics::getInstance()->errorInterstitial(AD_NETWORK_ID);
        manager->showNextInterstitialOnFail();
    } else {
        ZOLK_Ganalytics::getInstance()->errorBanner(AD_NETWORK_ID);
        manager->showNextBannerOnBannerFail();
    }
}

void AdNetworkAdMob::onReceiveAd() {
    logStep("AdNetworkAdMob::onReceiveAd");
    ZOLK_Ganalytics::getInstance()->successBanner(AD_NETWORK_ID);
    // The ad arrives some time after it was asked for, and the manager may have stopped allowing
    // banners meanwhile; the late banner is then hidden again.
    if (!ZOLK_AdNetworksManager::getInstance()->canShowBanner()) hideAd();
}

void AdNetworkAdMob::onScreenPresented() {
    logStep("AdNetworkAdMob::onScreenPresented");
    ZOLK_Ganalytics::getInstance()->successInterstitial(AD_NETWORK_ID);
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
}

void AdNetworkAdMob::onScreenDismissed() {
    logStep("AdNetworkAdMob::onScreenDismissed");
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_CLOSED);
}

} // namespace adapters
