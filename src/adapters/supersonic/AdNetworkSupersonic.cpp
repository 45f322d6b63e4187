/*
 * Connects the game's ad calls to the mediation package and turns the package's events back into
 * ad results, analytics and log lines. init starts the package and, only if that succeeds, routes
 * a fixed set of events to onEvent. Interstitials follow a flag: the ready event raises it, and a
 * show or a failed load lowers it. Rewarded videos ask the package directly at each show. The
 * result of a show that started comes in through onEvent, while a show that cannot start reports
 * its failure at once.
 */
#include "adapters/supersonic/AdNetworkSupersonic.hpp"

#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/messenger/ZOLK_MessengerKeys.hpp"
#include "platform/packages/SupersonicPackage.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace adapters {

namespace {

void logStep(const std::string& text) { ZOLK_Console::log(text, "", ZOLK_ConsoleMessageTypes::LOG); }

platform::SupersonicPackage& package() { return platform::SupersonicPackage::instance(); }

// Each name here has its branch in onEvent, compared letter by letter. A name added only here
// would arrive and be ignored; a branch added only there would never run.
const char* const EVENTS[] = {"onInterstitialAdReady",          "onInterstitialAdLoadFailed",
                              "onInterstitialAdOpened",         "onInterstitialAdClosed",
                              "onInterstitialAdShowSucceeded",  "onInterstitialAdShowFailed",
                              "onInterstitialAdClicked",        "onRewardedVideoAdOpened",
                              "onRewardedVideoAdClosed",        "onRewardedVideoAvailabilityChanged",
                              "onRewardedVideoAdStarted",       "onRewardedVideoAdEnded",
                              "onRewardedVideoAdRewarded",      "onRewardedVideoAdShowFailed"};

// A payload that is not a JSON string counts as empty text, which then reads as no availability or
// as a reward of 0.
std::string payloadText(const nlohmann::json& payload) { return payload.is_string() ? payload.get<std::string>() : ""; }

void track(const std::string& label) {
    ZOLK_Ganalytics::getInstance()->trackEvent("AdNetwork", AdNetworkSupersonic::AD_NETWORK_ID, label);
}

} // namespace

// The object must already be owned by a shared_ptr: otherwise weak_from_this gives an empty
// pointer and the handlers below do nothing. They hold weak pointers so that neither the messenger
// nor the package keeps the network alive.
void AdNetworkSupersonic::init() {
    // Made first and kept for the run; they do nothing while the network is unsupported.
    std::weak_ptr<ZOLK_AbstractAdNetwork> weak = weak_from_this();
    auto messenger = ZOLK_Messenger::getInstance();
    // The main class sends both with a new empty object.
    messenger->suscribe(ZOLK_MessengerKeys::PAUSE_APP, ZOLK_MessageCallback([weak](const ZOLK_MessageCallback::Payload&) {
                            auto self = weak.lock();
                            // Support is checked when the message comes, not when subscribing,
                            // because init settles it only further down.
                            if (self && self->isSupported()) (void)package().onPause();
                        }, "AdNetworkSupersonic::pauseApp"));
    messenger->suscribe(ZOLK_MessengerKeys::ACTIVATE, ZOLK_MessageCallback([weak](const ZOLK_MessageCallback::Payload&) {
                            auto self = weak.lock();
                            if (self && self->isSupported()) (void)package().onResume();
                        }, "AdNetworkSupersonic::activate"));
    _interstitialLoaded = _videoAvailable = _rewardedSupport = false;

    _isSupported = true;
    logStep("Supersonic Init");
    platform::PackageStatus status = package().init(_id1, {"rewardedvideo", "interstitial"});
    // Tried only after a successful init; a failure of either call ends in the same unsupported
    // branch.
    if (status) status = package().shouldTrackNetworkState(true);
    if (!status) {
        _isSupported = false;
        logStep("Supersonic Not support CATCH");
        ZOLK_Ganalytics::getInstance()->adNetworkNotSupport(AD_NETWORK_ID);
        // Leaves before the listeners are added, so an unsupported network gets no package events.
        return;
    }
    for (const char* name : EVENTS)
        package().addListener(name, [weak](const platform::PackageEvent& e) {
            // An expired pointer stays null through the cast, and the event is dropped.
            if (auto self = std::static_pointer_cast<AdNetworkSupersonic>(weak.lock())) self->onEvent(e);
        });
}

// Only a refused request is logged here. Whether the ad loads is told by the ready or load-failed
// event, which sets _interstitialLoaded.
void AdNetworkSupersonic::loadInterstitial() {
    if (!package().loadInterstitial()) logStep("Supersonic Preload Error...");
}

void AdNetworkSupersonic::preloadInterstitialAd() {
    ZOLK_Ganalytics::getInstance()->preloadInterstitial(AD_NETWORK_ID);
    logStep("Supersonic Preload...");
    loadInterstitial();
}

// Shows only what an earlier ready event announced. With nothing loaded it reports a failure at
// once but also asks for a load, so that a later call can succeed.
void AdNetworkSupersonic::showInterstitialAd(InterstitialCallback callback) {
    ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
    if (_interstitialLoaded) {
        ZOLK_MofilerManager::getInstance()->showInterstitial("ironSource", "Interstitial", paramText(0));
        // One ready event is good for one show. The flag is lowered before the package is called,
        // so a ready event raised during that call would not be overwritten.
        _interstitialLoaded = false;
        (void)package().showInterstitial();
        logStep("Supersonic showInterstitialAd");
        return;
    }
    logStep("Supersonic interstitial not available");
    loadInterstitial();
    reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
}

void AdNetworkSupersonic::showVideoForVirtualCurrency(RewardedCallback callback, const nlohmann::json& data) {
    ZOLK_AbstractAdNetwork::showVideoForVirtualCurrency(std::move(callback), data);
    logStep("Supersonic Video for Virtual Currency TRY:");
    // Asks the package rather than _videoAvailable, which only repeats the last availability
    // event.
    if (package().isRewardedVideoAvailable()) {
        ZOLK_MofilerManager::getInstance()->showInterstitial("ironSource", "Rewarded Video", paramText(1));
        (void)package().showRewardedVideo();
        track("show Video for Virtual Currency");
        logStep("Supersonic Video for Virtual Currency");
        return;
    }
    track("Video for Virtual Currency Not Ready");
    logStep("Supersonic Video for Virtual Currency not available");
    reportReward(false, 0);
}

// Has a side effect: each call that finds no video sends an analytics event, so frequent polling
// shows up in the statistics.
bool AdNetworkSupersonic::isVideoForVirtualCurrencyReady() {
    const bool available = package().isRewardedVideoAvailable();
    if (!available) track("Video for Virtual Currency Not Ready");
    return available;
}

// Bad JSON gives a discarded value instead of an exception. Numbers outside the int range are held
// at its ends, so 3000000000 gives 2147483647. The number 2.9 gives 2, the text "25 coins" gives
// 25, and the text "-5" gives 0 because a sign is not a digit.
int AdNetworkSupersonic::rewardAmount(const std::string& payload) {
    auto parsed = nlohmann::json::parse(payload, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("placement_reward_amount")) return 0;
    const auto& member = parsed["placement_reward_amount"];
    if (member.is_number_integer()) {
        // The parser stores non-negative integers as unsigned. They are limited in that type,
        // since a value above the signed 64-bit range would turn negative if read as int64.
        if (member.is_number_unsigned()) return int(std::min<std::uint64_t>(member.get<std::uint64_t>(), INT_MAX));
        const auto v = member.get<std::int64_t>();
        return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    if (member.is_number_float()) {
        const double v = member.get<double>();
        // Not-a-number would pass through clamp unchanged, and converting it to int is undefined.
        if (!std::isfinite(v)) return 0;
        return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
    }
    if (member.is_string()) {
        long long value = 0;
        for (char c : member.get<std::string>()) {
            if (c < '0' || c > '9') break;
            // Limited at every digit so that a long run cannot overflow: the largest step is
            // 2147483647 * 10 + 9, which fits in long long.
            value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
        }
        return int(value);
    }
    return 0;
}

void AdNetworkSupersonic::onEvent(const platform::PackageEvent& event) {
    auto analytics = ZOLK_Ganalytics::getInstance();
    const std::string& name = event.name;
    if (name == "onInterstitialAdReady") {
        _interstitialLoaded = true;
        analytics->successInterstitialPreload(AD_NETWORK_ID);
        logStep("Supersonic onInterstitialReady");
    } else if (name == "onInterstitialAdLoadFailed") {
        _interstitialLoaded = false;
        analytics->errorInterstitial(AD_NETWORK_ID);
        logStep("Supersonic onInterstitialLoadFailed");
    } else if (name == "onInterstitialAdOpened") {
        logStep("Supersonic onInterstitialOpen");
    } else if (name == "onInterstitialAdClosed") {
        logStep("Supersonic onInterstitialClose");
        // One show can report more than once: success from the show-succeeded event and closed
        // from this one.
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_CLOSED);
    } else if (name == "onInterstitialAdShowSucceeded") {
        analytics->successInterstitial(AD_NETWORK_ID);
        logStep("Supersonic onInterstitialShowSuccess");
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_SUCCESS);
    } else if (name == "onInterstitialAdShowFailed") {
        analytics->errorInterstitial(AD_NETWORK_ID);
        logStep("Supersonic onInterstitialShowFailed");
        reportInterstitial(ZOLK_AdNetworksTypeEvents::INTERSTITIAL_FAILED);
    } else if (name == "onInterstitialAdClicked") {
        analytics->clickInterstitial(AD_NETWORK_ID);
        logStep("Supersonic onInterstitialClick");
    } else if (name == "onRewardedVideoAdOpened" || name == "onRewardedVideoAdClosed") {
        track(name);
        logStep("Supersonic " + name);
    } else if (name == "onRewardedVideoAvailabilityChanged") {
        // The state comes as the text "true"; other text, or a payload that is not text, counts as
        // unavailable.
        _videoAvailable = payloadText(event.payload) == "true";
        logStep(std::string("Supersonic onVideoAvailabilityChanged:") + (_videoAvailable ? "true" : "false"));
    } else if (name == "onRewardedVideoAdStarted") {
        track("onVideoStart");
        logStep("Supersonic onVideoStart");
    } else if (name == "onRewardedVideoAdEnded") {
        track("onVideoEnd");
        logStep("Supersonic onVideoEnd");
    } else if (name == "onRewardedVideoAdRewarded") {
        logStep("Supersonic onRewardedVideoAdRewarded");
        // The reward is reported as earned even when its amount cannot be read; it then carries 0.
        reportReward(true, rewardAmount(payloadText(event.payload)));
        track("SUCCESS Video for Virtual Currency");
    } else if (name == "onRewardedVideoAdShowFailed") {
        track("FAIL Video for Virtual Currency");
        logStep("Supersonic onRewardedVideoShowFail");
        reportReward(false, 0);
    }
}

} // namespace adapters
