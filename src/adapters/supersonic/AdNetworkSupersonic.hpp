#pragma once
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"

#include <string>

namespace platform {
struct PackageEvent;
}

namespace adapters {

// The Supersonic (ironSource) mediation network: interstitials and rewarded videos over the
// mediation package, paused and resumed with the application. id1 is the application key; the
// parameters are the interstitial and the rewarded-video placement names ("" when missing).
class AdNetworkSupersonic : public ZOLK_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "Supersonic";

    using ZOLK_AbstractAdNetwork::ZOLK_AbstractAdNetwork;

    void init() override;
    void showVideoForVirtualCurrency(RewardedCallback callback, const nlohmann::json& data) override;
    bool isVideoForVirtualCurrencyReady() override;
    void showInterstitialAd(InterstitialCallback callback) override;
    void preloadInterstitialAd() override;

    bool interstitialLoaded() const { return _interstitialLoaded; }
    bool rewardedVideoAvailable() const { return _videoAvailable; }

    // The amount of a reward payload: the member "placement_reward_amount" of a JSON object, as an
    // integer (the leading digits of a text); 0 for anything else.
    static int rewardAmount(const std::string& payload);

private:
    void onEvent(const platform::PackageEvent& event);
    void loadInterstitial();

    bool _interstitialLoaded = false;
    bool _videoAvailable = false;
    bool _rewardedSupport = false;
};

} // namespace adapters
