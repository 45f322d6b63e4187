#pragma once
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"

#include <string>

namespace adapters {

// The AdMob network: a smart banner at the bottom centre and interstitials loaded ahead, over the
// AdMob package. id1 is the banner unit id (which also starts the package), id2 the interstitial
// unit id. A failed load asks the manager to go on to the next network of its rotation.
class AdNetworkAdMob : public ZOLK_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "AdMob";

    using ZOLK_AbstractAdNetwork::ZOLK_AbstractAdNetwork;

    void init() override;
    void refreshAd() override;
    bool isInterstitialReady() override;
    void showInterstitialAd(InterstitialCallback callback) override;
    void preloadInterstitialAd() override;
    void showAd() override;
    void hideAd() override;
    void removeAd() override;

private:
    void onFailedReceiveAd(bool isInterstitial);
    void onReceiveAd();
    void onScreenPresented();
    void onScreenDismissed();
};

} // namespace adapters
