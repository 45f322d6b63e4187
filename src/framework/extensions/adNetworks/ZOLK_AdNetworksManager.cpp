/*
 * Chooses which ad network serves the next banner, interstitial or rewarded video. Networks are
 * registered by id, and three lists of ids set the turns, each with an index that moves on and
 * wraps at the end. A banner or interstitial walk looks for a network that can serve, records how
 * many tries it used and shows it; the on-fail calls resume from that count, so a turn cannot go
 * round for ever. Interstitial results return through one kept callback. While a tween runs, each
 * update eases the banner towards its target.
 */
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdListNumbers.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Defined here alone, so other code cannot make a token and has to go through getInstance.
class ZOLK_AdNetworksManager::SingletonEnforcer {};

namespace {

using namespace std::string_view_literals;

// The list texts each section accepts; "interstitials" takes every one.
bool acceptedInIncentivized(int id) {
    using T = ZOLK_AdNetworkTypes;
    return id == T::AD_COLONY || id == T::VELNORA || id == T::HEYZAP || id == T::CHARTBOOST || id == T::VUNGLE ||
           id == T::SUPERSONIC;
}

bool acceptedInBanners(int id) {
    using T = ZOLK_AdNetworkTypes;
    // NOTHING is accepted: it stays in the rotation as a turn that leaves the banner unchanged.
    return id == T::AD_MOB || id == T::AD_COLONY || id == T::IAD || id == T::VELNORA || id == T::QUILLFEN ||
           id == T::APP_LOVIN || id == T::UNIVERSAL || id == T::AERSERV || id == T::NOTHING;
}

// The accepted ids of a section's "adNetwork" entries in document order; empty when it is absent.
ZOLK_AdNetworksManager::Rotation readSection(const platform::XmlNode& section, bool (*accepted)(int)) {
    ZOLK_AdNetworksManager::Rotation ids;
    for (const auto& entry : section.children("adNetwork")) {
        if (!entry.hasAttribute("id")) continue;
        // Unknown texts and networks the section does not take are skipped. Repeats stay and give
        // a network more turns: in "banners", adMob, vungle, adMob becomes {0, 0}.
        auto id = ZOLK_AdNetworkTypes::fromListId(entry.attribute("id"));
        if (id && accepted(*id)) ids.push_back(*id);
    }
    return ids;
}

} // namespace

ZOLK_AdNetworksManager::ZOLK_AdNetworksManager(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_AdNetworksManager");
}

// The loader knows the listener by this object's address, so it has to forget it before the object
// goes.
ZOLK_AdNetworksManager::~ZOLK_AdNetworksManager() { stopListening(); }

std::shared_ptr<ZOLK_AdNetworksManager> ZOLK_AdNetworksManager::getInstance() {
    static const SingletonEnforcer token;
    // The second function receives the finished instance, because joining the frame loop takes a
    // shared pointer that the constructor does not have yet.
    return ZOLK_Singleton::instance<ZOLK_AdNetworksManager>(
        [] { return std::make_shared<ZOLK_AdNetworksManager>(&token); },
        [](const std::shared_ptr<ZOLK_AdNetworksManager>& made) { ZOLK_FrameLists::suscribeElement(made); });
}

// ---- registry ----

void ZOLK_AdNetworksManager::addAdNetwork(const ZOLK_AdNetworkPtr& network) {
    // The first network registered under an id keeps it; a later one with the same id is ignored.
    if (!network || containAdNetwork(network->idNetwork())) return;
    networks_.push_back(network);
}

ZOLK_AdNetworkPtr ZOLK_AdNetworksManager::getAdNetwork(int id) const {
    for (const auto& n : networks_)
        if (n->idNetwork() == id) return n;
    return nullptr;
}

bool ZOLK_AdNetworksManager::containAdNetwork(int id) const { return getAdNetwork(id) != nullptr; }

// ---- lists ----

bool ZOLK_AdNetworksManager::loadAdNetwokListFromXML(const std::string& document) {
    auto doc = platform::XmlDocument::parse(document);
    if (!doc.ok()) {
        ZOLK_LogSink::log("ZOLK_AdNetworksManager::loadAdNetwokListFromXML",
                          "The ad-network list is not well-formed, the lists in force stay: " + doc.error(),
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    const auto root = doc.root();
    // A section named twice: the first counts.
    const auto interstitials = root.child("interstitials");
    // An absent section gives an empty list, not a missing one, so the setters below clear that
    // rotation instead of keeping the old one.
    Rotation incentivizedIds = readSection(root.child("incentivized"), acceptedInIncentivized);
    Rotation interstitialIds = readSection(interstitials, [](int) { return true; });
    Rotation bannerIds = readSection(root.child("banners"), acceptedInBanners);
    const char* names[3] = {"frequent", "frequent2", "frequent3"};
    // An absent attribute keeps the number in force, while a text that is no number sets 0: "2.9"
    // gives 2, "0x10" gives 16, "often" gives 0.
    for (int k = 0; k < 3; ++k)
        if (interstitials.hasAttribute(names[k])) frequent_[k] = ZOLK_AdListNumbers::parse(interstitials.attribute(names[k]));
    setListIncentivizedId(incentivizedIds);
    setListInterstitialsId(interstitialIds);
    setListBannersId(bannerIds);
    return true;
}

void ZOLK_AdNetworksManager::loadXMLAdNetworkFromURL(const std::string& address) {
    // The item number stays set after the first request, so later calls do nothing, even when that
    // load failed. An address turned down below does not use up the request.
    if (remoteItem_ != -1) return;
    // No address is asked for: there is nothing to fetch and nothing has failed.
    if (!ZOLK_StringTools::validateString(address)) {
        ZOLK_LogSink::log("ZOLK_AdNetworksManager::loadXMLAdNetworkFromURL",
                          "No address for the ad-network list; the built-in list is used");
        return;
    }
    auto loader = ZOLK_Loader::getInstance();
    remoteItem_ = loader->addItem(std::make_shared<ZOLK_TextLoader>(address));
    // The loader keeps the listener, so the listener holds the manager weakly and does not prolong
    // its life.
    std::weak_ptr<ZOLK_AdNetworksManager> weak = weak_from_this();
    listening_ = true;
    // Registered before loading starts, so that a completion reported at once is not missed.
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, this, [weak](const ZOLK_ItemCompleteEvent& e) {
        if (auto manager = weak.lock()) manager->onRemoteList(e);
    });
    loader->loadResources({remoteItem_});
}

void ZOLK_AdNetworksManager::onRemoteList(const ZOLK_ItemCompleteEvent& event) {
    // Completions of other items arrive here too. For this item, a status that is neither COMPLETE
    // nor ERROR leaves the listener in place.
    if (!listening_ || event.id() != remoteItem_) return;
    auto loader = ZOLK_Loader::getInstance();
    const int status = loader->getStatusById(remoteItem_);
    if (status == ZOLK_ItemStatusTypes::COMPLETE) {
        stopListening();
        if (auto text = loader->getTextById(remoteItem_)) loadAdNetwokListFromXML(*text);
    } else if (status == ZOLK_ItemStatusTypes::ERROR) {
        // Never applied, and there is no second request: the lists in force stay for the run.
        stopListening();
    }
}

void ZOLK_AdNetworksManager::stopListening() {
    if (!listening_) return;
    listening_ = false;
    ZOLK_Loader::getInstance()->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, this);
}

void ZOLK_AdNetworksManager::setListBannersId(const std::optional<Rotation>& ids) {
    // No list keeps the rotation and its index; an empty list clears it, after which
    // showNextBanner does nothing. A new list starts at its first entry. The two setters below
    // follow the same rule.
    if (!ids) return;
    banners_ = *ids;
    indexBanner_ = 0;
}

void ZOLK_AdNetworksManager::setListInterstitialsId(const std::optional<Rotation>& ids) {
    if (!ids) return;
    interstitials_ = *ids;
    indexInterstitial_ = 0;
}

void ZOLK_AdNetworksManager::setListIncentivizedId(const std::optional<Rotation>& ids) {
    if (!ids) return;
    incentivized_ = *ids;
    indexIncentivized_ = 0;
}

void ZOLK_AdNetworksManager::advance(int& index, const Rotation& rotation) {
    // With three entries the index runs 0, 1, 2, 0. With an empty rotation it comes back to 0.
    ++index;
    if (index >= int(rotation.size())) index = 0;
}

bool ZOLK_AdNetworksManager::usableForInterstitial(const ZOLK_AdNetworkPtr& network) {
    return network && network->isSupported() && network->canUseInterstitial();
}

// ---- banners ----

void ZOLK_AdNetworksManager::showNextBanner() {
    if (banners_.empty() || networks_.empty()) return;
    bannerWalk(0);
}

void ZOLK_AdNetworksManager::showNextBannerOnBannerFail() {
    // The index already stands past the network that failed, so the walk goes on with the next
    // entry. Once the count reaches the list's size, the turn is over.
    if (bannerTries_ < int(banners_.size())) bannerWalk(bannerTries_);
}

// Take {AD_MOB, IAD, VELNORA} with index 0 and only VELNORA supported: it is found on try 3 and
// shown, the index wraps to 0, and a failure then finds the turn used up. Had AD_MOB been
// supported, its failure would resume at IAD with try 2.
void ZOLK_AdNetworksManager::bannerWalk(int startCount) {
    const int n = int(banners_.size());
    if (n == 0) return;
    if (indexBanner_ >= n) indexBanner_ = 0;
    auto candidate = getAdNetwork(banners_[std::size_t(indexBanner_)]);
    int tries = startCount + 1;
    // A walk counted from zero can go full circle: with nothing supported, its last candidate is
    // the first entry again.
    while ((!candidate || !candidate->isSupported()) && tries <= n) {
        // A walk resumed after at least one try starts at 2 or more, so it passes over empty slots
        // as it does missing networks.
        if (banners_[std::size_t(indexBanner_)] == ZOLK_AdNetworkTypes::NOTHING && tries == 1) {
            // An empty slot met first: no banner this turn, the one on screen stays.
            advance(indexBanner_, banners_);
            bannerTries_ = tries;
            return;
        }
        advance(indexBanner_, banners_);
        candidate = getAdNetwork(banners_[std::size_t(indexBanner_)]);
        ++tries;
    }
    advance(indexBanner_, banners_);
    // Counted before the show: a failure the show reports at once goes on from here.
    bannerTries_ = tries;
    // A null candidate leaves the current banner as it is.
    if (candidate) showBannerByIdNetwork(candidate->idNetwork());
}

void ZOLK_AdNetworksManager::showBannerByIdNetwork(int id) {
    // Comes before the assignment, because it acts on the network still held in currentBanner_;
    // the other way round, the old banner would stay up.
    hideActualBanner();
    currentBanner_ = getAdNetwork(id);
    if (!currentBanner_) return;
    if (currentBanner_->isSupported()) {
        // If showAd reports a failure at once, the next walk may replace currentBanner_ while this
        // call is still running; the copy keeps the calls below on the same network.
        auto network = currentBanner_;
        network->showAd();
        // The kept position is applied at each show, so a move made while no banner was up still
        // counts.
        network->x(x_);
        network->y(y_);
        visibleBanner_ = true;
    } else {
        currentBanner_ = nullptr;
    }
}

void ZOLK_AdNetworksManager::dropPendingBanners() {
    // Every network is asked, not just the current one, since an earlier choice may still have a
    // banner on its way. Looping over a copy keeps the iteration valid if the registry changes
    // meanwhile.
    for (const auto& network : std::vector(networks_)) network->dropPendingBanner();
}

void ZOLK_AdNetworksManager::hideActualBanner() {
    dropPendingBanners();
    if (!currentBanner_ || !currentBanner_->isSupported()) return;
    auto network = currentBanner_;
    // The network stays in currentBanner_ after it is hidden, so setX and setY still reach it.
    network->hideAd();
    visibleBanner_ = false;
}

void ZOLK_AdNetworksManager::destroyActualBanner() {
    dropPendingBanners();
    if (!currentBanner_ || !currentBanner_->isSupported()) return;
    auto network = currentBanner_;
    network->removeAd();
    visibleBanner_ = false;
}

void ZOLK_AdNetworksManager::removeBannerByIdNetwork(int) {
    if (auto network = currentBanner_) network->removeAd();
}

// ---- interstitials ----

int ZOLK_AdNetworksManager::getCurrentInterstitialAdNetwork() {
    // The wrap comes first, so an index left too large reads entry 0; an empty list answers
    // NOTHING.
    if (indexInterstitial_ >= int(interstitials_.size())) indexInterstitial_ = 0;
    if (interstitials_.empty()) return ZOLK_AdNetworkTypes::NOTHING;
    return interstitials_[std::size_t(indexInterstitial_)];
}

void ZOLK_AdNetworksManager::incrementIndexInterstitial() { advance(indexInterstitial_, interstitials_); }

void ZOLK_AdNetworksManager::showNextInterstitialOnFail() {
    // A resumed walk reports to the callback last given to showNextInterstitial, as no new one is
    // passed.
    if (interstitialTries_ < int(interstitials_.size())) interstitialWalk(interstitialTries_);
}

void ZOLK_AdNetworksManager::showNextInterstitial(ZOLK_AbstractAdNetwork::InterstitialCallback callback) {
    // Stored before the checks, so that an immediate failure goes to this caller and not to the
    // previous one.
    walkCallback_ = std::move(callback);
    if (interstitials_.empty() || networks_.empty()) {
        reportWalk(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
        return;
    }
    interstitialWalk(0);
}

// Walks like bannerWalk but reports a turn that shows nothing. With {NOTHING, AD_MOB} and index 0,
// the first turn reports INTERSTITIAL_NOTHING and moves to 1; the second shows AD_MOB, if usable,
// and wraps to 0.
void ZOLK_AdNetworksManager::interstitialWalk(int startCount) {
    const int n = int(interstitials_.size());
    if (n == 0) return;
    if (indexInterstitial_ >= n) indexInterstitial_ = 0;
    auto candidate = getAdNetwork(interstitials_[std::size_t(indexInterstitial_)]);
    int tries = startCount + 1;
    while (!usableForInterstitial(candidate) && tries <= n) {
        if (interstitials_[std::size_t(indexInterstitial_)] == ZOLK_AdNetworkTypes::NOTHING && tries == 1) {
            advance(indexInterstitial_, interstitials_);
            interstitialTries_ = tries;
            reportWalk(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_NOTHING);
            return;
        }
        advance(indexInterstitial_, interstitials_);
        candidate = getAdNetwork(interstitials_[std::size_t(indexInterstitial_)]);
        ++tries;
    }
    advance(indexInterstitial_, interstitials_);
    interstitialTries_ = tries;
    if (candidate) showInterstitialByIdNetwork(candidate->idNetwork());
    // A supported network that was shown reports for itself; this answers for a walk that ended
    // without one, where the caller would otherwise hear nothing.
    if (!candidate || !candidate->isSupported()) reportWalk(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
}

void ZOLK_AdNetworksManager::reportWalk(const std::string& result) {
    // Copied because the callback may start a new turn, which replaces walkCallback_ while the old
    // one is still running.
    auto callback = walkCallback_;
    if (callback) callback(result);
}

void ZOLK_AdNetworksManager::showInterstitialByIdNetwork(int id) {
    // Lets preloadNextInterstitial work again.
    preloading_ = false;
    hideInterstitial();
    currentInterstitial_ = getAdNetwork(id);
    if (!currentInterstitial_) return;
    if (currentInterstitial_->isSupported()) {
        auto network = currentInterstitial_;
        visibleInterstitial_ = true;
        // The network keeps this callback and the manager keeps the network; a shared pointer here
        // would close a cycle that holds both in memory.
        std::weak_ptr<ZOLK_AdNetworksManager> weak = weak_from_this();
        network->showInterstitialAd([weak](const std::string& result) {
            if (auto manager = weak.lock()) manager->reportWalk(result);
        });
    } else {
        currentInterstitial_ = nullptr;
    }
}

void ZOLK_AdNetworksManager::hideInterstitial() {
    if (!currentInterstitial_ || !currentInterstitial_->isSupported()) return;
    auto network = currentInterstitial_;
    network->hideInterstitialAd();
    visibleInterstitial_ = false;
}

bool ZOLK_AdNetworksManager::isInterstitialReady() const {
    // Asks the network taken by the latest preload or show, not the one the index points to.
    return currentInterstitial_ && currentInterstitial_->isSupported() && currentInterstitial_->isInterstitialReady();
}

void ZOLK_AdNetworksManager::preloadNextInterstitial() {
    // The flag stays set until showInterstitialByIdNetwork clears it, so repeated calls between
    // shows do nothing.
    if (preloading_ || interstitials_.empty() || networks_.empty()) return;
    preloading_ = true;
    const int n = int(interstitials_.size());
    if (indexInterstitial_ >= n) indexInterstitial_ = 0;
    auto candidate = getAdNetwork(interstitials_[std::size_t(indexInterstitial_)]);
    if (!candidate) return;
    int tries = 1;
    while (!usableForInterstitial(candidate) && tries <= n) {
        advance(indexInterstitial_, interstitials_);
        candidate = getAdNetwork(interstitials_[std::size_t(indexInterstitial_)]);
        ++tries;
    }
    // The index is not moved past the network found, so the next showNextInterstitial begins with
    // the preloaded one.
    interstitialTries_ = tries;
    if (candidate) preloadInterstitialByIdNetwork(candidate->idNetwork());
}

void ZOLK_AdNetworksManager::preloadInterstitialByIdNetwork(int id) {
    currentInterstitial_ = getAdNetwork(id);
    if (!currentInterstitial_) return;
    if (currentInterstitial_->isSupported()) {
        auto network = currentInterstitial_;
        network->preloadInterstitialAd();
    } else {
        currentInterstitial_ = nullptr;
    }
}

bool ZOLK_AdNetworksManager::isNextInterstitialNothingToShow() const {
    // The bounds come first: an empty list or an index beyond the end answers false.
    return indexInterstitial_ >= 0 && indexInterstitial_ < int(interstitials_.size()) &&
           interstitials_[std::size_t(indexInterstitial_)] == ZOLK_AdNetworkTypes::NOTHING;
}

void ZOLK_AdNetworksManager::moveIndexToRealAdNetwork() {
    // The bound ends the loop after one round when the list holds nothing but empty slots. With
    // {NOTHING, NOTHING, AD_MOB} and index 0, the index stops at 2.
    for (std::size_t k = 0; k < interstitials_.size() && isNextInterstitialNothingToShow(); ++k)
        advance(indexInterstitial_, interstitials_);
}

// ---- incentivized ----

ZOLK_AdNetworkPtr ZOLK_AdNetworksManager::getNextIncentivizedAdNetwork() {
    if (incentivized_.empty() || networks_.empty()) return nullptr;
    const int n = int(incentivized_.size());
    if (indexIncentivized_ >= n) indexIncentivized_ = 0;
    auto usable = [](const ZOLK_AdNetworkPtr& c) {
        return c && c->isSupported() && c->isVideoForVirtualCurrencyReady();
    };
    auto candidate = getAdNetwork(incentivized_[std::size_t(indexIncentivized_)]);
    // After n moves the candidate is the starting entry again, possibly still unusable, hence the
    // second check at the return.
    for (int k = 0; !usable(candidate) && k < n; ++k) {
        advance(indexIncentivized_, incentivized_);
        candidate = getAdNetwork(incentivized_[std::size_t(indexIncentivized_)]);
    }
    // Moves past the network returned, so that the next call begins with another entry. With
    // {VUNGLE, HEYZAP, CHARTBOOST}, index 0 and only HEYZAP ready, HEYZAP is returned and the
    // index ends at 2.
    advance(indexIncentivized_, incentivized_);
    return usable(candidate) ? candidate : nullptr;
}

void ZOLK_AdNetworksManager::incrementIndexIncentivized() { advance(indexIncentivized_, incentivized_); }

void ZOLK_AdNetworksManager::showIncentivizedByIdNetwork(int id, ZOLK_AbstractAdNetwork::RewardedCallback callback,
                                                         const nlohmann::json& data) {
    auto network = getAdNetwork(id);
    // A missing or unsupported network fails the callback at once, so the caller is not left
    // waiting. Readiness is not checked here.
    if (network && network->isSupported())
        network->showVideoForVirtualCurrency(std::move(callback), data);
    else if (callback)
        callback(false, 0, nullptr);
}

// ---- position ----

void ZOLK_AdNetworksManager::setX(int value) {
    // With no banner, the value is just kept for the next show.
    if (currentBanner_) currentBanner_->x(value);
    x_ = value;
}

void ZOLK_AdNetworksManager::setY(int value) {
    if (currentBanner_) currentBanner_->y(value);
    y_ = value;
}

void ZOLK_AdNetworksManager::tweenTo(int x, int y) {
    targetX_ = x;
    targetY_ = y;
    // Starting from the present position lets a new target take over in the middle of a tween
    // without a jump.
    runningX_ = x_;
    runningY_ = y_;
    inTweening_ = true;
}

void ZOLK_AdNetworksManager::update() {
    if (!inTweening_) return;
    // Each frame covers 15% of the distance left: from 0 to 100 the running value is 15, then
    // 27.75, applied as 15 and 27. The running value keeps the fraction, so small steps still add
    // up.
    runningX_ += (targetX_ - runningX_) * 0.15;
    runningY_ += (targetY_ - runningY_) * 0.15;
    setX(int(std::trunc(runningX_)));
    setY(int(std::trunc(runningY_)));
    // Easing by a share of the rest would not land exactly, so an axis less than 2 away is put on
    // its target: from 0 to 10, the fifteenth frame gives 9, which becomes 10. Resetting the
    // running value holds this axis there while the other finishes.
    if (std::abs(targetX_ - x_) < 2) {
        setX(targetX_);
        runningX_ = x_;
    }
    if (std::abs(targetY_ - y_) < 2) {
        setY(targetY_);
        runningY_ = y_;
    }
    if (x_ == targetX_ && y_ == targetY_) inTweening_ = false;
}

// Ends the frame updates; the registered networks and the lists are left as they are.
void ZOLK_AdNetworksManager::destroy() { ZOLK_FrameLists::unsuscribeElement(shared_from_this()); }
