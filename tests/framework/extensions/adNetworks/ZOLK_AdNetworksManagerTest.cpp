/*
 * Feeds the ad-network manager with fake networks and XML lists, then reads the outcome from the
 * shared trace, the manager's getters and the callbacks. Registering networks and loading a list
 * are separate steps: the list says whose turn it is, and the registry says whether that turn can
 * be served. The walks for banners and interstitials need both. The last group fetches a list from
 * a loopback HTTP server and checks when it may replace the one loaded locally. The base network,
 * the id texts and the number parsing have tests of their own.
 */
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"

#include "framework/FrameworkTestSupport.hpp"
#include "framework/extensions/adNetworks/AdNetworksTestSupport.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdListNumbers.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksTypeEvents.hpp"
#include "support/Headless.hpp"
#include "support/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <atomic>

using adtest::FakeNetwork;
using T = ZOLK_AdNetworkTypes;
using E = ZOLK_AdNetworksTypeEvents;
using Ids = std::vector<int>;
using Lines = std::vector<std::string>;

namespace {

// Repeated entries are kept and act as weights: adMob holds three of the four banner slots. There
// is no incentivized section, so that rotation comes out empty.
const char* const BUILT_IN = R"(<adNetworks>
  <interstitials frequent="3" frequent2="2" frequent3="2">
    <adNetwork id="adMob"/><adNetwork id="supersonic"/><adNetwork id="adMob"/><adNetwork id="supersonic"/>
    <adNetwork id="velnora"/>
  </interstitials>
  <banners><adNetwork id="adMob"/><adNetwork id="adMob"/><adNetwork id="velnora"/><adNetwork id="adMob"/></banners>
</adNetworks>)";

class AdNetworksManagerTest : public testsupport::HeadlessTest {
protected:
    std::shared_ptr<ZOLK_AdNetworksManager> manager = ZOLK_AdNetworksManager::getInstance();
    Lines trace;
    testsupport::CapturedDebug debug;

    // If the id is already taken, the returned fake is not the registered one, because the manager
    // keeps the first.
    std::shared_ptr<FakeNetwork> add(int id, bool supported = true) {
        auto n = ZOLK_Create<FakeNetwork>(id, supported, &trace);
        manager->addAdNetwork(n);
        return n;
    }
    // The three game networks, supported.
    void registerGameNetworks() {
        // In the trace these three appear as 0, 4 and 17.
        add(T::AD_MOB);
        add(T::VELNORA);
        add(T::SUPERSONIC);
    }
    // Drops the hide and remove lines, so a test can compare the sequence of banners alone. The
    // rfind at position 0 is a prefix test.
    Lines shows() const {
        Lines out;
        for (auto& t : trace)
            if (t.rfind("show:", 0) == 0) out.push_back(t);
        return out;
    }
    std::string banners(const char* ids) {
        return std::string("<adNetworks><banners>") + ids + "</banners></adNetworks>";
    }
};

std::string entries(std::initializer_list<const char*> ids) {
    std::string out;
    for (auto id : ids) out += std::string("<adNetwork id=\"") + id + "\"/>";
    return out;
}

} // namespace

TEST_F(AdNetworksManagerTest, BaseNetworkDefaultsTwoPhaseConstructionAndResults) {
    auto n = ZOLK_Create<FakeNetwork>(T::VELNORA, false, &trace);
    // VELNORA is 4, and the omitted parameters dump as "null". Interstitials are permitted by
    // default, even on a network that turns out to be unsupported.
    EXPECT_EQ(n->seenAtInit, "4|first|second|null|canUse") << "init finds the id, texts and parameters in place";
    EXPECT_FALSE(n->isSupported());
    EXPECT_TRUE(n->canUseInterstitial());
    EXPECT_TRUE(n->isInterstitialReady()) << "a network that does not override it is always ready";
    EXPECT_FALSE(n->isVideoForVirtualCurrencyReady());
    EXPECT_EQ(n->paramText(0), "") << "a null parameter list is allowed";
    // The braces build a two-element JSON array, not an object, because the elements are not
    // pairs. Index 0 is text, index 1 a number and index 2 lies past the end; the last two both
    // read as empty.
    auto withParams = ZOLK_Create<FakeNetwork>(T::SUPERSONIC, true, &trace, nlohmann::json{"DefaultInterstitial", 3});
    EXPECT_TRUE(withParams->isSupported());
    EXPECT_EQ(withParams->paramText(0), "DefaultInterstitial");
    EXPECT_EQ(withParams->paramText(1), "") << "a parameter that is no text reads as empty";
    EXPECT_EQ(withParams->paramText(2), "");

    // The latest show's callback gets every later result.
    Lines first, second;
    n->showInterstitialAd([&](const std::string& r) { first.push_back(r); });
    EXPECT_TRUE(n->visible());
    // Replaces the first callback although that show has not reported yet. Reporting success does
    // not use the callback up, so the closing result reaches it too.
    n->showInterstitialAd([&](const std::string& r) { second.push_back(r); });
    n->reportInterstitial(E::INTERSTITIAL_SUCCESS);
    n->reportInterstitial(E::INTERSTITIAL_CLOSED);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (Lines{"interstitialSuccess", "interstitialClosed"}));
    n->hideInterstitialAd();
    EXPECT_FALSE(n->visible());

    // A receiver that is gone gets nothing: results are held weakly.
    struct Receiver {
        Lines got;
    };
    auto receiver = std::make_shared<Receiver>();
    std::weak_ptr<Receiver> watch = receiver;
    n->showInterstitialAd(ZOLK_AbstractAdNetwork::resultFor(receiver, [](Receiver& r, const std::string& result) {
        r.got.push_back(result);
    }));
    n->reportInterstitial(E::INTERSTITIAL_SUCCESS);
    EXPECT_EQ(receiver->got, Lines{"interstitialSuccess"});
    // The callback is still installed in the network. If resultFor held the receiver strongly,
    // this reset would leave it alive and the watch would not expire.
    receiver.reset();
    EXPECT_TRUE(watch.expired()) << "the network does not keep its receiver alive";
    // Nothing is left to inspect; what counts is that the call returns without touching the dead
    // receiver.
    n->reportInterstitial(E::INTERSTITIAL_CLOSED);

    // Rewards are stored outside the receiver so they can still be read once it is gone. The third
    // value tells whether the extra data was null, as it is when reportReward gets just two
    // arguments.
    std::vector<std::tuple<bool, int, bool>> rewards;
    auto rewardee = std::make_shared<Receiver>();
    n->showVideoForVirtualCurrency(
        ZOLK_AbstractAdNetwork::rewardFor(rewardee, [&](Receiver&, bool ok, int amount, const nlohmann::json& extra) {
            rewards.emplace_back(ok, amount, extra.is_null());
        }),
        nullptr);
    n->reportReward(true, 5);
    rewardee.reset();
    // Dropped because the rewardee is gone, so the list keeps its single entry.
    n->reportReward(false, 0);
    EXPECT_EQ(rewards, (std::vector<std::tuple<bool, int, bool>>{{true, 5, true}}));
}

TEST(AdNetworkTypes, ListTextsNameTheIdsExactly) {
    const std::pair<const char*, int> known[] = {
        {"adMob", 0},     {"adColony", 2},  {"iAd", 3},        {"velnora", 4},     {"heyzap", 5},
        {"chartboost", 6}, {"quillfen", 7}, {"adBuddiz", 8},   {"vrq", 9},         {"vungle", 10},
        {"ogury", 11},    {"appNext", 12},  {"appLovin", 13},  {"universal", 14},  {"aerServ", 15},
        {"mobilCore", 16}, {"supersonic", 17}, {"nothing", 999}};
    for (const auto& [text, id] : known) EXPECT_EQ(T::fromListId(text), id) << text;
    // Matching is exact: another case, a trailing space or a number as text all fail. They give
    // nullopt, not 999, so an unknown text stays distinct from the real entry "nothing".
    for (const char* other : {"revMob", "AdMob", "adMob ", "", "NOTHING", "18"})
        EXPECT_EQ(T::fromListId(other), std::nullopt) << other;
    EXPECT_EQ(E::INTERSTITIAL_NOTHING, "interstitialNothing");
}

TEST_F(AdNetworksManagerTest, ANetworkRunsOnTheFrameLoopUntilDestroyed) {
    auto loop = ZOLK_Create<fwtest::TestLoop>();
    auto n = ZOLK_Create<FakeNetwork>(T::AD_MOB, true, &trace);
    driver.step(2);
    EXPECT_EQ(n->updates, 2);
    n->destroy();
    // The count stays at 2, so destroy takes the network off the loop even though the test still
    // holds it.
    driver.step(2);
    EXPECT_EQ(n->updates, 2);
}

TEST_F(AdNetworksManagerTest, RegistryKeepsTheFirstNetworkOfAnId) {
    auto admob = add(T::AD_MOB);
    add(T::AD_MOB);
    // A null network is ignored and leaves the registry as it was.
    manager->addAdNetwork(nullptr);
    EXPECT_EQ(manager->getAdNetwork(T::AD_MOB), admob);
    EXPECT_TRUE(manager->containAdNetwork(T::AD_MOB));
    EXPECT_EQ(manager->getAdNetwork(T::NOTHING), nullptr);
    EXPECT_FALSE(manager->containAdNetwork(T::VELNORA));
}

TEST_F(AdNetworksManagerTest, TheListSetsRotationsAndFrequencies) {
    // The value before a list has been loaded.
    EXPECT_EQ(manager->frequentShowInterstitial(), 1);
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(BUILT_IN));
    EXPECT_EQ(manager->listInterstitialsId(), (Ids{T::AD_MOB, T::SUPERSONIC, T::AD_MOB, T::SUPERSONIC, T::VELNORA}));
    EXPECT_EQ(manager->listBannersId(), (Ids{T::AD_MOB, T::AD_MOB, T::VELNORA, T::AD_MOB}));
    EXPECT_TRUE(manager->listIncentivizedId().empty());
    EXPECT_EQ(manager->frequentShowInterstitial(), 3);
    EXPECT_EQ(manager->frequentShowInterstitial2(), 2);
    EXPECT_EQ(manager->frequentShowInterstitial3(), 2);

    // Each section takes only its own ids, exactly as spelled; the root's name is not looked at.
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(
        "<anything><incentivized>" + entries({"adMob", "supersonic", "velnora"}) + "</incentivized><banners>" +
        entries({"supersonic", "nothing", "AdMob", "aerServ", "velnora"}) +
        R"(<adNetwork/><other id="adMob"/></banners><interstitials frequent="4">)" +
        entries({"nothing", "vrq", "mobilCore"}) + "</interstitials></anything>"));
    // adMob is not taken for incentivized videos, nor supersonic for banners, though both are
    // known ids. The banners section also drops the wrongly spelled "AdMob", the entry without an
    // id and the element with another name, but keeps "nothing" as an empty slot.
    EXPECT_EQ(manager->listIncentivizedId(), (Ids{T::SUPERSONIC, T::VELNORA}));
    EXPECT_EQ(manager->listBannersId(), (Ids{T::NOTHING, T::AERSERV, T::VELNORA}));
    EXPECT_EQ(manager->listInterstitialsId(), (Ids{T::NOTHING, T::VRQ, T::MOBILCORE}));
    EXPECT_EQ(manager->frequentShowInterstitial(), 4) << "only the frequencies the list names change";
    EXPECT_EQ(manager->frequentShowInterstitial2(), 2);
    EXPECT_EQ(manager->frequentShowInterstitial3(), 2);

    // Not well-formed: logged, nothing changes. Parsed without sections: every rotation is empty.
    debug.clear();
    EXPECT_FALSE(manager->loadAdNetwokListFromXML("<adNetworks><banners></adNetworks>"));
    EXPECT_TRUE(debug.contains("ZOLK_AdNetworksManager::loadAdNetwokListFromXML;The ad-network list is not well-formed"));
    // The three banners of the previous list are still there, so a failed parse does not leave a
    // half-applied one.
    EXPECT_EQ(manager->listBannersId().size(), 3u);
    ASSERT_TRUE(manager->loadAdNetwokListFromXML("<adNetworks/>"));
    EXPECT_TRUE(manager->listBannersId().empty());
    EXPECT_TRUE(manager->listInterstitialsId().empty());
    // Frequencies survive a list that names none, whereas rotations are replaced by empty ones.
    EXPECT_EQ(manager->frequentShowInterstitial(), 4);
    EXPECT_EQ(manager->getCurrentInterstitialAdNetwork(), T::NOTHING);
    EXPECT_EQ(manager->indexInterstitial(), 0);
}

TEST_F(AdNetworksManagerTest, ListNumbersAreDecimalOrHexTruncatedAndZeroWhenNotANumber) {
    // Fractions are cut toward zero, so "-2.9" gives -2. Spaces around a number are allowed, but
    // trailing letters spoil the whole text: "3abc" gives 0, not 3. Values too large for an int,
    // decimal or hex, stop at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"", 0},     {"abc", 0}, {"2.9", 2},     {"-2.9", -2},        {"0x3", 3},           {"0x44196a", 0x44196a},
        {" 7 ", 7},  {"-2", -2}, {"0x", 0},      {"0xZZ", 0},         {"1e2", 100},         {"inf", 0},
        {"nan", 0},  {"3abc", 0}, {"99999999999", 2147483647}, {"0xFFFFFFFFFFFF", 2147483647}, {"--1", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ZOLK_AdListNumbers::parse(text), value) << '"' << text << '"';
    // As frequencies.
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(R"(<l><interstitials frequent="" frequent2="2.9" frequent3="0x3"/></l>)"));
    // An attribute that is present but empty sets 0; a missing one would have left the starting
    // value of 1.
    EXPECT_EQ(manager->frequentShowInterstitial(), 0);
    EXPECT_EQ(manager->frequentShowInterstitial2(), 2);
    EXPECT_EQ(manager->frequentShowInterstitial3(), 3);
}

TEST_F(AdNetworksManagerTest, BannerWalksShowTheRotationWithFailOver) {
    // A case loads one list, runs its steps and compares the banners shown, the slot the next turn
    // starts from, and the try count after the last step.
    struct Case {
        const char* name;
        std::string list;
        std::vector<char> steps; // 'n' showNextBanner, 'f' a failed banner
        Lines shown;
        int index;
        int tries;
    };
    // Five turns over four slots wrap to index 1, and the count is back at 1 because
    // showNextBanner starts it afresh. In the fail-over case one turn and two failures show 0, 4
    // and 0; the third failure shows nothing, as all three entries have been tried. "nothing" ends
    // the turn when it comes first, but is skipped when the walk reaches it after passing over
    // another entry.
    const Case cases[] = {
        {"the rotation in turn", entries({"adMob", "adMob", "velnora", "adMob"}), {'n', 'n', 'n', 'n', 'n'},
         {"show:0", "show:0", "show:4", "show:0", "show:0"}, 1, 1},
        {"an empty slot first gives a turn without a banner", entries({"nothing", "adMob"}), {'n'}, {}, 1, 1},
        {"then the next entry", entries({"nothing", "adMob"}), {'n', 'n'}, {"show:0"}, 0, 1},
        {"fail-over goes on until every entry was tried", entries({"adMob", "velnora", "adMob"}),
         {'n', 'f', 'f', 'f'}, {"show:0", "show:4", "show:0"}, 0, 3},
        {"ids without networks are passed over", entries({"aerServ", "aerServ"}), {'n'}, {}, 1, 3},
        {"an unregistered or unsupported network is passed over", entries({"iAd", "supersonic", "velnora"}),
         {'n'}, {"show:4"}, 0, 2},
        {"an empty slot later is passed over", entries({"iAd", "nothing", "velnora"}), {'n'}, {"show:4"}, 0, 3},
    };
    for (const auto& c : cases) {
        // Index and try count live in the manager, so a new one is needed for each case. The
        // fixture's pointer must be fetched again, or it would still refer to the previous
        // manager.
        ZOLK_Singleton::resetForTests();
        manager = ZOLK_AdNetworksManager::getInstance();
        trace.clear();
        add(T::AD_MOB);
        add(T::VELNORA);
        // iAd is registered but unsupported, while supersonic and aerServ are not registered at
        // all, which covers both reasons for passing over an entry.
        manager->addAdNetwork(ZOLK_Create<FakeNetwork>(T::IAD, false, &trace));
        ASSERT_TRUE(manager->loadAdNetwokListFromXML(banners(c.list.c_str())));
        for (char s : c.steps) s == 'n' ? manager->showNextBanner() : manager->showNextBannerOnBannerFail();
        EXPECT_EQ(shows(), c.shown) << c.name;
        EXPECT_EQ(manager->indexBanner(), c.index) << c.name;
        EXPECT_EQ(manager->bannerTryCount(), c.tries) << c.name;
    }
}

TEST_F(AdNetworksManagerTest, BannerControlHidesTheOldBannerAndRemovesTheCurrentOne) {
    registerGameNetworks();
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(BUILT_IN));
    // Without an argument canShowBanner reads the flag, which starts false; with one it sets it.
    EXPECT_FALSE(manager->canShowBanner());
    manager->canShowBanner(true);
    EXPECT_TRUE(manager->canShowBanner());
    manager->showNextBanner();
    manager->showNextBanner();
    EXPECT_TRUE(manager->visibleBanner());
    manager->destroyActualBanner();
    EXPECT_FALSE(manager->visibleBanner());
    // The first two slots are both adMob, and the second turn still hides it before showing it
    // again. Destroying asks for a remove and not for another hide.
    EXPECT_EQ(trace, (Lines{"show:0", "hide:0", "show:0", "remove:0"}));
    // An empty slot's turn leaves the banner on screen as it was.
    trace.clear();
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(banners(entries({"nothing", "velnora"}).c_str())));
    manager->showNextBanner();
    EXPECT_TRUE(trace.empty());
    // Nothing to walk.
    ASSERT_TRUE(manager->loadAdNetwokListFromXML("<adNetworks/>"));
    // With an empty rotation both walks return without touching a network.
    manager->showNextBanner();
    manager->showNextBannerOnBannerFail();
    EXPECT_TRUE(trace.empty());
}

TEST_F(AdNetworksManagerTest, InterstitialRotationAndFailOver) {
    registerGameNetworks();
    EXPECT_EQ(manager->getCurrentInterstitialAdNetwork(), T::NOTHING) << "an empty rotation";
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(BUILT_IN));
    EXPECT_EQ(manager->getCurrentInterstitialAdNetwork(), T::AD_MOB);
    // Four steps from index 0 reach the fifth and last slot, velnora; the fifth step wraps.
    for (int k = 0; k < 4; ++k) manager->incrementIndexInterstitial();
    EXPECT_EQ(manager->getCurrentInterstitialAdNetwork(), T::VELNORA);
    manager->incrementIndexInterstitial();
    EXPECT_EQ(manager->indexInterstitial(), 0) << "the index wraps";

    // A failed load while no walk has run shows the first usable network from the gate's index at
    // once, and moves that index on.
    manager->incrementIndexInterstitial();
    // The index stands at 1 here, which is supersonic, so network 17 is shown and the index moves
    // to 2.
    manager->showNextInterstitialOnFail();
    EXPECT_EQ(trace, (Lines{"interstitial:17"}));
    EXPECT_EQ(manager->indexInterstitial(), 2);
    EXPECT_TRUE(manager->visibleInterstitial());

    // The manager's own walk: results go to its callback; an empty slot first reports "nothing".
    Lines results;
    auto record = [&](const std::string& r) { results.push_back(r); };
    ASSERT_TRUE(manager->loadAdNetwokListFromXML("<l><interstitials>" + entries({"nothing", "iAd", "velnora"}) +
                                                 "</interstitials></l>"));
    trace.clear();
    manager->showNextInterstitial(record);
    EXPECT_EQ(results, Lines{"interstitialNothing"});
    EXPECT_TRUE(trace.empty());
    manager->showNextInterstitial(record);
    // The walk passes over iAd, which is not registered. The interstitial of network 17 is still
    // visible from the fail-over above and is hidden before the new one appears.
    EXPECT_EQ(trace, (Lines{"hideInterstitial:17", "interstitial:4"}));
    // The cast holds because the networks registered here are all fakes made by add.
    auto velnora = std::static_pointer_cast<FakeNetwork>(manager->getAdNetwork(T::VELNORA));
    velnora->reportInterstitial(E::INTERSTITIAL_SUCCESS);
    EXPECT_EQ(results, (Lines{"interstitialNothing", "interstitialSuccess"}));
    ASSERT_TRUE(manager->loadAdNetwokListFromXML("<l><interstitials>" + entries({"iAd", "vrq"}) + "</interstitials></l>"));
    manager->showNextInterstitial(record);
    // Neither id has a registered network, so the walk runs out of entries and reports the failure
    // through the same callback.
    EXPECT_EQ(results.back(), "interstitialFailed");

    // The preload walk stops at the first usable network and leaves the index on it.
    ASSERT_TRUE(manager->loadAdNetwokListFromXML("<l><interstitials>" + entries({"supersonic", "adMob"}) +
                                                 "</interstitials></l>"));
    trace.clear();
    manager->preloadNextInterstitial();
    manager->preloadNextInterstitial();
    EXPECT_EQ(trace, (Lines{"preload:17"})) << "one preload until a show";
    EXPECT_EQ(manager->indexInterstitial(), 0);
}

TEST_F(AdNetworksManagerTest, IncentivizedCallsBackAtOnceWithoutANetwork) {
    registerGameNetworks();
    std::vector<std::pair<bool, int>> got;
    manager->showIncentivizedByIdNetwork(T::VUNGLE, [&](bool ok, int n, const nlohmann::json&) { got.emplace_back(ok, n); },
                                         nullptr);
    // vungle is not registered, so the callback runs with false and 0 before the call returns; no
    // frame is stepped in between.
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 0}}));
    // The fakes keep the base answer that no video is ready, and no list has been loaded, so the
    // rotation is empty as well.
    EXPECT_EQ(manager->getNextIncentivizedAdNetwork(), nullptr) << "no network of the fakes has a video ready";
}

// ---- the remote list ----

namespace {

class AdNetworkListRemoteTest : public AdNetworksManagerTest {
protected:
    nettest::LoopbackServer server;
    // Gate for the response. It is atomic because the test sets it while the server's handler
    // polls it from another thread.
    std::atomic<bool> open{false};
    // The handler reads this while the server runs, so a test that wants another body must set it
    // before calling serve.
    std::string body = "<adNetworks><interstitials frequent=\"5\">" + entries({"velnora"}) +
                       "</interstitials><banners>" + entries({"velnora", "adMob"}) + "</banners></adNetworks>";

    void serve(int status = 200) {
        // Holds the response back until the gate opens, which lets a test decide when the remote
        // list arrives. Stopping the server also ends the wait; otherwise the handler would hang
        // on a gate that stays shut.
        server.http.Get("/ads.xml", [this, status](const httplib::Request&, httplib::Response& res) {
            while (!open && !server.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.status = status;
            res.set_content(body, "text/xml");
        });
        server.start();
    }
    // As at start-up: the remote list is asked for first, then the built-in one applied.
    void startUp() {
        manager->loadXMLAdNetworkFromURL(server.url("/ads.xml"));
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(manager->loadAdNetwokListFromXML(BUILT_IN));
    }
    // Four banner slots and a frequency of 3 tell this list from the default remote one, which has
    // two slots and a frequency of 5.
    void expectBuiltIn() {
        EXPECT_EQ(manager->listBannersId(), (Ids{T::AD_MOB, T::AD_MOB, T::VELNORA, T::AD_MOB}));
        EXPECT_EQ(manager->frequentShowInterstitial(), 3);
    }
};

} // namespace

TEST_F(AdNetworkListRemoteTest, ARemoteListArrivingLaterReplacesTheBuiltInOne) {
    serve();
    startUp();
    registerGameNetworks();
    manager->canShowBanner(true);
    manager->showNextBanner();
    // Together with the banner turn above, this moves both indexes off 0, so the zeros checked at
    // the end prove a reset.
    manager->incrementIndexInterstitial();
    // The gate is still shut, so the request is pending and the local list is the one in force.
    expectBuiltIn();
    open = true;
    // The count of 2 marks the arrival, since the built-in list has four banner entries.
    ASSERT_TRUE(stepUntil([&] { return manager->listBannersId().size() == 2; }));
    EXPECT_EQ(manager->listBannersId(), (Ids{T::VELNORA, T::AD_MOB}));
    EXPECT_EQ(manager->listInterstitialsId(), (Ids{T::VELNORA}));
    EXPECT_EQ(manager->frequentShowInterstitial(), 5);
    // The remote list names no second frequency, so the built-in value stays.
    EXPECT_EQ(manager->frequentShowInterstitial2(), 2);
    EXPECT_EQ(manager->indexBanner(), 0);
    EXPECT_EQ(manager->indexInterstitial(), 0);
    // Asked for once per run.
    manager->loadXMLAdNetworkFromURL(server.url("/ads.xml"));
    // Leaves time for an unwanted second request to reach the server before the requests are
    // counted.
    stepFor(std::chrono::milliseconds(100));
    EXPECT_EQ(server.requests, 1);
}

TEST_F(AdNetworkListRemoteTest, AFailedRemoteListIsNeverApplied) {
    // The body is the same well-formed list as in the successful case, so the status alone must
    // keep it from being applied.
    serve(404);
    open = true;
    startUp();
    ASSERT_TRUE(stepUntil([&] { return debug.contains("Error loading item ID"); }));
    // Steps on after the error is logged, so a list applied late would still be noticed.
    stepFor(std::chrono::milliseconds(100));
    expectBuiltIn();
}

TEST_F(AdNetworkListRemoteTest, AMalformedRemoteListChangesNothing) {
    // The banners element is not closed. Had its entry been taken, the rotation would hold one
    // banner instead of four.
    body = "<adNetworks><banners>" + entries({"velnora"}) + "</adNetworks>";
    serve();
    open = true;
    startUp();
    // The log message is the one visible sign that the response was handled, since the list itself
    // must not change.
    ASSERT_TRUE(stepUntil([&] { return debug.contains("The ad-network list is not well-formed"); }));
    expectBuiltIn();
}

TEST_F(AdNetworkListRemoteTest, AnEmptyAddressMakesNoTraffic) {
    // The server runs although no request is expected, so that one made by mistake would be
    // counted.
    serve();
    manager->loadXMLAdNetworkFromURL("");
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(BUILT_IN));
    stepFor(std::chrono::milliseconds(100));
    expectBuiltIn();
    EXPECT_EQ(server.requests, 0);
}
