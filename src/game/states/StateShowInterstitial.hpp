#pragma once
#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "game/resources/DataResources.hpp"
#include "game/states/StateBaseQVUI.hpp"

#include <cstdint>
#include <string>

namespace game {

// The gate every level start passes: on some passes (by the frequency of the level's band) it has
// an ad network show an interstitial, with the loading screen behind it, and then leads to play. It
// never holds the player: TIME_COUNTDOWN seconds after an ad was started without a result that
// leaves, it offers its play button. An ad shows only while its gate is up: when the gate goes (its
// play button, a result that leaves, any other way) it hides the ad of the network it asked, which
// then drops a picture still on its way.
class StateShowInterstitial : public StateBaseQVUI {
public:
    static constexpr int TIME_COUNTDOWN = 6;

    StateShowInterstitial(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : StateBaseQVUI(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    // The passes counted since launch or the main menu's Play.
    static int contShow();
    static void contShow(int value);
    // True until the first pass of the launch ends.
    static bool FIRST_TIME();
    static void FIRST_TIME(bool value);
    // The frequency in force for a 0-based level index.
    static int frequencyForLevel(int level);

    void update() override;
    void destroy() override;
    // What the network reports about the show it was asked for.
    void onInterstitialResult(const std::string& result);

protected:
    void create() override;

private:
    // The first ready network of the choice, shown, or null when none is ready.
    ZOLK_AdNetworkPtr showFirstReadyNetwork();
    bool tryShow(int id, bool rotationMovesOn);
    void buildLoadingScreen();
    void goToPlay();

    std::int64_t startTime_ = 0;
    bool adStarted_ = false;
    std::weak_ptr<ZOLK_AbstractAdNetwork> asked_;
    bool requested_ = false;
    DataResources loading_;
    bool closed_ = false;
    bool left_ = false;
};

} // namespace game
