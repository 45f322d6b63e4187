#pragma once
#include "adapters/velnora/AdNetworkVelnoraData.hpp"
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "platform/display/Shape.hpp"
#include "platform/net/ImageDecoder.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZOLK_ItemCompleteEvent;

namespace adapters {

class AdNetworkVelnoraInterstitial;
class AdNetworkVelnoraBanner;

// The maker's own cross-promotion network: full-screen panels and banners drawn here from images
// fetched at run time. id1 is the address of the remote in-house ads list; the one parameter is the
// built-in list (its XML text). Supported everywhere and always ready.
//
// Each entry's image is fetched through the loader at its first show (decoded as an image only, and
// shrunk as it is decoded to the box it is shown in) and kept; a show whose image cannot be had
// reports "interstitialFailed" (a banner shows nothing). The remote list, requested once, replaces
// both lists when it arrives; one that fails or is not well-formed changes nothing. Image and click
// addresses are taken only as absolute http(s) addresses; any other is dropped (logged), so its
// entry cannot be fetched or opened.
//
// A picture is awaited only until its show is hidden (or replaced by another show): one that arrives
// later is dropped. The loader's copy of every finished fetch is freed once the entry has taken it.
// The pictures kept stay under HELD_SCREENS screens of pixels, the least recently shown given up
// first (an entry gives its picture up when a new list drops it); one on screen is never given up.
class AdNetworkVelnora : public ZOLK_AbstractAdNetwork {
public:
    static inline const std::string AD_NETWORK_ID = "Velnora";
    // The pixels of the pictures kept at once: this many screens' worth.
    static constexpr int HELD_SCREENS = 4;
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
    void dropPendingBanner() override { pendingBanner_ = -1; }

    // What is on screen (for the views and tests): the two containers and the views in them.
    const std::shared_ptr<platform::Sprite>& interstitialContainer() const { return interstitialContainer_; }
    const std::shared_ptr<platform::Sprite>& bannerContainer() const { return bannerContainer_; }
    const std::shared_ptr<AdNetworkVelnoraInterstitial>& interstitialView() const { return interstitialView_; }
    const std::shared_ptr<AdNetworkVelnoraBanner>& bannerView() const { return bannerView_; }
    const AdNetworkVelnoraDataPtr& currentInterstitial() const { return currentInterstitial_; }
    const AdNetworkVelnoraDataPtr& currentBanner() const { return currentBanner_; }

private:
    enum class Kind { Interstitial, Banner };

    // Starts the image fetch of an entry, to be decoded into `fit`; it becomes the awaited one.
    void fetchImage(const AdNetworkVelnoraDataPtr& entry, Kind kind, platform::ImageFit fit);
    // A finished fetch of this network of that kind: its content when it is the awaited one (the
    // wait ends then), else null; `awaited` says which. The loader's item is emptied either way.
    platform::DisplayObjectPtr collect(const ZOLK_ItemCompleteEvent& event, Kind kind, bool* awaited);
    void onInterstitialImage(const ZOLK_ItemCompleteEvent& event);
    void onBannerImage(const ZOLK_ItemCompleteEvent& event);
    // The entry takes the picture and becomes the most recently shown; older ones go past the budget.
    void keepPicture(const AdNetworkVelnoraDataPtr& entry, platform::DisplayObjectPtr picture);
    void shownNow(const AdNetworkVelnoraDataPtr& entry);
    void trimPictures();
    // Entries no list holds any more give their pictures up, unless they are on screen.
    void dropUnlisted();
    bool onScreen(const AdNetworkVelnoraDataPtr& entry) const;
    void dropPicture(const AdNetworkVelnoraDataPtr& entry);
    void onRemoteList(const ZOLK_ItemCompleteEvent& event);
    void putUpInterstitial();
    void putUpBanner();
    // The view goes, nothing more (the hides also end the wait for a picture).
    void takeDownInterstitial();
    void takeDownBanner();
    void takeDown(const std::shared_ptr<platform::Sprite>& container);
    void stopListening();

    int remoteItem_ = -1;
    bool listeningRemote_ = false;
    bool listeningImages_ = false;
    // The fetches started and not finished, and the one each kind awaits (-1: none).
    std::map<int, Kind> fetches_;
    int pendingInterstitial_ = -1;
    int pendingBanner_ = -1;
    // The entries that hold a picture, the least recently shown first.
    std::vector<std::weak_ptr<AdNetworkVelnoraData>> held_;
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

} // namespace adapters
