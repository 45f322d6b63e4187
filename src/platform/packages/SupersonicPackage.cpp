/*
 * Plays the part of an ad-mediation service whose outcomes a script can choose. Requests first
 * pass through enter() under their own name; when that fails, the failing status goes straight
 * back and no event is posted. After a successful entry, loads and shows ask answerFor() for what
 * to report and send it with post(), while the closing event goes through later() so that it
 * follows the others. The pause flag is the only state held here.
 */
#include "platform/packages/SupersonicPackage.hpp"

namespace platform {

SupersonicPackage& SupersonicPackage::instance() {
    // Allocated once and not deleted, so the reference stays valid even during static destruction.
    static auto* package = new SupersonicPackage();
    return *package;
}

PackageStatus SupersonicPackage::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    nlohmann::json units = adUnits;
    return enter("init", {appKey, units});
}

PackageStatus SupersonicPackage::shouldTrackNetworkState(bool on) { return enter("shouldTrackNetworkState", {on}); }

PackageStatus SupersonicPackage::loadInterstitial() {
    PackageStatus status = enter("loadInterstitial", {});
    if (!status) return status;
    if (answerFor("loadInterstitial", true) == true)
        post("onInterstitialAdReady", "");
    else
        post("onInterstitialAdLoadFailed", "no fill");
    return status;
}

PackageStatus SupersonicPackage::showInterstitial() {
    PackageStatus status = enter("showInterstitial", {});
    if (!status) return status;
    if (answerFor("showInterstitial", true) == true) {
        post("onInterstitialAdOpened", "");
        post("onInterstitialAdShowSucceeded", "");
        later([this] { post("onInterstitialAdClosed", ""); });
    } else {
        post("onInterstitialAdShowFailed", "show failed");
    }
    return status;
}

bool SupersonicPackage::isRewardedVideoAvailable() {
    if (!enter("isRewardedVideoAvailable", {})) return false;
    return answerFor("isRewardedVideoAvailable", false) == true;
}

PackageStatus SupersonicPackage::showRewardedVideo() {
    PackageStatus status = enter("showRewardedVideo", {});
    if (!status) return status;
    // Sent on as it is: a script answering 5 gives the payload {"placement_reward_amount":5}.
    nlohmann::json amount = answerFor("rewardAmount", 1);
    post("onRewardedVideoAdOpened", "");
    post("onRewardedVideoAdStarted", "");
    post("onRewardedVideoAdEnded", "");
    post("onRewardedVideoAdRewarded", nlohmann::json{{"placement_reward_amount", amount}}.dump());
    later([this] { post("onRewardedVideoAdClosed", ""); });
    return status;
}

PackageStatus SupersonicPackage::onPause() {
    PackageStatus status = enter("onPause", {});
    // A refused request leaves the flag as it was.
    if (status) paused_ = true;
    return status;
}

PackageStatus SupersonicPackage::onResume() {
    PackageStatus status = enter("onResume", {});
    if (status) paused_ = false;
    return status;
}

void SupersonicPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    // The base class does not know this flag, so it is cleared here.
    paused_ = false;
}

} // namespace platform
