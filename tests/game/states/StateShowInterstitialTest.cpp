/*
 * Drives the gate that comes before a level is played and decides whether a pass tries an
 * interstitial ad. Fake networks write each readiness question and each show into a trace, which
 * the tests read together with the static pass counter and the number of starts of play. The base
 * fixture sets values under which a pass tries an ad, and single tests change the ones they are
 * about. The gate's change to play takes effect in a later frame, so a check made right after
 * entering still sees the gate.
 */
#include "game/states/ScreenTestSupport.hpp"

#include "framework/extensions/adNetworks/ZOLK_AbstractAdNetwork.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "game/states/StateShowInterstitial.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace game;

namespace {

using T = ZOLK_AdNetworkTypes;
using E = ZOLK_AdNetworksTypeEvents;

// A network whose support and readiness the test sets; a show may answer at once.
class GateNetwork : public ZOLK_AbstractAdNetwork {
public:
    GateNetwork(const ZOLK_CreateKey& key, int id, bool supported, bool ready, std::vector<std::string>* trace)
        : ZOLK_AbstractAdNetwork(key, id, "", ""), supported_(supported), ready_(ready), trace_(trace) {}
    // Support reaches the base class here and not at construction, so the constructor's value
    // takes effect only once init() has run.
    void init() override { _isSupported = supported_; }
    bool isInterstitialReady() override {
        trace_->push_back("ready?" + std::to_string(_idNetwork));
        return ready_;
    }
    // The base gets the callback first, so that an answer given at once, from inside this call,
    // has somewhere to go.
    void showInterstitialAd(InterstitialCallback callback) override {
        ZOLK_AbstractAdNetwork::showInterstitialAd(std::move(callback));
        trace_->push_back("show" + std::to_string(_idNetwork));
        if (!answerAtOnce.empty()) reportInterstitial(answerAtOnce);
    }
    using ZOLK_AbstractAdNetwork::reportInterstitial;
    std::string answerAtOnce;

private:
    bool supported_, ready_;
    // Borrowed: the vector must live as long as the network can still be asked or shown.
    std::vector<std::string>* trace_;
};

class GateBase : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ZOLK_CurrentDevice::getInstance()->allowInterstitials(true);
        StateShowInterstitial::FIRST_TIME(false);
        ads()->frequentShowInterstitial(1);
        ads()->setListInterstitialsId(std::vector<int>{T::VELNORA});
    }
    static std::shared_ptr<ZOLK_AdNetworksManager> ads() { return ZOLK_AdNetworksManager::getInstance(); }
    std::shared_ptr<GateNetwork> network(int id, bool supported = true, bool ready = true) {
        auto n = ZOLK_Create<GateNetwork>(id, supported, ready, &trace);
        ads()->addAdNetwork(n);
        return n;
    }
    // One pass: the frame that builds the gate, then the one its request takes effect in.
    void pass() {
        enter(StateShowInterstitial::stateClass());
        driver.step(1);
    }
    // The play button of the gate goes by the id BUTTON_BACK.
    platform::DisplayObjectPtr playButton() const { return driver.findVisible(StateBaseQVUI::BUTTON_BACK); }
    int shows() const { return int(std::count_if(trace.begin(), trace.end(), [](const std::string& t) {
        return t.rfind("show", 0) == 0;
    })); }
    std::vector<std::string> trace;
};

class Gate : public GateBase {};

} // namespace

TEST_F(Gate, WhetherAPassTriesAnAd) {
    struct Case {
        const char* what;
        bool allow, firstTime;
        int frequency, contShow;
        bool tries;
        int contShowAfter;
    };
    // A pass tries when the counter is a multiple of the frequency: 3 of 3 tries, 1 of 3 does not.
    // The first two rows leave the counter alone, while the others raise it by one, even with
    // frequency 0, where nothing is shown.
    const std::vector<Case> cases{
        {"interstitials not allowed", false, false, 1, 5, false, 5},
        {"first pass of the launch", true, true, 1, 0, false, 0},
        {"frequency 0 never shows", true, false, 0, 0, false, 1},
        {"not this pass", true, false, 3, 1, false, 2},
        {"this pass", true, false, 3, 3, true, 4},
    };
    network(T::VELNORA)->answerAtOnce = E::INTERSTITIAL_CLOSED;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        ZOLK_CurrentDevice::getInstance()->allowInterstitials(c.allow);
        ads()->frequentShowInterstitial(c.frequency);
        StateShowInterstitial::contShow(c.contShow);
        StateShowInterstitial::FIRST_TIME(c.firstTime);
        const int before = plays();
        enter(StateShowInterstitial::stateClass());
        EXPECT_EQ(current(), "StateShowInterstitial");
        driver.step(1);
        EXPECT_EQ(plays(), before + 1) << "every pass ends in play";
        EXPECT_EQ(shows(), c.tries ? 1 : 0);
        EXPECT_EQ(StateShowInterstitial::contShow(), c.contShowAfter);
        EXPECT_FALSE(StateShowInterstitial::FIRST_TIME()) << "the first pass is over";
    }
}

TEST_F(Gate, TriesFollowTheCounterAcrossRuns) {
    network(T::VELNORA)->answerAtOnce = E::INTERSTITIAL_FAILED;
    ads()->frequentShowInterstitial(3);
    const auto triedPasses = [&](int passes) {
        std::vector<int> tried;
        for (int p = 1; p <= passes; ++p) {
            trace.clear();
            pass();
            if (shows()) tried.push_back(p);
        }
        return tried;
    };
    StateShowInterstitial::FIRST_TIME(true);
    // The first pass is skipped and leaves the counter at 0. Passes 2 to 8 then see 0 to 6, and 0,
    // 3 and 6 are multiples of 3, which gives passes 2, 5 and 8.
    EXPECT_EQ(triedPasses(8), (std::vector<int>{2, 5, 8})) << "the first run of a launch";
    StateShowInterstitial::contShow(0);
    EXPECT_EQ(triedPasses(7), (std::vector<int>{1, 4, 7})) << "a run started by Play";
    ads()->frequentShowInterstitial2(2);
    // Levels count from 0, so 8 is the ninth level. With frequency 2 the four passes see 0, 1, 2
    // and 3, and try at 0 and 2.
    SettingsGamePlay::getInstance()->currentLevel(8);
    StateShowInterstitial::contShow(0);
    EXPECT_EQ(triedPasses(4), (std::vector<int>{1, 3})) << "levels 9 to 15 go by the second frequency";
}

TEST_F(Gate, WithoutAReadyNetworkPlayFollowsAndTheNextPassTriesAgain) {
    network(T::VELNORA, true, false);
    ads()->frequentShowInterstitial(3);
    StateShowInterstitial::contShow(3);
    pass();
    EXPECT_EQ(plays(), 1);
    // With no ready network the counter goes back to 0, where a show would have made it 4. The
    // next pass therefore tries again instead of waiting for 6.
    EXPECT_EQ(StateShowInterstitial::contShow(), 0);
    EXPECT_FALSE(driver.isTextVisible("Loading")) << "no loading screen without a show";
    trace.clear();
    pass();
    EXPECT_TRUE(std::count(trace.begin(), trace.end(), "ready?4")) << "counter 0 tries at once";
}

TEST_F(Gate, TheFrequencyGoesByTheLevelsBand) {
    ads()->frequentShowInterstitial(3);
    ads()->frequentShowInterstitial2(5);
    ads()->frequentShowInterstitial3(7);
    // The levels stand on both sides of each border: 7 and 8, then 14 and 15. Three different
    // frequencies make a mix-up of bands visible.
    const std::vector<std::pair<int, int>> cases{{0, 3}, {7, 3}, {8, 5}, {14, 5}, {15, 7}, {200, 7}};
    for (const auto& [level, f] : cases) EXPECT_EQ(StateShowInterstitial::frequencyForLevel(level), f) << level;
}

TEST_F(Gate, LeavingResults) {
    struct Case {
        std::vector<std::string> results;
        bool leaves;
    };
    // Success alone keeps the gate, as does an unknown result; nothing, failed and closed leave
    // it. The last row closes twice and must still start play once.
    const std::vector<Case> cases{
        {{E::INTERSTITIAL_SUCCESS}, false},
        {{"somethingElse"}, false},
        {{E::INTERSTITIAL_SUCCESS, E::INTERSTITIAL_NOTHING}, true},
        {{E::INTERSTITIAL_FAILED}, true},
        {{E::INTERSTITIAL_SUCCESS, E::INTERSTITIAL_CLOSED, E::INTERSTITIAL_CLOSED}, true},
    };
    auto velnora = network(T::VELNORA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.back());
        const int before = plays();
        enter(StateShowInterstitial::stateClass());
        ASSERT_TRUE(driver.isTextVisible("Loading"));
        for (const auto& r : c.results) velnora->reportInterstitial(r);
        driver.step(1);
        EXPECT_EQ(plays(), before + (c.leaves ? 1 : 0));
        EXPECT_EQ(current(), c.leaves ? "StatePlayingGame" : "StateShowInterstitial");
        // A result after the gate is gone changes nothing: no second start of the level.
        velnora->reportInterstitial(E::INTERSTITIAL_CLOSED);
        driver.step(1);
        // Holds for both kinds of row: where the gate had stayed, the closing result just sent is
        // what ends it, and where it had left, that result adds no second start.
        EXPECT_EQ(plays(), before + 1);
    }
}

TEST_F(Gate, AnAnswerFromInsideTheShowStillBuildsTheLoadingScreenForOneFrame) {
    network(T::VELNORA)->answerAtOnce = E::INTERSTITIAL_FAILED;
    StateShowInterstitial::contShow(0);
    enter(StateShowInterstitial::stateClass());
    EXPECT_TRUE(driver.isTextVisible("Loading"));
    // A show that fails still raises the counter, unlike a try that finds no ready network.
    EXPECT_EQ(StateShowInterstitial::contShow(), 1);
    driver.step(1);
    EXPECT_EQ(current(), "StatePlayingGame");
    EXPECT_FALSE(driver.isTextVisible("Loading")) << "the loading screen went with the gate";
}

TEST_F(Gate, AfterSixSecondsWithoutAResultThePlayButtonTakesThePlaceOfLoading) {
    network(T::VELNORA);
    enter(StateShowInterstitial::stateClass());
    // Six seconds at 24 frames each make 144 frames. The checks at 142 and at 144 pin the change
    // to the last two of them.
    const int framesToSix = 6 * 24;
    driver.step(framesToSix - 2);
    EXPECT_FALSE(playButton());
    EXPECT_TRUE(driver.isTextVisible("Loading"));
    driver.step(2);
    ASSERT_TRUE(playButton());
    EXPECT_FALSE(driver.isTextVisible("Loading"));
    EXPECT_EQ(current(), "StateShowInterstitial");
    ASSERT_TRUE(tap(StateBaseQVUI::BUTTON_BACK));
    driver.step(1);
    EXPECT_EQ(current(), "StatePlayingGame");
}

// SetUp() has put an id into the rotation, but no network is registered under it, so the gate
// finds nothing to show and the counter stays at 0.
TEST_F(Gate, WithNoNetworkRegisteredTheGatePassesToPlay) {
    StateShowInterstitial::contShow(0);
    pass();
    EXPECT_EQ(current(), "StatePlayingGame");
    EXPECT_EQ(StateShowInterstitial::contShow(), 0);
}

namespace {

struct Choice {
    // Becomes part of the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits and underscores.
    const char* what;
    std::vector<int> rotation;
    int index;
    std::vector<std::tuple<int, bool, bool>> networks; // id, supported, ready
    std::vector<std::string> trace;
    int indexAfter;
};

class GateChoice : public GateBase, public ::testing::WithParamInterface<Choice> {};

} // namespace

TEST_P(GateChoice, TheCurrentNetworkThenTheSecondChoiceThenTheHouseNetwork) {
    const Choice& c = GetParam();
    ads()->setListInterstitialsId(c.rotation);
    for (int i = 0; i < c.index; ++i) ads()->incrementIndexInterstitial();
    for (const auto& [id, supported, ready] : c.networks) network(id, supported, ready);
    // No frame is stepped afterwards: the network is chosen while the gate is entered, so the
    // trace is already complete.
    enter(StateShowInterstitial::stateClass());
    EXPECT_EQ(trace, c.trace);
    // The rotation moves on by one and wraps, even if another network was shown: with two entries
    // index 1 goes back to 0.
    EXPECT_EQ(ads()->indexInterstitial(), c.indexAfter);
}

// The numbers in a trace are network ids: 0 is AD_MOB, 4 is VELNORA, the house network, and 17 is
// SUPERSONIC. Where nothing is ready, 4 is asked as the current network, 0 as the second choice
// and 4 again as the house network, and no show follows. An unsupported network leaves no question
// in the trace.
INSTANTIATE_TEST_SUITE_P(
    Networks, GateChoice,
    ::testing::Values(
        Choice{"CurrentReady", {T::AD_MOB, T::VELNORA}, 0, {{T::AD_MOB, true, true}}, {"ready?0", "show0"}, 1},
        Choice{"AdMobNotReadySupersonicSecond", {T::VELNORA, T::AD_MOB}, 1,
               {{T::AD_MOB, true, false}, {T::SUPERSONIC, true, true}}, {"ready?0", "ready?17", "show17"}, 0},
        Choice{"UnsupportedIsNotAskedIfReady", {T::SUPERSONIC}, 0,
               {{T::SUPERSONIC, false, true}, {T::AD_MOB, true, true}}, {"ready?0", "show0"}, 0},
        Choice{"HouseNotReadyAdMobThenHouseAgain", {T::VELNORA}, 0,
               {{T::VELNORA, true, false}, {T::AD_MOB, true, false}}, {"ready?4", "ready?0", "ready?4"}, 0},
        Choice{"EmptySlotGoesToTheHouseNetwork", {T::AD_MOB, T::NOTHING}, 1, {{T::VELNORA, true, true}},
               {"ready?4", "show4"}, 0},
        Choice{"UnregisteredIdGoesToTheHouseNetwork", {T::CHARTBOOST}, 0, {{T::VELNORA, true, true}},
               {"ready?4", "show4"}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

class GateShots : public screentest::ScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    GateShots() : ScreenTest(GetParam()) {}
};

TEST_P(GateShots, LoadingAndThePlayButton) {
    ZOLK_CurrentDevice::getInstance()->allowInterstitials(true);
    StateShowInterstitial::FIRST_TIME(false);
    std::vector<std::string> trace;
    // No answer is set for this network, so the loading screen stays for the first picture and the
    // wait of 144 frames brings up the button for the second.
    ZOLK_AdNetworksManager::getInstance()->addAdNetwork(ZOLK_Create<GateNetwork>(T::VELNORA, true, true, &trace));
    ZOLK_AdNetworksManager::getInstance()->setListInterstitialsId(std::vector<int>{T::VELNORA});
    enter(StateShowInterstitial::stateClass());
    shot("screen_state_interstitial_loading");
    driver.step(6 * 24);
    shot("screen_state_interstitial_play");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GateShots, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
