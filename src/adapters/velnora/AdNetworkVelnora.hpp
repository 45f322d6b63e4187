#pragma once
#include "adapters/velnora/AdNetworkVelnoraData.hpp"
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "platform/display/Shape.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdNetworkVelnoraInterstitial;
class AdNetworkVelnoraBanner;
class ZOLK_ItemCompleteEvent;

// The maker's own cross-promotion network: full-screen panels and banners drawn here from images
// fetched at run time. id1 is the address of the remote in-house ads list; the one parameter is the
// built-in list (its XML text). Supported everywhere and always ready.
//
// Each entry's image is fetched through the loader at its first show (decoded as an image only) and
// kept; a show whose image cannot be had reports "interstitialFailed" (a banner shows nothing). The
// remote list, requested once, replaces both lists when it arrives; one that fails or is not
// well-formed changes nothing. Image and click addresses are taken only as absolute http(s)
// addresses; any other is dropped (logged), so its entry cannot be fetched or opened.
class AdNetworkVelnora : public ZOLK_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "Velnora";
    using Entries = std::vector<AdNetworkVelnoraDataPtr>;
    struct Lists {
        Entries interstitials;
        Entries banners;
    };

    using ZOLK_AbstractAdNetwork::ZOLK_AbstractAdNetwork;
    ~AdNetworkVelnora() override;

    void init() override;

    // Reads an in-house ads list; none (with the reason in `error`) when it is not well-formed XML.
    static std::optional<Lists> parseInHouseAdsList(const std::string& document, std::string* error = nullptr);
    // Applies an in-house ads list at once; false (logged) and nothing changed when it is not well-formed.
    bool loadInHouseAdsListFromXML(const std::string& document);
    void loadXMLInHouseAdsFromURL(const std::string& address);
    void setListInterstitialGames(const std::optional<Entries>& entries);
    void setListBannerGames(const std::optional<Entries>& entries);
    const Entries& listInterstitialGames() const { return interstitials_; }
    const Entries& listBannerGames() const { return banners_; }

    void showInterstitialAd(InterstitialCallback callback) override;
    void hideInterstitialAd() override;
    void closeInterstitial();
    void showAd() override;
    void hideAd() override;
    void removeAd() override;

    // What is on screen (for the views and tests): the two containers and the views in them.
    const std::shared_ptr<platform::Sprite>& interstitialContainer() const { return interstitialContainer_; }
    const std::shared_ptr<platform::Sprite>& bannerContainer() const { return bannerContainer_; }
    const std::shared_ptr<AdNetworkVelnoraInterstitial>& interstitialView() const { return interstitialView_; }
    const std::shared_ptr<AdNetworkVelnoraBanner>& bannerView() const { return bannerView_; }
    const AdNetworkVelnoraDataPtr& currentInterstitial() const { return currentInterstitial_; }
    const AdNetworkVelnoraDataPtr& currentBanner() const { return currentBanner_; }

private:
    // Starts the image fetch of an entry.
    void fetchImage(const AdNetworkVelnoraDataPtr& entry);
    void onInterstitialImage(const ZOLK_ItemCompleteEvent& event);
    void onBannerImage(const ZOLK_ItemCompleteEvent& event);
    void onRemoteList(const ZOLK_ItemCompleteEvent& event);
    void putUpInterstitial();
    void putUpBanner();
    void takeDown(const std::shared_ptr<platform::Sprite>& container);
    void stopListening();

    int remoteItem_ = -1;
    bool listeningRemote_ = false;
    bool listeningImages_ = false;
    Entries interstitials_;
    int indexInterstitial_ = 0;
    Entries banners_;
    int indexBanner_ = 0;
    AdNetworkVelnoraDataPtr currentInterstitial_;
    AdNetworkVelnoraDataPtr currentBanner_;
    std::shared_ptr<platform::Sprite> interstitialContainer_;
    std::shared_ptr<platform::Sprite> bannerContainer_;
    std::shared_ptr<AdNetworkVelnoraInterstitial> interstitialView_;
    std::shared_ptr<AdNetworkVelnoraBanner> bannerView_;
};
