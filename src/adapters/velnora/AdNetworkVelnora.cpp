/*
 * Shows in-house ads, interstitials and banners, taken in turn from XML lists. The built-in list
 * is applied first, and a list fetched from an address replaces it if it arrives and parses. A
 * show picks the next entry and either puts up its kept picture or fetches it through the shared
 * loader, whose completion event leads through collect and keepPicture to the same put-up step.
 * The pending ids tell whether an arriving picture is still wanted. held_ orders the kept pictures
 * by their last show, so that trimPictures can drop the oldest when they outgrow the budget.
 */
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
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/system/Links.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <algorithm>
#include <cmath>

namespace adapters {

namespace {

void logStep(const std::string& text) { ZOLK_Console::log(text, "", ZOLK_ConsoleMessageTypes::LOG); }

// Counts four bytes a pixel, so 1024 by 768 weighs 3145728 bytes. The first factor is widened so
// that the product is computed in 64 bits. Anything that is not a bitmap with data weighs 0 and
// does not count against the budget.
std::int64_t pictureBytes(const platform::DisplayObjectPtr& picture) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(picture);
    if (!bitmap || !bitmap->bitmapData()) return 0;
    return std::int64_t(bitmap->bitmapData()->width()) * bitmap->bitmapData()->height() * 4;
}

// Compares by address, not content: an entry parsed again from the same XML is a different entry
// and brings no picture with it.
bool listed(const AdNetworkVelnora::Entries& entries, const AdNetworkVelnoraData* entry) {
    return std::any_of(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; });
}

// An image or click address of a list: kept only when it is an absolute http(s) address. Blank
// stays blank (no address); anything else is dropped with a warning that does not repeat it.
std::string checkedAddress(const std::string& address, int* refused) {
    if (!ZOLK_StringTools::validateString(address) || platform::Links::isOpenable(address)) return address;
    ++*refused;
    return "";
}

// Interstitials carry two colours and banners two anchors; the other attributes are shared. An
// entry whose image address was refused still joins the list with a blank one, so it takes its
// turn and the show methods must handle it.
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

// The image listeners are added by init, so they are removed only if it ran. The owner addresses
// must be the ones used when adding, because they identify each listener.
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
    // Weak, so the loader's listeners do not keep the network alive.
    std::weak_ptr<ZOLK_AbstractAdNetwork> weak = weak_from_this();
    listeningImages_ = true;
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &interstitials_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onInterstitialImage(e);
    });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &banners_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onBannerImage(e);
    });
    logStep("VelnoraAds Support");
    // The built-in list goes first so that there is something to show while the remote one loads,
    // and it stays in force if that one fails. In the other order, a remote list applied during
    // the call would be overwritten.
    loadInHouseAdsListFromXML(paramText(0));
    loadXMLInHouseAdsFromURL(_id1);
    ZOLK_Ganalytics::getInstance()->adNetworkSupport(AD_NETWORK_ID);
}

// ---- lists ----

std::optional<AdNetworkVelnora::Lists> AdNetworkVelnora::parseInHouseAdsList(const std::string& document,
                                                                             std::string* error) {
    // There are three outcomes: nullopt with an error when the XML is malformed, lists with an
    // error text when addresses were dropped, and lists with the text untouched when nothing was
    // refused. A caller therefore has to test the result, not the text.
    auto doc = platform::XmlDocument::parse(document);
    if (!doc.ok()) {
        if (error) *error = doc.error();
        return std::nullopt;
    }
    int refused = 0;
    Lists lists;
    // A section named twice: the first counts.
    lists.interstitials = readSection(doc.root().child("interstitials"), true, &refused);
    // refused runs on from the first section, so the message gives one total for both.
    lists.banners = readSection(doc.root().child("banners"), false, &refused);
    if (refused > 0 && error)
        *error = std::to_string(refused) + " address(es) that are not absolute http(s) addresses were dropped";
    return lists;
}

// Both lists are parsed before either is replaced, so a malformed document changes nothing.
// Dropped addresses only cause a warning, and the lists are still applied.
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
    // -1 means that nothing was requested. The id is kept after the fetch ends, so there is one
    // remote request for each init, whether it succeeds or fails.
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
    // Added before loadResources, since an item may report completion inside that call.
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &remoteItem_, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto self = std::static_pointer_cast<AdNetworkVelnora>(weak.lock())) self->onRemoteList(e);
    });
    loader->loadResources({remoteItem_});
}

void AdNetworkVelnora::onRemoteList(const ZOLK_ItemCompleteEvent& event) {
    // The loader announces its items to each listener, so other ids are passed over here.
    if (!listeningRemote_ || event.id() != remoteItem_) return;
    auto loader = ZOLK_Loader::getInstance();
    const int status = loader->getStatusById(remoteItem_);
    if (status == ZOLK_ItemStatusTypes::COMPLETE) {
        // Stops before the text is applied, so that a repeated event for this item cannot apply
        // the list twice.
        stopListening();
        if (auto text = loader->getTextById(remoteItem_)) loadInHouseAdsListFromXML(*text);
    } else if (status == ZOLK_ItemStatusTypes::ERROR) {
        // Never applied and not asked again: the lists in force stay for the run.
        stopListening();
    }
}

// May be called repeatedly: the flag makes the second call do nothing, which lets the destructor
// call it whatever state the fetch is in.
void AdNetworkVelnora::stopListening() {
    if (!listeningRemote_) return;
    listeningRemote_ = false;
    ZOLK_Loader::getInstance()->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &remoteItem_);
}

// nullopt leaves the current list alone, while an empty list replaces it and makes later shows
// fail. The turn starts again at the first entry, and pictures of entries that are no longer
// listed are released unless they are on screen.
void AdNetworkVelnora::setListInterstitialGames(const std::optional<Entries>& entries) {
    if (!entries) return;
    interstitials_ = *entries;
    indexInterstitial_ = 0;
    dropUnlisted();
}

void AdNetworkVelnora::setListBannerGames(const std::optional<Entries>& entries) {
    if (!entries) return;
    banners_ = *entries;
    indexBanner_ = 0;
    dropUnlisted();
}

// Starts one fetch and makes it the awaited one of its kind. An earlier fetch of that kind is not
// cancelled; collect discards its picture when it comes.
void AdNetworkVelnora::fetchImage(const AdNetworkVelnoraDataPtr& entry, Kind kind, platform::ImageFit fit) {
    auto loader = ZOLK_Loader::getInstance();
    auto item = std::make_shared<ZOLK_ItemLoader>(entry->urlImage());
    item->fitWithin(fit.maxWidth, fit.maxHeight);
    const int id = loader->addItem(item);
    // Only the latest fetch of an entry counts. Awaited before it starts: a refused address reports
    // inside loadResources.
    entry->idUrlLoader(id);
    // Records the kind so that collect can tell this network's items from the loader's others, and
    // interstitials from banners.
    fetches_[id] = kind;
    (kind == Kind::Interstitial ? pendingInterstitial_ : pendingBanner_) = id;
    loader->loadResources({id});
}

// Sorts out a finished item. If 7 was fetched and then 8, the pending id is 8: item 7 is cleared
// from the loader and returns null with awaited false, while item 8 returns its picture with
// awaited true. Null with awaited true means that the wanted picture failed, which callers must
// tell apart from a stale one.
platform::DisplayObjectPtr AdNetworkVelnora::collect(const ZOLK_ItemCompleteEvent& event, Kind kind, bool* awaited) {
    *awaited = false;
    auto found = fetches_.find(event.id());
    // Both image listeners hear of each item, so the one for the other kind must leave the record
    // in place.
    if (found == fetches_.end() || found->second != kind) return nullptr;
    fetches_.erase(found);
    auto loader = ZOLK_Loader::getInstance();
    // Taken before the item is cleared below; the local pointer keeps the picture alive.
    auto content = loader->getLoaderContentById(event.id());
    // What the entry takes it holds itself; the item keeps nothing.
    loader->deleteItemContentByVector({event.id()});
    int& pending = kind == Kind::Interstitial ? pendingInterstitial_ : pendingBanner_;
    if (event.id() != pending) return nullptr;
    pending = -1;
    *awaited = true;
    return event.status() == ZOLK_ItemStatusTypes::COMPLETE ? content : nullptr;
}

// ---- pictures kept ----

bool AdNetworkVelnora::onScreen(const AdNetworkVelnoraDataPtr& entry) const {
    // An entry becomes current when its show starts, perhaps before its picture is there. The view
    // is asked for as well, since it is null while nothing of that kind is up.
    return (entry == currentInterstitial_ && interstitialView_) || (entry == currentBanner_ && bannerView_);
}

// Releases the picture but not the entry, which fetches again if it is shown later. Expired
// records are swept out on the way.
void AdNetworkVelnora::dropPicture(const AdNetworkVelnoraDataPtr& entry) {
    entry->displayObject(nullptr);
    std::erase_if(held_, [&](const auto& weak) { return weak.expired() || weak.lock() == entry; });
}

// Moves the entry to the end of held_, the place of the latest show: a, b, c becomes b, c, a after
// a is shown. Removing it first keeps one record for each entry, so its picture is not weighed
// twice.
void AdNetworkVelnora::shownNow(const AdNetworkVelnoraDataPtr& entry) {
    std::erase_if(held_, [&](const auto& weak) { return weak.expired() || weak.lock() == entry; });
    held_.push_back(entry);
}

// The entry must be moved to the end before trimming, because trimPictures spares the last one.
void AdNetworkVelnora::keepPicture(const AdNetworkVelnoraDataPtr& entry, platform::DisplayObjectPtr picture) {
    entry->displayObject(std::move(picture));
    shownNow(entry);
    trimPictures();
}

// Releases pictures from the oldest show onwards until the rest fit. With a budget of 10 and
// weights 4, 5 and 6 the total is 15: the first goes and leaves 11, the second goes and leaves 6.
// Pictures on screen are skipped, so the total may stay above the budget.
void AdNetworkVelnora::trimPictures() {
    auto screen = ZOLK_ScreenDevice::getInstance();
    // The budget follows the screen: at 1080 by 1920 one screen is 8294400 bytes, multiplied by
    // HELD_SCREENS.
    const std::int64_t budget = std::int64_t(HELD_SCREENS) * screen->width() * screen->height() * 4;
    std::int64_t bytes = 0;
    for (const auto& weak : held_)
        if (auto entry = weak.lock()) bytes += pictureBytes(entry->displayObject());
    // The newest stays whatever it weighs: it is about to be shown.
    for (std::size_t k = 0; bytes > budget && k + 1 < held_.size();) {
        auto entry = held_[k].lock();
        // k moves on only past an entry that is on screen; after an erase the next record has
        // already slid into place k.
        if (entry && onScreen(entry)) {
            ++k;
            continue;
        }
        if (entry) {
            // Weighed before the picture is released, because afterwards it would count as 0.
            bytes -= pictureBytes(entry->displayObject());
            entry->displayObject(nullptr);
        }
        held_.erase(held_.begin() + std::ptrdiff_t(k));
    }
}

void AdNetworkVelnora::dropUnlisted() {
    // Walks a copy, since dropPicture erases from held_ and would invalidate the iteration.
    for (const auto& weak : std::vector(held_)) {
        auto entry = weak.lock();
        if (entry && !onScreen(entry) && !listed(interstitials_, entry.get()) && !listed(banners_, entry.get()))
            dropPicture(entry);
    }
    std::erase_if(held_, [](const auto& weak) { return weak.expired(); });
}

// ---- interstitial ----

void AdNetworkVelnora::showInterstitialAd(InterstitialCallback callback) {
    // The base class gets the callback before anything below can report a result.
    ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    if (interstitials_.empty()) {
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    if (indexInterstitial_ >= int(interstitials_.size())) indexInterstitial_ = 0;
    auto entry = interstitials_[std::size_t(indexInterstitial_)];
    // The turn moves on before the outcome is known, so an entry that fails does not block the
    // next show. Three entries come up as 0, 1, 2, 0.
    if (++indexInterstitial_ >= int(interstitials_.size())) indexInterstitial_ = 0;
    // Set before the fetch starts, because onInterstitialImage takes the entry from here and may
    // run inside it.
    currentInterstitial_ = entry;
    _typeAdRequest = TYPE_AD_INTERSTITIAL;
    if (entry->displayObject()) {
        putUpInterstitial();
        return;
    }
    // A blank address may come from the list or from one that was refused while parsing; either
    // way there is nothing to fetch.
    if (!ZOLK_StringTools::validateString(entry->urlImage())) {
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "load interstitial:" + entry->idGame());
    analytics->loadInterstitial(AD_NETWORK_ID);
    fetchImage(entry, Kind::Interstitial, AdNetworkVelnoraInterstitial::pictureFit());
}

void AdNetworkVelnora::onInterstitialImage(const ZOLK_ItemCompleteEvent& event) {
    bool awaited = false;
    auto content = collect(event, Kind::Interstitial, &awaited);
    auto entry = currentInterstitial_;
    // A stale or foreign item ends here without a report, since the show it belonged to has been
    // replaced or hidden.
    if (!awaited || !entry) return;
    if (content) {
        // The view is given the entry and not the picture, so the entry must hold it first.
        keepPicture(entry, content);
        putUpInterstitial();
    } else {
        // Without an image the entry fetches again at its next show.
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
    }
}

// Reached from a show with a kept picture and from a picture that has just arrived;
// currentInterstitial_ must be set.
void AdNetworkVelnora::putUpInterstitial() {
    auto entry = currentInterstitial_;
    // A picture still awaited is superseded by this one; a panel shown before goes.
    pendingInterstitial_ = -1;
    // Not hideInterstitialAd: that one also calls dropUnlisted, which would release this entry's
    // picture just before it is shown if a new list had dropped the entry meanwhile.
    takeDownInterstitial();
    ZOLK_Stage::getInstance()->addElement(interstitialContainer_, ZOLK_StageLayerTypes::SYSTEM, true);
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "success interstitial:" + entry->idGame());
    analytics->successInterstitial(AD_NETWORK_ID);
    ZOLK_MofilerManager::getInstance()->injectValue("showInterstitial", AD_NETWORK_ID);
    interstitialView_ = ZOLK_Create<AdNetworkVelnoraInterstitial>(
        std::static_pointer_cast<AdNetworkVelnora>(shared_from_this()), entry);
    interstitialContainer_->addChild(interstitialView_);
    // Needed for a kept picture, which did not pass through keepPicture in this show.
    shownNow(entry);
    // Comes last, so that whatever the report sets off finds the view in place.
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
}

void AdNetworkVelnora::takeDown(const std::shared_ptr<platform::Sprite>& container) {
    if (!container) return;
    // A container without a parent is not on the stage, so only its children are cleaned.
    if (container->parent()) ZOLK_Stage::getInstance()->removeElement(container, ZOLK_StageLayerTypes::SYSTEM);
    ZOLK_SpriteTools::cleanChildsClip(container);
}

void AdNetworkVelnora::takeDownInterstitial() {
    // The member is cleared before the view is destroyed, so a call that comes back in during
    // destroy finds no view and does not destroy it twice.
    ZOLK_AbstractAdNetwork::hideInterstitialAd();
    // Held while it goes: the close button's own handler lands here.
    if (auto view = std::exchange(interstitialView_, nullptr)) view->destroy();
    takeDown(interstitialContainer_);
}

void AdNetworkVelnora::hideInterstitialAd() {
    // A picture still on its way is not waited for any more.
    pendingInterstitial_ = -1;
    takeDownInterstitial();
    // Comes after the view is gone: an entry that was delisted while on screen no longer counts as
    // shown, and its picture can be released now.
    dropUnlisted();
}

// Only reports the closing; it takes nothing off the stage itself.
void AdNetworkVelnora::closeInterstitial() { reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_CLOSED); }

// ---- banner ----

void AdNetworkVelnora::showAd() {
    ZOLK_AbstractAdNetwork::showAd();
    // Banners report no failure to the caller: an empty list, a blank address or a failed image
    // just leaves no new banner.
    if (banners_.empty()) return;
    if (indexBanner_ >= int(banners_.size())) indexBanner_ = 0;
    auto entry = banners_[std::size_t(indexBanner_)];
    if (++indexBanner_ >= int(banners_.size())) indexBanner_ = 0;
    currentBanner_ = entry;
    _typeAdRequest = TYPE_AD_BANNER;
    if (entry->displayObject()) {
        // A kept picture needs no fetch, so no load event is tracked for it.
        putUpBanner();
        return;
    }
    if (!ZOLK_StringTools::validateString(entry->urlImage())) return;
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "load banner:" + entry->idGame());
    analytics->loadBanner(AD_NETWORK_ID);
    const auto area = AdNetworkVelnoraBanner::area();
    // Rounded up to whole pixels, so an area 320.4 wide allows a picture of 321 rather than
    // cutting the limit below the area.
    fetchImage(entry, Kind::Banner, {int(std::ceil(area.width)), int(std::ceil(area.height))});
}

void AdNetworkVelnora::onBannerImage(const ZOLK_ItemCompleteEvent& event) {
    bool awaited = false;
    auto content = collect(event, Kind::Banner, &awaited);
    auto entry = currentBanner_;
    // After a failed fetch the entry has no picture, so it fetches again when its turn comes
    // round.
    if (!awaited || !entry || !content) return;
    keepPicture(entry, content);
    putUpBanner();
}

void AdNetworkVelnora::putUpBanner() {
    auto entry = currentBanner_;
    // A picture still awaited is superseded by this one; a banner shown before goes.
    pendingBanner_ = -1;
    // The old banner goes before the checks below, so when one of them stops the method no banner
    // is left up.
    takeDownBanner();
    ZOLK_SpriteTools::cleanChildsClip(bannerContainer_);
    // An image that arrives while banners are not allowed stays with its entry for a later show; so
    // does one that finds a strip without room.
    if (!ZOLK_AdNetworksManager::getInstance()->canShowBanner()) return;
    if (const auto area = AdNetworkVelnoraBanner::area(); area.width < 1 || area.height < 1) return;
    ZOLK_Stage::getInstance()->addElement(bannerContainer_, ZOLK_StageLayerTypes::SYSTEM, true);
    ZOLK_MofilerManager::getInstance()->injectValue("showBanner", AD_NETWORK_ID);
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AD_NETWORK_ID, "success banner:" + entry->idGame());
    analytics->successBanner(AD_NETWORK_ID);
    bannerView_ = ZOLK_Create<AdNetworkVelnoraBanner>(std::static_pointer_cast<AdNetworkVelnora>(shared_from_this()),
                                                      entry);
    bannerContainer_->addChild(bannerView_);
    shownNow(entry);
}

void AdNetworkVelnora::takeDownBanner() {
    ZOLK_AbstractAdNetwork::hideAd();
    if (auto view = std::exchange(bannerView_, nullptr)) view->destroy();
    takeDown(bannerContainer_);
}

// Clearing the pending id makes collect discard a picture that arrives later, so a hidden banner
// does not reappear.
void AdNetworkVelnora::hideAd() {
    // A picture still on its way is not waited for any more.
    pendingBanner_ = -1;
    takeDownBanner();
    dropUnlisted();
}

// Same as hiding: the lists and the pictures of listed entries are kept, and showAd can bring up a
// banner again.
void AdNetworkVelnora::removeAd() { hideAd(); }

} // namespace adapters
