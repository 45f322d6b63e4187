/*
 * Holds what the networks share: joining and leaving the frame loop, the two latest callbacks, and
 * the helpers that hand results to them. The two show methods here store a callback and set the
 * visible flag without reporting anything.
 */
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"

ZOLK_AbstractAdNetwork::ZOLK_AbstractAdNetwork(const ZOLK_CreateKey& key, int idNetwork, std::string id1,
                                               std::string id2, nlohmann::json params)
    : ZOLK_TwoPhase(key), _idNetwork(idNetwork), _id1(std::move(id1)), _id2(std::move(id2)),
      _params(std::move(params)) {}

void ZOLK_AbstractAdNetwork::runConstruction() {
    _canUseInterstitial = true;
    // shared_from_this needs a shared owner, which does not exist yet while the constructor runs.
    ZOLK_FrameLists::suscribeElement(shared_from_this());
    // Cleared before init, since clearing it later would wipe out init's answer.
    _isSupported = false;
    init();
    finishConstruction();
}

void ZOLK_AbstractAdNetwork::showVideoForVirtualCurrency(RewardedCallback callback, const nlohmann::json&) {
    _callbackVideoForVirtulCurrency = std::move(callback);
    _visible = true;
}

void ZOLK_AbstractAdNetwork::showInterstitialAd(InterstitialCallback callback) {
    _callbackInterstitial = std::move(callback);
    _visible = true;
}

void ZOLK_AbstractAdNetwork::destroy() { ZOLK_FrameLists::unsuscribeElement(shared_from_this()); }

void ZOLK_AbstractAdNetwork::reportInterstitial(const std::string& result) {
    // A copy: the callback may start another show, which replaces the kept one.
    auto callback = _callbackInterstitial;
    if (callback) callback(result);
}

void ZOLK_AbstractAdNetwork::reportReward(bool success, int amount) {
    auto callback = _callbackVideoForVirtulCurrency;
    if (callback) callback(success, amount, nullptr);
}

std::string ZOLK_AbstractAdNetwork::paramText(std::size_t index) const {
    // With the parameters ["a", 5], index 0 gives "a", while 1 (a number) and 2 (past the end)
    // give "".
    if (!_params.is_array() || index >= _params.size() || !_params[index].is_string()) return "";
    return _params[index].get<std::string>();
}
