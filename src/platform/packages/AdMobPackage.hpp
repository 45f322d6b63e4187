#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <string>

namespace platform {

// Stand-in of the banner-and-interstitial ad package (AdMob). Its events, delivered by the pump:
// "failedToReceiveAd" (payload {"isInterstitial": bool}), "receivedAd", "screenPresented",
// "screenDismissed", "leaveApplication".
//
// Simulated: an interstitial load succeeds on the next pump (the package then holds a ready
// interstitial) unless "loadInterstitial" is answered false, which reports failedToReceiveAd for an
// interstitial instead. Showing the ready interstitial presents it on the next pump and dismisses it
// on the one after. A banner request or refresh is received on the next pump unless "showBanner"
// (or "refreshBanner") is answered false. Scripts: "isSupported" (true by default).
class AdMobPackage : public ServicePackage {
public:
    static inline const std::string SMART_BANNER = "SMART_BANNER";
    static inline const std::string CENTER = "CENTER";
    static inline const std::string BOTTOM = "BOTTOM";

    static AdMobPackage& instance();

    bool isSupported();
    void init(const std::string& bannerUnitId);
    PackageStatus loadInterstitial(const std::string& interstitialUnitId, bool showWhenLoaded);
    bool isInterstitialReady();
    PackageStatus showPendingInterstitial();
    void showBanner(const std::string& bannerType, const std::string& horizontal, const std::string& vertical);
    PackageStatus setBannerVisible(bool visible);
    void destroyBanner();
    void refreshBanner();

    // The simulated package's state.
    bool interstitialReady() const { return ready_; }
    bool bannerShown() const { return banner_; }
    bool bannerVisible() const { return bannerVisible_; }

    void resetForTesting() override;

private:
    AdMobPackage() : ServicePackage("adMob") {}
    void requestBanner(const std::string& op);

    bool ready_ = false;
    bool banner_ = false;
    bool bannerVisible_ = false;
};

} // namespace platform
