/*
 * Drives the social and rating packages through a simulated setup in which answers are scripted
 * before the calls are made. A call only queues its result; Packages::pump() then delivers results
 * to their callbacks and events to their listeners. The script is kept per method name, so the
 * order of the scripted answers and of the calls decides who gets which outcome. In Absent mode
 * nothing is queued, journaled or counted.
 */
#include "platform/packages/RatingPackage.hpp"
#include "platform/packages/SocialPackage.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::Packages;
using platform::SocialPackage;
using platform::SocialResult;
using Outcome = SocialResult::Outcome;

namespace {
struct Heard {
    std::vector<SocialResult> results;
    // The callback captures this object, so a Heard must stay alive and in place until the pump
    // that delivers its result.
    SocialPackage::Done done() {
        return [this](const SocialResult& r) { results.push_back(r); };
    }
};
} // namespace

TEST(SocialPackageTest, ResultsComeLaterToTheirOwnCallAndAFailedCallComesBackFailed) {
    testsupport::SimulatedPackages packages;
    auto& social = SocialPackage::instance();
    // Two answers queued under one name are used in call order: the first sheet is cancelled, the
    // second gets the unreadable one and so finishes.
    social.answerOnce("showTweetSheet", json{{"outcome", "cancelled"}, {"errorText", "closed"}});
    social.answerOnce("showTweetSheet", "bogus"); // not an outcome: the default
    // The count of 1 covers a single call, so "three" fails and "four" falls back to the default
    // outcome.
    social.fail("postPhoto", "no storage", 1);
    Heard a, b, c, d;
    social.showTweetSheet("one", nullptr, a.done());
    social.showTweetSheet("two", nullptr, b.done());
    social.postPhoto("three", nullptr, c.done());
    social.postPhoto("four", nullptr, d.done());
    EXPECT_TRUE(a.results.empty());
    Packages::pump();
    ASSERT_EQ(a.results.size(), 1u);
    EXPECT_EQ(a.results[0].outcome, Outcome::Cancelled);
    EXPECT_EQ(a.results[0].errorText, "closed");
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_EQ(b.results[0].outcome, Outcome::Finished);
    ASSERT_EQ(c.results.size(), 1u);
    EXPECT_EQ(c.results[0].outcome, Outcome::Failed);
    EXPECT_EQ(c.results[0].errorText, "no storage");
    ASSERT_EQ(d.results.size(), 1u);
    EXPECT_EQ(d.results[0].outcome, Outcome::Finished);
}

TEST(SocialPackageTest, TheLoginStateChangesWithItsEvent) {
    testsupport::SimulatedPackages packages;
    auto& social = SocialPackage::instance();
    std::vector<bool> stateAtEvent;
    for (const auto* e : {&SocialPackage::LOGGED_IN, &SocialPackage::LOGGED_OUT, &SocialPackage::LOGIN_FAILED})
        social.addFacebookListener(
            *e, [&](const platform::PackageEvent&) { stateAtEvent.push_back(social.isFacebookLoggedIn()); });
    social.facebookLogin("email");
    // The request alone does not change the state; that happens in the pump, together with the
    // event.
    EXPECT_FALSE(social.isFacebookLoggedIn());
    Packages::pump();
    social.facebookLogout();
    Packages::pump();
    // The logout above left the state false, so the failed login has to leave it so. That gives
    // the third value below.
    social.fail("facebookLogin", "offline", 1);
    social.facebookLogin("email");
    Packages::pump();
    EXPECT_EQ(stateAtEvent, (std::vector<bool>{true, false, false}));
}

TEST(SocialPackageTest, AnAbsentPackageAnswersNothing) {
    testsupport::SimulatedPackages packages;
    auto& social = SocialPackage::instance();
    auto& rating = platform::RatingPackage::instance();
    social.setMode(platform::PackageMode::Absent);
    rating.setMode(platform::PackageMode::Absent);
    Heard a;
    EXPECT_FALSE(social.isSupported());
    social.showFeedDialog("p", "c", "m", "d", "u", "i", a.done());
    social.facebookLogin("email");
    rating.showPromptNow("t", "m");
    rating.countLaunch();
    EXPECT_FALSE(rating.isSupported());
    // No pending work means the callbacks of the calls above will not run later either.
    EXPECT_EQ(Packages::pending(), 0u);
    EXPECT_TRUE(social.journal().empty());
    EXPECT_EQ(rating.launches(), 0);
}
