/*
 * Drives the native and game service packages through their absent and simulated forms, and
 * compares what a call returns at once with what listeners hear later. The fixture turns each
 * delivered event into one string, the name followed by the JSON payload, so a whole exchange can
 * be checked as one ordered list. Requests return a status immediately, while their events reach
 * that list only when driver.step runs a frame. The packages are shared instances, not members
 * created for each test.
 */
#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

using platform::GameServicesPackage;
using platform::NativeServicesPackage;
using platform::PackageEvent;

namespace {

class ServicesPackagesTest : public testsupport::HeadlessTest {
protected:
    testsupport::SimulatedPackages packages;
    NativeServicesPackage& native = NativeServicesPackage::instance();
    GameServicesPackage& games = GameServicesPackage::instance();
    std::vector<std::string> heard;
    // The callbacks hold a pointer to the fixture, so they must not fire after it is destroyed. An
    // event without data dumps as null, which gives entries such as "signedOut null".
    void listen(platform::ServicePackage& p, const std::vector<std::string>& events) {
        for (auto& name : events)
            p.addListener(name, [this](const PackageEvent& e) { heard.push_back(e.name + " " + e.payload.dump()); });
    }
};

} // namespace

TEST_F(ServicesPackagesTest, AbsentTheyRecordNothingScheduleNothingAndAnswerNothing) {
    platform::Packages::setMode(platform::PackageMode::Absent);
    listen(games, {GameServicesPackage::SIGN_IN_SUCCEEDED, GameServicesPackage::SIGN_IN_FAILED});
    EXPECT_FALSE(native.isSupported());
    EXPECT_FALSE(native.scheduleNotification(1, 10, "t", "m", "m", nullptr));
    EXPECT_EQ(native.getNetworkType(), NativeServicesPackage::NETWORK_NONE);
    EXPECT_FALSE(native.isRegisteredForNotifications());
    EXPECT_FALSE(games.isSupported());
    EXPECT_FALSE(games.signIn());
    EXPECT_FALSE(games.showLeaderboard(""));
    // Gives a wrongly queued event two frames to arrive, so that the empty lists below prove
    // something.
    driver.step(2);
    EXPECT_TRUE(native.scheduled().empty());
    EXPECT_TRUE(native.journal().empty());
    EXPECT_TRUE(games.journal().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(games.openView(), "");
}

TEST_F(ServicesPackagesTest, TheSystemKeepsOneNotificationPerIdUntilItIsShownOrCancelled) {
    listen(native, {NativeServicesPackage::NOTIFICATION_RECEIVED, NativeServicesPackage::RESUMED_FROM_NOTIFICATION});
    ASSERT_TRUE(native.scheduleNotification(1, 100, "a", "b", "c", {{"id", 1}}));
    // Id 1 is already pending, so with id 2 added the schedule holds two entries, not three, and
    // id 1 fires at 200 instead of 100.
    ASSERT_TRUE(native.scheduleNotification(1, 200, "A", "B", "C", {{"id", 1}})); // replaces
    ASSERT_TRUE(native.scheduleNotification(2, 300, "x", "y", "z", nullptr));
    ASSERT_EQ(native.scheduled().size(), 2u);
    EXPECT_EQ(native.scheduled().at(1).fireAt, 200);
    ASSERT_TRUE(native.cancelNotification(2));
    EXPECT_FALSE(native.deliverNotification(2, false));
    // The entry leaves the schedule at once, but its event waits for the next frame. Passing true
    // makes it resumedFromNotification, carrying the replacement's texts "A" and "B".
    ASSERT_TRUE(native.deliverNotification(1, true));
    EXPECT_TRUE(native.scheduled().empty());
    EXPECT_TRUE(heard.empty());
    driver.step(1);
    EXPECT_EQ(heard, std::vector<std::string>{R"(resumedFromNotification {"extra":{"id":1},"message":"B","title":"A"})"});
}

TEST_F(ServicesPackagesTest, GameServicesAnswerEveryRequestOnALaterFrame) {
    using G = GameServicesPackage;
    listen(games, {G::SIGN_IN_SUCCEEDED, G::SCORE_SUBMITTED, G::SCORE_SUBMIT_FAILED, G::UNLOCK_FAILED,
                   G::LEADERBOARD_VIEW_DISMISSED, G::SIGNED_OUT});
    // Not signed in yet: the service refuses the score.
    ASSERT_TRUE(games.submitScore("lb", 5).error == "the player is not signed in");
    ASSERT_TRUE(games.signIn());
    EXPECT_FALSE(games.signedIn());
    // Delivers the refused score's event first and the sign-in result second, in the order of the
    // requests.
    driver.step(1);
    EXPECT_TRUE(games.signedIn());
    ASSERT_TRUE(games.submitScore("lb", 7));
    // Scripts a single failure: the next unlock returns false, yet listeners still get
    // unlockFailed with this reason.
    games.fail("unlockAchievement", "quota", 1);
    EXPECT_FALSE(games.unlockAchievement("a"));
    ASSERT_TRUE(games.showLeaderboard(""));
    EXPECT_EQ(games.openView(), "leaderboards");
    ASSERT_TRUE(games.closeView());
    EXPECT_FALSE(games.closeView());
    ASSERT_TRUE(games.signOut());
    // One frame delivers the four events queued since the previous step, in call order.
    driver.step(1);
    EXPECT_FALSE(games.signedIn());
    EXPECT_EQ(heard, (std::vector<std::string>{
                         R"(scoreSubmitFailed {"reason":"the player is not signed in","type":"scoreSubmitFailed"})",
                         "signInSucceeded null", R"(scoreSubmitted {"leaderboardId":"lb","score":7})",
                         R"(unlockFailed {"reason":"quota","type":"unlockFailed"})", "leaderboardViewDismissed null",
                         "signedOut null"}));
}
