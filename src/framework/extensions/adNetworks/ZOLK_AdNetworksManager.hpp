#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "platform/display/Geometry.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZOLK_ItemCompleteEvent;

// The one way to the ad networks: the registry, the three rotations of network ids (banners,
// interstitials, incentivized) with one index each, the three interstitial frequencies and the
// banner permission. The rotations and frequencies come from the ad-network list, an XML document
// given built in and fetched once per run from a remote address; a remote list replaces what is in
// force when it arrives, and one that fails or is not well-formed changes nothing.
//
// The banner walk puts up the next banner of the rotation and, when a network reports a failed
// banner, goes on with the following entries until as many as the rotation holds have been tried.
// Hiding or removing the banner, and so every switch to another network, makes every network drop
// the banner it still waits for, so that a late one never goes up. The screen that allows banners
// gives them a strip to fit in.
// The interstitial walk of its own, the preload and incentivized walks and the banner tween belong
// to the manager's interface without a caller in the game; the game's interstitial gate uses the
// rotation and its index directly.
class ZOLK_AdNetworksManager : public ICommonBehaviour, public std::enable_shared_from_this<ZOLK_AdNetworksManager> {
    class SingletonEnforcer;

public:
    using Rotation = std::vector<int>;

    // Only getInstance holds a token; without one the manager is built all the same, with a complaint.
    explicit ZOLK_AdNetworksManager(const SingletonEnforcer* token);
    ~ZOLK_AdNetworksManager() override;
    // Built on first use; it joins the frame loop then.
    static std::shared_ptr<ZOLK_AdNetworksManager> getInstance();

    // Registry: null and a second network with an id already present are ignored.
    void addAdNetwork(const ZOLK_AdNetworkPtr& network);
    ZOLK_AdNetworkPtr getAdNetwork(int id) const;
    bool containAdNetwork(int id) const;

    // Applies an ad-network list at once. A text that is not well-formed XML (or too large) is
    // logged and changes nothing; false then.
    bool loadAdNetwokListFromXML(const std::string& document);
    // Requests the remote list, once per run; it is applied when it arrives.
    void loadXMLAdNetworkFromURL(const std::string& address);
    void setListBannersId(const std::optional<Rotation>& ids);
    void setListInterstitialsId(const std::optional<Rotation>& ids);
    void setListIncentivizedId(const std::optional<Rotation>& ids);
    const Rotation& listBannersId() const { return banners_; }
    const Rotation& listInterstitialsId() const { return interstitials_; }
    const Rotation& listIncentivizedId() const { return incentivized_; }
    int indexBanner() const { return indexBanner_; }
    int indexInterstitial() const { return indexInterstitial_; }
    int indexIncentivized() const { return indexIncentivized_; }

    int frequentShowInterstitial() const { return frequent_[0]; }
    void frequentShowInterstitial(int value) { frequent_[0] = value; }
    int frequentShowInterstitial2() const { return frequent_[1]; }
    void frequentShowInterstitial2(int value) { frequent_[1] = value; }
    int frequentShowInterstitial3() const { return frequent_[2]; }
    void frequentShowInterstitial3(int value) { frequent_[2] = value; }

    // Banners.
    bool canShowBanner() const { return canShowBanner_; }
    void canShowBanner(bool value) { canShowBanner_ = value; }
    void showNextBanner();
    void showNextBannerOnBannerFail();
    void showBannerByIdNetwork(int id);
    void hideActualBanner();
    void destroyActualBanner();
    void removeBannerByIdNetwork(int id);
    bool visibleBanner() const { return visibleBanner_; }
    int bannerTryCount() const { return bannerTries_; }
    // Where a banner may stand, in stage coordinates; none (the default) leaves it the whole screen.
    const std::optional<platform::Rect>& bannerStrip() const { return bannerStrip_; }
    void bannerStrip(std::optional<platform::Rect> strip) { bannerStrip_ = strip; }

    // Interstitials as the gate uses them.
    int getCurrentInterstitialAdNetwork();
    void incrementIndexInterstitial();
    void resetIndexInterstitial() { indexInterstitial_ = 0; }
    void showNextInterstitialOnFail();

    // The manager's own interstitial walk and its helpers.
    void showNextInterstitial(ZOLK_AbstractAdNetwork::InterstitialCallback callback = nullptr);
    void showInterstitialByIdNetwork(int id);
    void hideInterstitial();
    bool isInterstitialReady() const;
    void preloadNextInterstitial();
    void preloadInterstitialByIdNetwork(int id);
    bool isNextInterstitialNothingToShow() const;
    void moveIndexToRealAdNetwork();
    bool visibleInterstitial() const { return visibleInterstitial_; }
    int interstitialTryCount() const { return interstitialTries_; }

    // Incentivized.
    ZOLK_AdNetworkPtr getNextIncentivizedAdNetwork();
    void incrementIndexIncentivized();
    void showIncentivizedByIdNetwork(int id, ZOLK_AbstractAdNetwork::RewardedCallback callback,
                                     const nlohmann::json& data);

    // Banner position and its tween.
    void setX(int value);
    void setY(int value);
    int getX() const { return x_; }
    int getY() const { return y_; }
    void tweenTo(int x, int y);
    bool inTweening() const { return inTweening_; }
    void inTweening(bool value) { inTweening_ = value; }

    // One step of the tween.
    void update() override;
    // Leaves the frame loop.
    void destroy() override;

private:
    static void advance(int& index, const Rotation& rotation);
    static bool usableForInterstitial(const ZOLK_AdNetworkPtr& network);
    void bannerWalk(int startCount);
    void dropPendingBanners();
    void interstitialWalk(int startCount);
    void reportWalk(const std::string& result);
    void onRemoteList(const ZOLK_ItemCompleteEvent& event);
    void stopListening();

    std::vector<ZOLK_AdNetworkPtr> networks_;
    Rotation incentivized_;
    int indexIncentivized_ = 0;
    Rotation interstitials_;
    int indexInterstitial_ = 0;
    ZOLK_AdNetworkPtr currentInterstitial_;
    bool visibleInterstitial_ = false;
    bool preloading_ = false;
    Rotation banners_;
    int indexBanner_ = 0;
    ZOLK_AdNetworkPtr currentBanner_;
    bool visibleBanner_ = false;
    int x_ = 0;
    int y_ = 0;
    bool inTweening_ = false;
    int targetX_ = 0;
    int targetY_ = 0;
    double runningX_ = 0;
    double runningY_ = 0;
    bool canShowBanner_ = false;
    std::optional<platform::Rect> bannerStrip_;
    int bannerTries_ = 0;
    int interstitialTries_ = 0;
    int remoteItem_ = -1;
    bool listening_ = false;
    ZOLK_AbstractAdNetwork::InterstitialCallback walkCallback_;
    int frequent_[3] = {1, 1, 1};
};
