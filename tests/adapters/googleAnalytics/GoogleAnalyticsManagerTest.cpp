/*
 * Checks which views and events the analytics adapter sends, in what order, and which counters it
 * keeps in stored data. A launch is simulated by starting a new adapter; the counters outlive it,
 * so a later launch or a repeated game event no longer sends its "first time" event. Tests set a
 * mark in the list of everything sent, act, and compare only what came after the mark. Sending and
 * counting go together: an adapter that is not started, has ended or finds no package does
 * neither.
 */
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/display/Clip.hpp"
#include "platform/packages/AnalyticsPackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace adapters;

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// A 1080 x 1920 device running the game's stage, with simulated packages and a fresh data directory.
class GoogleAnalyticsTest : public testsupport::HeadlessTest {
protected:
    // This device size is what the expected resolution events and the stored resolution key
    // contain, not the 640 x 960 given to initStage. Changing it means changing those texts too.
    GoogleAnalyticsTest() : testsupport::HeadlessTest(1080, 1920) {}
    void SetUp() override {
        platform::LocalStore::setDataDirectory(testsupport::tempDir("analytics"));
        auto main = std::make_shared<platform::Clip>();
        // The clip is put on the stage before initStage receives it as the game's root.
        stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, 640, 960);
    }
    void TearDown() override { platform::LocalStore::setDataDirectory(""); }

    // One launch: a new adapter started as the facade starts it.
    std::shared_ptr<GoogleAnalyticsManager> launch() {
        // Only the adapter is new. The data directory stays the same within a test, so a second
        // call acts as the next launch of an installed game. Without the package the adapter comes
        // back unstarted.
        auto adapter = std::make_shared<GoogleAnalyticsManager>();
        if (adapter->isSupported()) adapter->startSession(adapter, "UA-0000-1", nullptr);
        return adapter;
    }
    // Returns what was sent since the last call and moves the mark to the end: with a mark of 5
    // and 8 entries sent, it returns the last three and sets the mark to 8. A call whose result is
    // ignored just skips everything sent so far.
    static Lines sentSince(std::size_t& mark) {
        Lines all = testsupport::analyticsSent();
        // The limit keeps the start inside the list when the mark is larger than its size; an
        // iterator past the end would be undefined behaviour.
        Lines out(all.begin() + long(std::min(mark, all.size())), all.end());
        mark = all.size();
        return out;
    }
    // A key that was never written comes back as a null json, which tests use to show that nothing
    // was counted. A counter is stored as an array with one number, so a count of one reads as
    // [1].
    static json stored(const std::string& key) {
        auto v = ZOLK_SharedData::readKeyData(GoogleAnalyticsManager::GOOGLE_ANALYTICS_DATA, key);
        return v ? *v : json();
    }

    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;
};

const Lines FIRST_LAUNCH = {
    "view:Start Session",
    "event:Session|start session|01",
    "event:Session|start session first time",
    "event:Session|screen resolution|1080x1920",
    "event:Session|screen resolution first time|1080x1920",
};

} // namespace

TEST_F(GoogleAnalyticsTest, FirstLaunchThroughTheFacadeSendsTheStartInOrder) {
    ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
    EXPECT_TRUE(ZOLK_Ganalytics::getInstance()->isSupported());
    EXPECT_TRUE(debug.contains("Google Analytics support;;Log"));
    EXPECT_EQ(testsupport::analyticsSent(), FIRST_LAUNCH);
    auto& package = platform::AnalyticsPackage::instance();
    // Asked once, although both the start and the check above needed the answer: the facade's
    // isSupported does not go back to the package.
    EXPECT_EQ(package.calls("isSupported").size(), 1u);
    ASSERT_EQ(package.calls("createTracker").size(), 1u);
    EXPECT_EQ(package.calls("createTracker")[0].args[0], "UA-0000-1");
    EXPECT_EQ(stored("Start_Session_Count"), json::array({1}));
    // Width and height are part of the key, so the counter belongs to this one resolution.
    EXPECT_EQ(stored("Screen_Resolution_1080_1920"), json::array({1}));
}

TEST_F(GoogleAnalyticsTest, TheTenthLaunchCountsOnWithoutFirstTimeEvents) {
    std::size_t mark = 0;
    for (int i = 0; i < 9; ++i) launch();
    // Drops the events of the first nine launches, so the comparison below sees the tenth alone.
    sentSince(mark);
    launch();
    // The count goes on from the stored nine and needs no padding at two digits. Both "first time"
    // events are gone, while the plain resolution event is sent at every launch.
    EXPECT_EQ(sentSince(mark), (Lines{"view:Start Session", "event:Session|start session|10",
                                      "event:Session|screen resolution|1080x1920"}));
}

TEST_F(GoogleAnalyticsTest, WithoutThePackageNothingIsSentOrCounted) {
    // Has to come before the start, because support is asked there.
    platform::Packages::setMode(platform::PackageMode::Absent);
    ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
    ZOLK_Ganalytics::getInstance()->logStartGame("Puzzle", 0);
    ZOLK_Ganalytics::getInstance()->logScreenShowInterstitial();
    EXPECT_FALSE(ZOLK_Ganalytics::getInstance()->isSupported());
    EXPECT_TRUE(debug.contains("Google Analytics not support;;Log"));
    EXPECT_TRUE(platform::AnalyticsPackage::instance().journal().empty());
    // A start or game that could not be reported leaves no counter behind, so its "first time"
    // event is not used up.
    EXPECT_TRUE(stored("Start_Session_Count").is_null());
    EXPECT_TRUE(stored("Start_Game_Puzzle_0").is_null());
}

TEST_F(GoogleAnalyticsTest, GameEventsByModeAndForTheFirstTime) {
    using Op = std::function<void(GoogleAnalyticsManager&)>;
    struct Case {
        Op op;
        // The stored counter to check after each call; empty for an action that is expected to
        // keep none.
        std::string key;
        Lines first;
        Lines again;
    };
    // The level is padded to two digits in the label but not in the key: level 9 of Quest sends
    // "Quest:09" and counts under "Start_Level_Quest_9". Leaving a level sends no "by mode" event,
    // and entering a score has neither that nor a first time.
    const Case cases[] = {
        {[](auto& a) { a.logStartGame("Puzzle", 0); },
         "Start_Game_Puzzle_0",
         {"event:Game|start game|Puzzle:00", "event:Game|start game by mode|Puzzle",
          "event:Game|start game first time|Puzzle:00"},
         {"event:Game|start game|Puzzle:00", "event:Game|start game by mode|Puzzle"}},
        {[](auto& a) { a.logStartLevel("Quest", 9); },
         "Start_Level_Quest_9",
         {"event:Game|start level|Quest:09", "event:Game|start level by mode|Quest",
          "event:Game|start level first time|Quest:09"},
         {"event:Game|start level|Quest:09", "event:Game|start level by mode|Quest"}},
        {[](auto& a) { a.logEndLevel("Line Up", 10); },
         "End_Level_Line Up_10",
         {"event:Game|end level|Line Up:10", "event:Game|end level by mode|Line Up",
          "event:Game|end level fisrt time|Line Up:10"},
         {"event:Game|end level|Line Up:10", "event:Game|end level by mode|Line Up"}},
        {[](auto& a) { a.logLeaveLevel("4", 4); },
         "Leave_Level_4_4",
         {"event:Game|leave level|4:04", "event:Game|leave level first time|4:04"},
         {"event:Game|leave level|4:04"}},
        {[](auto& a) { a.logGameOver("Chaos", 39); },
         "GameOver_Chaos_39",
         {"event:Game|game over|Chaos:39", "event:Game|game over by mode|Chaos",
          "event:Game|game over first time|Chaos:39"},
         {"event:Game|game over|Chaos:39", "event:Game|game over by mode|Chaos"}},
        // The same level in another language counts under its own key.
        {[](auto& a) { a.logStartGame("Rompecabezas", 0); },
         "Start_Game_Rompecabezas_0",
         {"event:Game|start game|Rompecabezas:00", "event:Game|start game by mode|Rompecabezas",
          "event:Game|start game first time|Rompecabezas:00"},
         {"event:Game|start game|Rompecabezas:00", "event:Game|start game by mode|Rompecabezas"}},
        {[](auto& a) { a.logEnterScore("Arcade", 123); },
         "",
         {"event:Game|enter score|Arcade:123"},
         {"event:Game|enter score|Arcade:123"}},
    };
    // One adapter serves all cases. This works because every counted case has a key of its own, so
    // each starts from zero.
    auto adapter = launch();
    std::size_t mark = 0;
    sentSince(mark);
    for (const auto& c : cases) {
        c.op(*adapter);
        EXPECT_EQ(sentSince(mark), c.first) << c.key;
        if (!c.key.empty()) {
            // The second call below must raise the same counter to two, which shows that the
            // repeat was counted even though it sent one event fewer.
            EXPECT_EQ(stored(c.key), json::array({1})) << c.key;
        }
        c.op(*adapter);
        EXPECT_EQ(sentSince(mark), c.again) << c.key;
        if (!c.key.empty()) {
            EXPECT_EQ(stored(c.key), json::array({2})) << c.key;
        }
    }
}

TEST_F(GoogleAnalyticsTest, ScreenViewsAndTheThirteenAdLabels) {
    using Op = std::function<void(GoogleAnalyticsManager&)>;
    // For the ad methods the network name is the event's action and what happened is its label, so
    // one network's events share an action.
    const std::pair<Op, std::string> cases[] = {
        {[](auto& a) { a.logScreenPrincipalMenu(); }, "view:Screen Menu Principal"},
        {[](auto& a) { a.logScreenAbout(); }, "view:Screen About"},
        {[](auto& a) { a.logScreenInstructions(); }, "view:Screen Instructions"},
        {[](auto& a) { a.logScreenHighScores(); }, "view:Screen HighScores"},
        {[](auto& a) { a.logScreenChooseMode(); }, "view:Screen Choose Mode"},
        {[](auto& a) { a.logScreenChooseLevel(); }, "view:Screen Choose Level"},
        {[](auto& a) { a.logScreenPlaying(); }, "view:Screen Playing"},
        {[](auto& a) { a.logScreenShowInterstitial(); }, "view:Screen Show Interstitial"},
        {[](auto& a) { a.logScreenEnterScore(); }, "view:Screen Enter Score"},
        {[](auto& a) { a.logScreenSettings(); }, "view:Screen Settings"},
        {[](auto& a) { a.logScreenLocalization(); }, "view:Screen Localization"},
        {[](auto& a) { a.adNetworkSupport("AdMob"); }, "event:AdNetwork|AdMob|support"},
        {[](auto& a) { a.adNetworkNotSupport("AdMob"); }, "event:AdNetwork|AdMob|not support"},
        {[](auto& a) { a.preloadInterstitial("Velnora"); }, "event:AdNetwork|Velnora|preload interstitial"},
        {[](auto& a) { a.loadInterstitial("Velnora"); }, "event:AdNetwork|Velnora|load interstitial"},
        {[](auto& a) { a.errorInterstitial("Supersonic"); }, "event:AdNetwork|Supersonic|error interstitial"},
        {[](auto& a) { a.successInterstitial("Supersonic"); }, "event:AdNetwork|Supersonic|success interstitial"},
        {[](auto& a) { a.successInterstitialPreload("AdMob"); }, "event:AdNetwork|AdMob|success interstitial preload"},
        {[](auto& a) { a.finishInterstitial("AdMob"); }, "event:AdNetwork|AdMob|finish interstitial"},
        {[](auto& a) { a.clickInterstitial("AdMob"); }, "event:AdNetwork|AdMob|click interstitial"},
        {[](auto& a) { a.loadBanner("AdMob"); }, "event:AdNetwork|AdMob|load banner"},
        {[](auto& a) { a.errorBanner("AdMob"); }, "event:AdNetwork|AdMob|error banner"},
        {[](auto& a) { a.successBanner("AdMob"); }, "event:AdNetwork|AdMob|success banner"},
        {[](auto& a) { a.clickBanner("AdMob"); }, "event:AdNetwork|AdMob|click banner"},
    };
    auto adapter = launch();
    std::size_t mark = 0;
    sentSince(mark);
    for (const auto& [op, expected] : cases) {
        op(*adapter);
        // Comparing with a list of one also shows that none of these calls sends a second event or
        // a "first time" one.
        EXPECT_EQ(sentSince(mark), Lines{expected});
    }
    // Labels keep absent apart from empty.
    adapter->trackEvent("Sharvo", "Facebook Post Succeed", "");
    adapter->trackEvent("Sharvo", "showFacebookFeedDialog");
    // An empty label leaves a closing bar in the recorded text, while an absent label leaves no
    // bar at all.
    EXPECT_EQ(sentSince(mark), (Lines{"event:Sharvo|Facebook Post Succeed|", "event:Sharvo|showFacebookFeedDialog"}));
}

TEST_F(GoogleAnalyticsTest, NotStartedOrEndedItSendsAndCountsNothing) {
    // Constructed but never given a session, so each call below has to return without sending or
    // storing.
    GoogleAnalyticsManager idle;
    idle.logStartSession();
    idle.logStartGame("Puzzle", 0);
    idle.logEnterScore("Puzzle", 0);
    idle.logScreenAbout();
    idle.trackEvent("uiEvents", "click", "Button Rate Me");
    EXPECT_TRUE(testsupport::analyticsSent().empty());
    EXPECT_TRUE(stored("Start_Session_Count").is_null());
    EXPECT_TRUE(stored("Start_Game_Puzzle_0").is_null());

    auto adapter = launch();
    std::size_t mark = 0;
    sentSince(mark);
    // Ending the session puts the adapter back to the silent state, even though the package is
    // still there.
    adapter->endSession();
    adapter->logStartGame("Puzzle", 0);
    adapter->logStartSession();
    adapter->adNetworkSupport("AdMob");
    EXPECT_TRUE(sentSince(mark).empty());
    EXPECT_TRUE(stored("Start_Game_Puzzle_0").is_null());
    // Still the one from launch(): the logStartSession after the end did not raise it to two.
    EXPECT_EQ(stored("Start_Session_Count"), json::array({1}));
}

TEST_F(GoogleAnalyticsTest, ClearDataLetsEveryFirstTimeFireAgain) {
    std::size_t mark = 0;
    // Uses up the first times of the session, the resolution and the game, so that their return
    // below can only come from clearData.
    launch()->logStartGame("Puzzle", 0);
    launch();
    sentSince(mark);
    GoogleAnalyticsManager().clearData(); // not started: it empties the store all the same
    EXPECT_TRUE(stored("Start_Session_Count").is_null());
    auto adapter = launch();
    // The same five entries as on a new device, with the session number back at 01.
    EXPECT_EQ(sentSince(mark), FIRST_LAUNCH);
    adapter->logStartGame("Puzzle", 0);
    // The "first time" event is the last of the three that a first game start sends.
    EXPECT_EQ(sentSince(mark).back(), "event:Game|start game first time|Puzzle:00");
}

// Needs no fixture, since getStringNumber is static and depends on its argument alone.
TEST(GoogleAnalyticsNumbersTest, TwoDigitsAtLeast) {
    // Two digits are a minimum, not a limit: 123 is kept whole. The last value is 2 to the power
    // of 32, which would come out as 00 if the number were cut to 32 bits on the way.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00"}, {1, "01"}, {9, "09"}, {10, "10"}, {39, "39"}, {123, "123"}, {4294967296, "4294967296"}};
    for (auto [n, text] : cases) EXPECT_EQ(GoogleAnalyticsManager::getStringNumber(n), text) << n;
}
