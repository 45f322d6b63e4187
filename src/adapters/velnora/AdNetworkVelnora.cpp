#include "adapters/velnora/AdNetworkVelnora.hpp"

#include "adapters/velnora/AdNetworkVelnoraBanner.hpp"
#include "adapters/velnora/AdNetworkVelnoraInterstitial.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/sprite/ZOLK_SpriteTools.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdListNumbers.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/system/Links.hpp"
#include "platform/xml/XmlDocument.hpp"

namespace {

void logStep(const std::string& text) { ZOLK_Console::log(text, "", ZOLK_ConsoleMessageTypes::LOG); }

// An image or click address of a list: kept only when it is an absolute http(s) address. Blank
// stays blank (no address); anything else is dropped with a warning that does not repeat it.
std::string checkedAddress(const std::string& address, int* refused) {
    if (!ZOLK_StringTools::validateString(address) || platform::Links::isOpenable(address)) return address;
    ++*refused;
    return "";
}

AdNetworkVelnora::Entries readSection(const platform::XmlNode& section, bool interstitials, int* refused) {
    AdNetworkVelnora::Entries entries;
    for (const auto& game : section.children("game")) {
        auto entry = std::make_shared<AdNetworkVelnoraData>(game.attribute("idGame"),
                                                            checkedAddress(game.attribute("urlImage"), refused),
                                                            checkedAddress(game.attribute("urlClick"), refused));
        if (interstitials) {
            entry->colorLine(std::uint32_t(ZOLK_AdListNumbers::parse(game.attribute("colorLine"))));
            entry->colorBg(std::uint32_t(ZOLK_AdListNumbers::parse(game.attribute("colorBg"))));
        } else {
            entry->anchorX(game.attribute("anchorX"));
            entry->anchorY(game.attribute("anchorY"));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

AdNetworkVelnora::~AdNetworkVelnora() {
    stopListening();
    if (listeningImages_) {
        auto loader = ZOLK_Loader::getInstance();
        loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &interstitials_);
        loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &banners_);
    }
}

void AdNetworkVelnora::init() {
    remoteItem_ = -1;
    _isSupported = true;
    interstitialContainer_ = std::make_shared<platform::Sprite>();
    bannerContainer_ = std::make_shared<platform::Sprite>();
    // Listener owners: one address per listener of this network.
    auto loader = ZOLK_Loader::getInstance();
    std::weak_ptr<ZOLK_AbstractAdNetwork> weak = weak_from_this();
    listeningImages_ = true;
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &interstitials_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onInterstitialImage(e);
    });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &banners_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onBannerImage(e);
    });
    logStep("VelnoraAds Support");
    loadInHouseAdsListFromXML(paramText(0));
    loadXMLInHouseAdsFromURL(_id1);
    ZOLK_Ganalytics::getInstance()->adNetworkSupport(AD_NETWORK_ID);
}

// ---- lists ----

std::optional<AdNetworkVelnora::Lists> AdNetworkVelnora::parseInHouseAdsList(const std::string& document,
                                                                             std::string* error) {
    auto doc = platform::XmlDocument::parse(document);
    if (!doc.ok()) {
        if (error) *error = doc.error();
        return std::nullopt;
    }
    int refused = 0;
    Lists lists;
    // A section named twice: the first counts.
    lists.interstitials = readSection(doc.root().child("interstitials"), true, &refused);
    lists.banners = readSection(doc.root().child("banners"), false, &refused);
    if (refused > 0 && error)
        *error = std::to_string(refused) + " address(es) that are not absolute http(s) addresses were dropped";
    return lists;
}

bool AdNetworkVelnora::loadInHouseAdsListFromXML(const std::string& document) {
    std::string error;
    auto lists = parseInHouseAdsList(document, &error);
    if (!lists) {
        ZOLK_Console::log("AdNetworkVelnora::loadInHouseAdsListFromXML",
                          "The in-house ads list is not well-formed, the lists in force stay: " + error,
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    if (!error.empty())
        ZOLK_Console::log("AdNetworkVelnora::loadInHouseAdsListFromXML", error, ZOLK_ConsoleMessageTypes::WARNING);
    setListInterstitialGames(lists->interstitials);
    setListBannerGames(lists->banners);
    return true;
}

void AdNetworkVelnora::loadXMLInHouseAdsFromURL(const std::string& address) {
    if (remoteItem_ != -1) return;
    // No address is asked for: there is nothing to fetch and nothing has failed.
    if (!ZOLK_StringTools::validateString(address)) {
        ZOLK_Console::log("AdNetworkVelnora::loadXMLInHouseAdsFromURL",
                          "No address for the in-house ads list; the built-in list is used");
        return;
    }
    auto loader = ZOLK_Loader::getInstance();
    remoteItem_ = loader->addItem(std::make_shared<ZOLK_TextLoader>(address));
    std::weak_ptr<ZOLK_AbstractAdNetwork> weak = weak_from_this();
    listeningRemote_ = true;
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &remoteItem_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onRemoteList(e);
    });
    loader->loadResources({remoteItem_});
}

void AdNetworkVelnora::onRemoteList(const ZOLK_ItemCompleteEvent& event) {
    if (!listeningRemote_ || event.id() != remoteItem_) return;
    auto loader = ZOLK_Loader::getInstance();
    const int status = loader->getStatusById(remoteItem_);
    if (status == ZOLK_ItemStatusTypes::COMPLETE) {
        stopListening();
        if (auto text = loader->getTextById(remoteItem_)) loadInHouseAdsListFromXML(*text);
    } else if (status == ZOLK_ItemStatusTypes::ERROR) {
        // Never applied and not asked again: the lists in force stay for the run.
        stopListening();
    }
}

void AdNetworkVelnora::stopListening() {
    if (!listeningRemote_) return;
    listeningRemote_ = false;
    ZOLK_Loader::getInstance()->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &remoteItem_);
}

void AdNetworkVelnora::setListInterstitialGames(const std::optional<Entries>& entries) {
    if (!entries) return;
    interstitials_ = *entries;
    indexInterstitial_ = 0;
}

void AdNetworkVelnora::setListBannerGames(const std::optional<Entries>& entries) {
    if (!entries) return;
    banners_ = *entries;
    indexBanner_ = 0;
}

void AdNetworkVelnora::fetchImage(const AdNetworkVelnoraDataPtr& entry) {
    auto loader = ZOLK_Loader::getInstance();
    // Only the latest fetch of an entry counts.
    entry->idUrlLoader(loader->addItem(std::make_shared<ZOLK_ItemLoader>(entry->urlImage())));
    loader->loadResources({entry->idUrlLoader()});
}

// ---- interstitial ----

void AdNetworkVelnora::showInterstitialAd(InterstitialCallback callback) {
    ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    if (interstitials_.empty()) {
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    if (indexInterstitial_ >= int(interstitials_.size())) indexInterstitial_ = 0;
    auto entry = interstitials_[std::size_t(indexInterstitial_)];
    if (++indexInterstitial_ >= int(interstitials_.size())) indexInterstitial_ = 0;
    currentInterstitial_ = entry;
    _typeAdRequest = TYPE_AD_INTERSTITIAL;
    if (entry->displayObject()) {
        putUpInterstitial();
        return;
    }
    if (!ZOLK_StringTools::validateString(entry->urlImage())) {
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "load interstitial:" + entry->idGame());
    analytics->loadInterstitial(AD_NETWORK_ID);
    fetchImage(entry);
}

void AdNetworkVelnora::onInterstitialImage(const ZOLK_ItemCompleteEvent& event) {
    auto entry = currentInterstitial_;
    if (!entry || event.id() != entry->idUrlLoader()) return;
    auto content = ZOLK_Loader::getInstance()->getLoaderContentById(event.id());
    if (event.status() == ZOLK_ItemStatusTypes::COMPLETE && content) {
        entry->displayObject(content);
        putUpInterstitial();
    } else {
        // Without an image the entry fetches again at its next show.
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
    }
}

void AdNetworkVelnora::putUpInterstitial() {
    auto entry = currentInterstitial_;
    hideInterstitialAd();
    ZOLK_Stage::getInstance()->addElement(interstitialContainer_, ZOLK_StageLayerTypes::SYSTEM, true);
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "success interstitial:" + entry->idGame());
    analytics->successInterstitial(AD_NETWORK_ID);
    ZOLK_MofilerManager::getInstance()->injectValue("showInterstitial", AD_NETWORK_ID);
    interstitialView_ = ZOLK_Create<AdNetworkVelnoraInterstitial>(
        std::static_pointer_cast<AdNetworkVelnora>(shared_from_this()), entry);
    interstitialContainer_->addChild(interstitialView_);
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
}

void AdNetworkVelnora::takeDown(const std::shared_ptr<platform::Sprite>& container) {
    if (!container) return;
    if (container->parent()) ZOLK_Stage::getInstance()->removeElement(container, ZOLK_StageLayerTypes::SYSTEM);
    ZOLK_SpriteTools::cleanChildsClip(container);
}

void AdNetworkVelnora::hideInterstitialAd() {
    ZOLK_AbstractAdNetwork::hideInterstitialAd();
    // Held while it goes: the close button's own handler lands here.
    if (auto view = std::exchange(interstitialView_, nullptr)) view->destroy();
    takeDown(interstitialContainer_);
}

void AdNetworkVelnora::closeInterstitial() { reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_CLOSED); }

// ---- banner ----

void AdNetworkVelnora::showAd() {
    ZOLK_AbstractAdNetwork::showAd();
    if (banners_.empty()) return;
    if (indexBanner_ >= int(banners_.size())) indexBanner_ = 0;
    auto entry = banners_[std::size_t(indexBanner_)];
    if (++indexBanner_ >= int(banners_.size())) indexBanner_ = 0;
    currentBanner_ = entry;
    _typeAdRequest = TYPE_AD_BANNER;
    if (entry->displayObject()) {
        putUpBanner();
        return;
    }
    if (!ZOLK_StringTools::validateString(entry->urlImage())) return;
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "load banner:" + entry->idGame());
    analytics->loadBanner(AD_NETWORK_ID);
    fetchImage(entry);
}

void AdNetworkVelnora::onBannerImage(const ZOLK_ItemCompleteEvent& event) {
    auto entry = currentBanner_;
    if (!entry || event.id() != entry->idUrlLoader()) return;
    auto content = ZOLK_Loader::getInstance()->getLoaderContentById(event.id());
    if (event.status() == ZOLK_ItemStatusTypes::COMPLETE && content) {
        entry->displayObject(content);
        putUpBanner();
    }
}

void AdNetworkVelnora::putUpBanner() {
    auto entry = currentBanner_;
    hideAd();
    ZOLK_SpriteTools::cleanChildsClip(bannerContainer_);
    // An image that arrives while banners are not allowed stays with its entry for a later show.
    if (!ZOLK_AdNetworksManager::getInstance()->canShowBanner()) return;
    ZOLK_Stage::getInstance()->addElement(bannerContainer_, ZOLK_StageLayerTypes::SYSTEM, true);
    ZOLK_MofilerManager::getInstance()->injectValue("showBanner", AD_NETWORK_ID);
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "success banner:" + entry->idGame());
    analytics->successBanner(AD_NETWORK_ID);
    bannerView_ = ZOLK_Create<AdNetworkVelnoraBanner>(std::static_pointer_cast<AdNetworkVelnora>(shared_from_this()),
                                                      entry);
    bannerContainer_->addChild(bannerView_);
}

void AdNetworkVelnora::hideAd() {
    ZOLK_AbstractAdNetwork::hideAd();
    if (auto view = std::exchange(bannerView_, nullptr)) view->destroy();
    takeDown(bannerContainer_);
}

void AdNetworkVelnora::removeAd() { hideAd(); }
