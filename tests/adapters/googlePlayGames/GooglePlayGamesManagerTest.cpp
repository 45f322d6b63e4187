/*
 * Drives the Google Play Games adapter through the ZOLK_GameCenter facade, over a simulated
 * GameServicesPackage, and compares the package's journal, the analytics events, the log lines and
 * the login callback's results. A call reaches the package at once, but its answer arrives in a
 * later frame(), so the same check can hold before a frame() and fail after it. eventsSince()
 * returns what was sent since its previous call, so the order of these calls decides which events
 * an expectation sees. The fixture registers two keys, starts a session and then discards the
 * traces of doing so.
 */
#include "adapters/ServicesTestSupport.hpp"
#include "adapters/googlePlayGames/GooglePlayGamesManager.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "platform/packages/GameServicesPackage.hpp"

#include <gtest/gtest.h>

using namespace adapters;

using adapterstest::Lines;
using nlohmann::json;
using platform::GameServicesPackage;

namespace {

const std::string CLASSIC = "tessarix.leaderboardClassic";
const std::string CLASSIC_ID = "CgkI-leaderboard-0";
const std::string COMPLETE = "tessarix.achievementCompleteClassic_1";
const std::string COMPLETE_ID = "CgkI-achievement-8";

class GooglePlayGamesTest : public adapterstest::ServiceAdapterTest {
protected:
    void SetUp() override {
        ServiceAdapterTest::SetUp();
        // The dictionary serves both directions: a report turns the key into the service id, and
        // the success event turns the id of the answer back into the key.
        gc->addPropToDictionary(CLASSIC, CLASSIC_ID);
        gc->addPropToDictionary(COMPLETE, COMPLETE_ID);
        gc->startSession(std::make_shared<GooglePlayGamesManager>(), "", nullptr);
        package.clearJournal();
        // The result is thrown away on purpose: the call moves the starting point, so the first
        // eventsSince() of a test returns nothing from the set-up.
        eventsSince("GameCenter");
        debug.clear();
    }
    // Signs in and forgets the traces of it.
    void signIn() {
        // login() just sends the request. The flag changes when frame() delivers the answer, so
        // the check has to come after it.
        gc->login(nullptr);
        frame();
        // A failed ASSERT in a helper leaves the helper, not the test that called it, so a test
        // goes on running after a sign-in that failed here.
        ASSERT_TRUE(gc->isLogin());
        package.clearJournal();
        eventsSince("GameCenter");
        debug.clear();
    }
    ZOLK_GameCenter::LoginCallback recordInto(std::vector<int>& results) {
        // The vector is captured by reference and must outlive the frames that may still deliver
        // an answer to this callback.
        return [&results](std::int32_t r) { results.push_back(r); };
    }

    // Holds a strong reference to the facade for the whole test. A test that wants the facade
    // destroyed must reset this pointer as well as the singletons.
    std::shared_ptr<ZOLK_GameCenter> gc = ZOLK_GameCenter::getInstance();
    GameServicesPackage& package = GameServicesPackage::instance();
};

} // namespace

TEST_F(GooglePlayGamesTest, StartingDoesNotSignInAndOnlyTheLastLoginCallbackHears) {
    EXPECT_TRUE(gc->isSupported());
    EXPECT_FALSE(gc->isLogin());
    EXPECT_TRUE(package.journal().empty());

    std::vector<int> first, second;
    gc->login(recordInto(first));
    // The second login replaces the callback but does not cancel the first request. Both signIn()
    // calls are answered, and both answers go to the second callback, which therefore hears
    // success twice.
    gc->login(recordInto(second));
    EXPECT_FALSE(gc->isLogin()) << "signed in only when the answer comes";
    frame();
    EXPECT_TRUE(gc->isLogin());
    EXPECT_EQ(first, std::vector<int>{});
    EXPECT_EQ(second, (std::vector<int>{ZOLK_GameCenter::LOGIN_SUCCESS, ZOLK_GameCenter::LOGIN_SUCCESS}));
    EXPECT_EQ(testsupport::journalText(package), (Lines{"signIn()", "signIn()"}));
    EXPECT_EQ(eventsSince("GameCenter"), (Lines{"signed In", "signed In"}));
    EXPECT_EQ(logsOf("GameCenter"), (Lines{"GameCenter;signed In", "GameCenter;signed In"}));

    // Signed in, a submission fails: the callback hears an error, the player stays signed in.
    package.fail("submitScore", "network down", 1);
    // A score has no callback of its own, so its failure goes to the login callback as
    // LOGIN_ERROR. "Save Score" is sent at the call, "Data Error" when the answer comes.
    gc->reportScoreForCategory(1234, CLASSIC);
    frame();
    EXPECT_TRUE(gc->isLogin());
    EXPECT_EQ(second.back(), ZOLK_GameCenter::LOGIN_ERROR);
    EXPECT_EQ(eventsSince("GameCenter"), (Lines{"Save Score|" + CLASSIC, "Data Error|scoreSubmitFailed: network down"}));
    EXPECT_TRUE(debug.contains("GameCenter;Data Error:scoreSubmitFailed: network down;Log"));

    // Forgotten, the callback hears nothing more; signing out clears the flag when the answer comes.
    gc->resetCallbackLogin();
    // The callback is dropped before signing out and in again. Its vector therefore stays at three
    // entries: two successes from the two logins and one error from the score.
    gc->logout();
    EXPECT_TRUE(gc->isLogin());
    frame();
    EXPECT_FALSE(gc->isLogin());
    gc->login(nullptr);
    frame();
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(eventsSince("GameCenter"), (Lines{"signed Out", "signed In"}));
}

TEST_F(GooglePlayGamesTest, AFailedSignInGivesTheError) {
    std::vector<int> results;
    package.fail("signIn", "cancelled by the player", 1);
    gc->login(recordInto(results));
    frame();
    EXPECT_FALSE(gc->isLogin());
    EXPECT_EQ(results, std::vector<int>{ZOLK_GameCenter::LOGIN_ERROR});
    EXPECT_EQ(eventsSince("GameCenter"), Lines{"Data Error|signInFailed: cancelled by the player"});
}

TEST_F(GooglePlayGamesTest, WhileSignedOutEverythingIsDroppedForGood) {
    // None of these five calls is queued for a later sign-in, and none sends so much as its "Save"
    // or "show" event.
    gc->reportScoreForCategory(500, CLASSIC);
    gc->reportAchievement(COMPLETE, 100);
    gc->revealAchievement(COMPLETE);
    gc->showAchievements();
    gc->showLeaderboardForCategory("");
    gc->login(nullptr);
    frame();
    ASSERT_TRUE(gc->isLogin());
    // One more frame gives a report held back until the sign-in the chance to show up before the
    // journal is read.
    frame();
    EXPECT_EQ(testsupport::journalText(package), Lines{"signIn()"});
    EXPECT_EQ(eventsSince("GameCenter"), Lines{"signed In"});
    EXPECT_EQ(logsOf("GameCenter"), Lines{"GameCenter;signed In"});
    EXPECT_EQ(package.openView(), "");
}

TEST_F(GooglePlayGamesTest, ReportsGoToTheServiceIdsOfTheirKeys) {
    signIn();
    gc->reportScoreForCategory(1234, CLASSIC);
    // The amount chooses the package call: 100 unlocks the achievement, while 50 becomes an
    // increment of 50 steps.
    gc->reportAchievement(COMPLETE, 100);
    gc->reportAchievement(COMPLETE, 50);
    gc->revealAchievement(COMPLETE);
    // A key missing from the dictionary does not stop the report: it goes out with an empty id,
    // and the success event comes back without a key.
    gc->reportAchievement("tessarix.neverRegistered", 100);
    // Read before frame(), because the package calls are made inside the report methods and do not
    // wait for an answer.
    EXPECT_EQ(testsupport::journalText(package),
              (Lines{testsupport::callText("submitScore", {CLASSIC_ID, 1234}),
                     testsupport::callText("unlockAchievement", {COMPLETE_ID}),
                     testsupport::callText("incrementAchievement", {COMPLETE_ID, 50}),
                     testsupport::callText("revealAchievement", {COMPLETE_ID}),
                     testsupport::callText("unlockAchievement", {""})}));
    frame();
    // The five request events come first, in the order of the calls, and the five answers follow
    // in the same order once the frame has run.
    EXPECT_EQ(eventsSince("GameCenter"),
              (Lines{"Save Score|" + CLASSIC, "Save Achievement|" + COMPLETE, "Save Achievement|" + COMPLETE,
                     "Reveal Achievement|" + COMPLETE, "Save Achievement|tessarix.neverRegistered",
                     "Score Saved success|" + CLASSIC, "Achievement Report success|" + COMPLETE,
                     "Achievement Incremented success|Achievement '" + COMPLETE + "' incremented by 50 steps!",
                     "Achievement Revaled success|" + COMPLETE,
                     // No key holds the empty id.
                     "Achievement Report success|"}));
    // The log does not mirror the events. The reveal request writes no line, the score line leaves
    // out its key, and the achievement lines add the amount that the event lacks.
    EXPECT_EQ(logsOf("GameCenter"),
              (Lines{"GameCenter;Save Score", "GameCenter;Save Achievement:" + COMPLETE + ",100",
                     "GameCenter;Save Achievement:" + COMPLETE + ",50",
                     "GameCenter;Save Achievement:tessarix.neverRegistered,100",
                     "GameCenter;Score Saved success:" + CLASSIC, "GameCenter;Achievement Report success," + COMPLETE,
                     "GameCenter;Achievement Incremented success," + COMPLETE,
                     "GameCenter;Achievement Revaled success," + COMPLETE, "GameCenter;Achievement Report success,"}));
    EXPECT_TRUE(debug.contains("**report Score:" + CLASSIC + ",1234"));
    EXPECT_TRUE(debug.contains("**report Achievement:" + COMPLETE));
}

TEST_F(GooglePlayGamesTest, ClosingAViewSendsOneActivateBeforeItsEvent) {
    auto messenger = ZOLK_Messenger::getInstance();
    // The key is registered before anything subscribes, since a subscription to an unknown key
    // receives nothing, even if the key is registered later.
    messenger->registerKey("activate", false);
    std::vector<std::size_t> closedEventsAtActivate;
    messenger->suscribe("activate", ZOLK_MessageCallback([&](const json& payload) {
                            EXPECT_EQ(payload, json::object());
                            std::size_t n = 0;
                            // Counts over all analytics sent so far, which eventsSince() does not
                            // shorten. The count must be 0, 1 and 2 for the three views, as each
                            // "activate" comes before the close event of its own view.
                            for (auto& e : testsupport::analyticsSent()) n += e == "event:GameCenter|onViewClosed";
                            closedEventsAtActivate.push_back(n);
                        }));
    signIn();
    // An empty category opens the list of leaderboards, a key opens the one board behind its
    // service id.
    const std::pair<std::function<void()>, std::string> views[] = {
        {[&] { gc->showLeaderboardForCategory(""); }, "leaderboards"},
        {[&] { gc->showLeaderboardForCategory(CLASSIC); }, "leaderboard:" + CLASSIC_ID},
        {[&] { gc->showAchievements(); }, "achievements"},
    };
    std::size_t closed = 0;
    for (const auto& [show, view] : views) {
        show();
        EXPECT_EQ(package.openView(), view);
        ASSERT_TRUE(package.closeView());
        frame();
        // Exactly one new "activate" per closed view: a second one would make the size closed + 2.
        EXPECT_EQ(closedEventsAtActivate.size(), closed + 1) << view;
        EXPECT_EQ(closedEventsAtActivate.back(), closed) << view;
        ++closed;
    }
    EXPECT_EQ(eventsSince("GameCenter"), (Lines{"show Leaderboard:", "onViewClosed", "show Leaderboard:" + CLASSIC,
                                                "onViewClosed", "show Achievements", "onViewClosed"}));
    EXPECT_EQ(logsOf("GameCenter"),
              (Lines{"GameCenter;show Leaderboard:", "GameCenter;onViewClosed", "GameCenter;show Leaderboard:" + CLASSIC,
                     "GameCenter;onViewClosed", "GameCenter;show Achievements", "GameCenter;onViewClosed"}));
}

TEST_F(GooglePlayGamesTest, EveryFailureOfThePackageIsADataErrorAndEveryLoadIsReported) {
    std::vector<int> results;
    signIn();
    // The player is already signed in. This second login serves to install a recording callback,
    // and its own success is cleared from the results afterwards.
    gc->login(recordInto(results));
    frame();
    results.clear();
    eventsSince("GameCenter");
    using G = GameServicesPackage;
    const std::string failures[] = {G::SIGN_IN_FAILED,    G::SCORE_SUBMIT_FAILED,      G::UNLOCK_FAILED,
                                    G::INCREMENT_FAILED,  G::REVEAL_FAILED,            G::ACHIEVEMENTS_LOAD_FAILED,
                                    G::LEADERBOARDS_LOAD_FAILED, G::SCORES_LOAD_FAILED};
    Lines expected;
    for (auto& type : failures) {
        package.post(type, {{"type", type}, {"reason", "quota"}});
        // The event text is built from the type and the reason of the payload, for example "Data
        // Error|" + type + ": quota".
        expected.push_back("Data Error|" + type + ": quota");
    }
    for (auto& loaded : {G::ACHIEVEMENTS_LOADED, G::LEADERBOARDS_LOADED, G::SCORES_LOADED}) package.post(loaded);
    frame();
    expected.insert(expected.end(), {"onAchievementsLoaded", "onLeaderboardsLoaded", "onScoresLoaded"});
    EXPECT_EQ(eventsSince("GameCenter"), expected);
    // One error for each of the eight failures. The three load messages posted after them do not
    // reach the callback, and even the failed sign-in leaves the player signed in.
    EXPECT_EQ(results, std::vector<int>(8, ZOLK_GameCenter::LOGIN_ERROR));
    EXPECT_TRUE(gc->isLogin());
    EXPECT_TRUE(debug.contains("GameCenter;onScoresLoaded;Log"));
}

TEST_F(GooglePlayGamesTest, WithoutTheServiceNothingHappensAndLateAnswersFindNoAdapter) {
    // An answer on its way when the run's facade and adapter go.
    std::vector<int> results;
    gc->login(recordInto(results));
    // The fixture's reference goes first, otherwise it would keep the facade alive through the
    // reset of the singletons.
    gc.reset();
    ZOLK_Singleton::resetForTests();
    // Delivers the answer to the sign-in sent above, now that its facade and adapter are gone. The
    // callback must stay silent.
    frame();
    EXPECT_TRUE(results.empty());

    // Runs the base class's set-up alone. The fixture's own would use gc, which is null by now,
    // and would start a session before the package is made absent.
    ServiceAdapterTest::SetUp();
    package.setMode(platform::PackageMode::Absent);
    auto fresh = ZOLK_GameCenter::getInstance();
    fresh->startSession(std::make_shared<GooglePlayGamesManager>(), "", nullptr);
    fresh->login(recordInto(results));
    frame();
    EXPECT_FALSE(fresh->isSupported());
    EXPECT_FALSE(fresh->isLogin());
    EXPECT_TRUE(results.empty());
    // The start reports the missing service once, and the login after it adds neither an event nor
    // a log line.
    EXPECT_EQ(eventsSince("GameCenter"), Lines{"not support"});
    EXPECT_EQ(logsOf("GameCenter"), Lines{"GameCenter not support;"});
}
