#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <string>
#include <vector>

namespace platform {

// Stand-in of the ad-mediation package (Supersonic / ironSource). Every event carries a text payload
// (a JSON string): "onInterstitialAdReady", "onInterstitialAdLoadFailed", "onInterstitialAdOpened",
// "onInterstitialAdClosed", "onInterstitialAdShowSucceeded", "onInterstitialAdShowFailed",
// "onInterstitialAdClicked", "onRewardedVideoAdOpened", "onRewardedVideoAdClosed",
// "onRewardedVideoAvailabilityChanged" ("true"/"false"), "onRewardedVideoAdStarted",
// "onRewardedVideoAdEnded", "onRewardedVideoAdRewarded" (a JSON object with
// "placement_reward_amount"), "onRewardedVideoAdShowFailed".
//
// Absent, every request fails (the package's way of saying it is not on the device). Simulated: a
// load is ready on the next pump unless "loadInterstitial" is answered false (then it fails); a show
// opens and succeeds on the next pump and closes on the one after, unless "showInterstitial" is
// answered false (then it reports a failed show). Scripts: "isRewardedVideoAvailable" (false by
// default), "rewardAmount" (the reward of a rewarded video, 1 by default).
class SupersonicPackage : public ServicePackage {
public:
    static SupersonicPackage& instance();

    PackageStatus init(const std::string& appKey, const std::vector<std::string>& adUnits);
    PackageStatus shouldTrackNetworkState(bool on);
    PackageStatus loadInterstitial();
    PackageStatus showInterstitial();
    bool isRewardedVideoAvailable();
    PackageStatus showRewardedVideo();
    PackageStatus onPause();
    PackageStatus onResume();

    bool paused() const { return paused_; }

    void resetForTesting() override;

private:
    SupersonicPackage() : ServicePackage("supersonic") {}

    bool paused_ = false;
};

} // namespace platform
