#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>

// The base of every source of ads. A network has an id (ZOLK_AdNetworkTypes), two configuration
// texts and a parameter list (null, or an array of values), banner, interstitial and rewarded-video
// operations, and a supported flag that only its `init` sets.
//
// Two-phase (ZOLK_Create): the construction step puts the network on the frame loop, clears the
// supported flag and then runs the most derived `init`, which finds the id, the texts and the
// parameters in place; then `finishConstruction`.
//
// A network keeps the callback of its latest show and calls it for every later result, which may
// come after the receiver that passed it is gone: receivers pass a callback made with
// `resultFor`/`rewardFor`, which holds them weakly and drops a result that finds them gone.
class ZOLK_AbstractAdNetwork : public ICommonBehaviour,
                               public ZOLK_TwoPhase,
                               public std::enable_shared_from_this<ZOLK_AbstractAdNetwork> {
public:
    // One of the results of ZOLK_AdNetworksTypeEvents.
    using InterstitialCallback = std::function<void(const std::string& result)>;
    // (success, amount, extra); extra is null in every call made here; a failure is (false, 0, null).
    using RewardedCallback = std::function<void(bool success, int amount, const nlohmann::json& extra)>;

    static constexpr int TYPE_AD_BANNER = 0;
    static constexpr int TYPE_AD_INTERSTITIAL = 1;

    ZOLK_AbstractAdNetwork(const ZOLK_CreateKey& key, int idNetwork, std::string id1, std::string id2,
                           nlohmann::json params = nullptr);

    // A result callback that reaches `receiver` only while it lives.
    template <class R, class F>
    static InterstitialCallback resultFor(const std::shared_ptr<R>& receiver, F fn) {
        std::weak_ptr<R> weak = receiver;
        return [weak, fn = std::move(fn)](const std::string& result) {
            if (auto r = weak.lock()) fn(*r, result);
        };
    }
    template <class R, class F>
    static RewardedCallback rewardFor(const std::shared_ptr<R>& receiver, F fn) {
        std::weak_ptr<R> weak = receiver;
        return [weak, fn = std::move(fn)](bool success, int amount, const nlohmann::json& extra) {
            if (auto r = weak.lock()) fn(*r, success, amount, extra);
        };
    }

    virtual void init() {}
    virtual void refreshAd() {}
    virtual void showVideoForVirtualCurrency(RewardedCallback callback, const nlohmann::json& data);
    virtual bool isVideoForVirtualCurrencyReady() { return false; }
    virtual bool isInterstitialReady() { return true; }
    // Keeps the callback (replacing the one before) and shows nothing.
    virtual void showInterstitialAd(InterstitialCallback callback);
    virtual void preloadInterstitialAd() {}
    virtual void hideInterstitialAd() { _visible = false; }
    virtual void showAd() { _visible = true; }
    virtual void hideAd() { _visible = false; }
    virtual void removeAd() {}
    // Forgets a banner still on its way: when it arrives it is dropped, never shown. Nothing here;
    // a network that fetches its banners itself overrides it.
    virtual void dropPendingBanner() {}
    // Leaves the frame loop.
    void destroy() override;
    void update() override {}

    int y() const { return _y; }
    void y(int value) { _y = value; }
    int x() const { return _x; }
    void x(int value) { _x = value; }
    const std::string& id2() const { return _id2; }
    void id2(std::string value) { _id2 = std::move(value); }
    const std::string& id1() const { return _id1; }
    void id1(std::string value) { _id1 = std::move(value); }
    int idNetwork() const { return _idNetwork; }
    void idNetwork(int value) { _idNetwork = value; }
    bool visible() const { return _visible; }
    void visible(bool value) { _visible = value; }
    bool isSupported() const { return _isSupported; }
    bool canUseInterstitial() const { return _canUseInterstitial; }

protected:
    // The kept interstitial callback gets the result, when there is one.
    void reportInterstitial(const std::string& result);
    // The kept rewarded callback gets the outcome, when there is one.
    void reportReward(bool success, int amount);
    // The parameter at `index` as text; "" when it is missing or no text.
    std::string paramText(std::size_t index) const;

    bool _isSupported = false;
    bool _visible = false;
    int _idNetwork;
    std::string _id1;
    std::string _id2;
    int _x = 0;
    int _y = 0;
    nlohmann::json _params;
    int _typeAdRequest = TYPE_AD_BANNER;
    bool _canUseInterstitial = true;
    InterstitialCallback _callbackInterstitial;
    RewardedCallback _callbackVideoForVirtulCurrency;

private:
    void runConstruction() final;
};

using ZOLK_AdNetworkPtr = std::shared_ptr<ZOLK_AbstractAdNetwork>;
