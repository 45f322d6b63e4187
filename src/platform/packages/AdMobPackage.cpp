/*
 * Simulates an ad package in memory. An operation first passes through enter(), and a refusal
 * there ends it before any state changes. answerFor() then picks success or failure where both are
 * possible, and post() and later() put off what follows, so callers learn the outcome from events
 * or by asking again.
 */
#include "platform/packages/AdMobPackage.hpp"

namespace platform {

AdMobPackage& AdMobPackage::instance() {
    static auto* package = new AdMobPackage();
    return *package;
}

bool AdMobPackage::isSupported() {
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

void AdMobPackage::init(const std::string& bannerUnitId) { (void)enter("init", {bannerUnitId}); }

PackageStatus AdMobPackage::loadInterstitial(const std::string& interstitialUnitId, bool showWhenLoaded) {
    PackageStatus status = enter("loadInterstitial", {interstitialUnitId, showWhenLoaded});
    if (!status) return status;
    // The returned status only says that the call was accepted: a load answered false returns it
    // too and fails through the event. ready_ changes in the deferred step, not during this call.
    const bool loads = answerFor("loadInterstitial", true) == true;
    if (loads)
        later([this] { ready_ = true; });
    else
        post("failedToReceiveAd", {{"isInterstitial", true}});
    return status;
}

bool AdMobPackage::isInterstitialReady() {
    if (!enter("isInterstitialReady", {})) return false;
    return ready_;
}

PackageStatus AdMobPackage::showPendingInterstitial() {
    PackageStatus status = enter("showPendingInterstitial", {});
    if (!status) return status;
    if (!ready_) return {"no interstitial is loaded"};
    // Cleared at once, so one load serves one showing and a second call needs a new load.
    ready_ = false;
    post("screenPresented");
    later([this] { post("screenDismissed"); });
    return status;
}

// `op` names the operation whose answer decides the event, so showing and refreshing can be
// scripted apart. banner_ is set with either answer.
void AdMobPackage::requestBanner(const std::string& op) {
    const bool receives = answerFor(op, true) == true;
    banner_ = true;
    if (receives)
        post("receivedAd");
    else
        post("failedToReceiveAd", {{"isInterstitial", false}});
}

void AdMobPackage::showBanner(const std::string& bannerType, const std::string& horizontal,
                              const std::string& vertical) {
    if (!enter("showBanner", {bannerType, horizontal, vertical})) return;
    requestBanner("showBanner");
}

PackageStatus AdMobPackage::setBannerVisible(bool visible) {
    PackageStatus status = enter("setBannerVisible", {visible});
    // A refused call leaves the flag as it was.
    if (status) bannerVisible_ = visible;
    return status;
}

void AdMobPackage::destroyBanner() {
    if (enter("destroyBanner", {})) banner_ = false;
}

void AdMobPackage::refreshBanner() {
    if (enter("refreshBanner", {})) requestBanner("refreshBanner");
}

void AdMobPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    ready_ = banner_ = bannerVisible_ = false;
}

} // namespace platform
