/*
 * Provides a network on top of the real ZOLK_AbstractAdNetwork that appends "what:id" lines to a
 * trace several networks can share, so the order of calls across networks can be compared. Where
 * an override calls the base, it does so before noting, which keeps the base's own state, such as
 * visibility, real.
 */
#pragma once
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"

#include <string>
#include <vector>

namespace adtest {

// A network that records what is asked of it in a shared trace ("show:<id>", "hide:<id>", ...).
class FakeNetwork : public ZOLK_AbstractAdNetwork {
public:
    FakeNetwork(const ZOLK_CreateKey& key, int id, bool supported, std::vector<std::string>* trace,
                nlohmann::json params = nullptr)
        : ZOLK_AbstractAdNetwork(key, id, "first", "second", std::move(params)), supported_(supported),
          trace_(trace) {}

    // Support is settled here, not in the constructor, which merely stores the wanted answer.
    void init() override {
        // What init finds in place.
        seenAtInit = std::to_string(_idNetwork) + "|" + _id1 + "|" + _id2 + "|" + _params.dump() + "|" +
                     (_canUseInterstitial ? "canUse" : "cannot");
        _isSupported = supported_;
    }
    void showAd() override {
        ZOLK_AbstractAdNetwork::showAd();
        note("show");
    }
    void hideAd() override {
        ZOLK_AbstractAdNetwork::hideAd();
        note("hide");
    }
    void removeAd() override { note("remove"); }
    void showInterstitialAd(InterstitialCallback callback) override {
        ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
        note("interstitial");
    }
    void hideInterstitialAd() override {
        ZOLK_AbstractAdNetwork::hideInterstitialAd();
        note("hideInterstitial");
    }
    void preloadInterstitialAd() override { note("preload"); }
    // Counted instead of traced, so frame steps do not disturb trace comparisons.
    void update() override { ++updates; }

    using ZOLK_AbstractAdNetwork::reportInterstitial;
    using ZOLK_AbstractAdNetwork::reportReward;
    using ZOLK_AbstractAdNetwork::paramText;

    std::string seenAtInit;
    int updates = 0;

private:
    void note(const std::string& what) {
        // A null trace gives a silent network. The trace is not owned and must outlive the calls
        // noted in it.
        if (trace_) trace_->push_back(what + ":" + std::to_string(_idNetwork));
    }
    bool supported_;
    std::vector<std::string>* trace_;
};

} // namespace adtest
