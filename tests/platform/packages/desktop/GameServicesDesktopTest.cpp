/*
 * Runs the game services in Desktop mode, where a local record takes the place of an online
 * service. The player has to sign in first; after that, reports are checked against the described
 * ids and written to the store. A call returns its status at once, while the matching event
 * arrives on a later frame. The fixture turns each event into one line of text, so that the order
 * and content of all events can be compared together.
 */
#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/desktop/GameServicesRecord.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

using platform::GameServicesPackage;
using platform::GameServicesRecord;
using platform::LocalStore;
using platform::PackageEvent;

namespace {

class GameServicesDesktop : public testsupport::HeadlessTest {
protected:
    // The mode and data directory are set before any report is made. The described ids are the
    // whole offer: one leaderboard and one achievement, so other ids are refused.
    GameServicesDesktop() {
        platform::Packages::resetForTesting();
        platform::Packages::setMode(platform::PackageMode::Desktop);
        LocalStore::setDataDirectory(testsupport::tempDir("gameservices-desktop"));
        games.describe({{"lb", "Classic best score"}}, {{"ach", "Classic: complete, tier 1"}});
        // Each line is the event name, a space and the payload as JSON. The library sorts object
        // keys, which is why "reason" stands before "type", and an event without data prints null.
        for (auto& name : {G::SIGN_IN_SUCCEEDED, G::SCORE_SUBMITTED, G::SCORE_SUBMIT_FAILED, G::ACHIEVEMENT_UNLOCKED,
                           G::UNLOCK_FAILED, G::ACHIEVEMENT_INCREMENTED, G::INCREMENT_FAILED, G::ACHIEVEMENT_REVEALED,
                           G::REVEAL_FAILED, G::LEADERBOARD_VIEW_DISMISSED, G::ACHIEVEMENTS_VIEW_DISMISSED})
            games.addListener(name, [this](const PackageEvent& e) { heard.push_back(e.name + " " + e.payload.dump()); });
    }
    // Clears the packages, the store's memory and the directory, because the singletons outlive
    // this fixture.
    ~GameServicesDesktop() override {
        platform::Packages::resetForTesting();
        LocalStore::resetForTesting();
        LocalStore::setDataDirectory("");
    }
    using G = GameServicesPackage;
    // Refers to the shared instance, so its state carries over between cases unless it is reset.
    GameServicesPackage& games = GameServicesPackage::instance();
    std::vector<std::string> heard;
};

} // namespace

TEST_F(GameServicesDesktop, SignInSucceedsAtOnceAndEveryReportIsKeptOnThisComputer) {
    EXPECT_TRUE(games.isSupported());
    ASSERT_TRUE(games.createClient());
    // The status converts to false, and the refusal also sends an event, which is the first line
    // heard.
    EXPECT_FALSE(games.submitScore("lb", 5)) << "not signed in yet";
    ASSERT_TRUE(games.signIn());
    // Signing in takes effect with this frame; the reports below depend on it.
    driver.step(1);
    EXPECT_TRUE(games.signedIn());
    EXPECT_TRUE(games.submitScore("lb", 1200));
    EXPECT_TRUE(games.unlockAchievement("ach"));
    EXPECT_TRUE(games.revealAchievement("ach"));
    EXPECT_TRUE(games.journal().empty()) << "a desktop keeps no journal of calls";
    // What the service does not offer, and steps that are no steps, are refused with the reason.
    EXPECT_EQ(games.submitScore("other", 5).error, "the service offers nothing with this id");
    EXPECT_EQ(games.unlockAchievement("").error, "the service offers nothing with this id");
    EXPECT_EQ(games.incrementAchievement("ach", 0).error, "an increment needs at least one step");
    // Refused as well, but without an event: the expected list has no line for it.
    EXPECT_FALSE(games.showLeaderboard("other"));
    driver.step(1);
    // Events keep the order of the calls, refused and accepted alike, although they were delivered
    // over two frames.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         R"(scoreSubmitFailed {"reason":"the player is not signed in","type":"scoreSubmitFailed"})",
                         "signInSucceeded null",
                         R"(scoreSubmitted {"leaderboardId":"lb","score":1200})",
                         R"(achievementUnlocked {"achievementId":"ach"})",
                         R"(achievementRevealed {"achievementId":"ach"})",
                         R"(scoreSubmitFailed {"reason":"the service offers nothing with this id","type":"scoreSubmitFailed"})",
                         R"(unlockFailed {"reason":"the service offers nothing with this id","type":"unlockFailed"})",
                         R"(incrementFailed {"reason":"an increment needs at least one step","type":"incrementFailed"})",
                     }));
    // Forgetting what is in memory forces the reads below to go to the file, which proves that the
    // reports were saved.
    LocalStore::resetForTesting();
    ASSERT_EQ(GameServicesRecord::scores("lb").size(), 1u);
    EXPECT_EQ(GameServicesRecord::scores("lb")[0].score, 1200);
    EXPECT_TRUE(GameServicesRecord::achievement("ach").unlocked);
    EXPECT_TRUE(GameServicesRecord::scores("other").empty());
}

TEST_F(GameServicesDesktop, AReportThisComputerCannotKeepFails) {
    // The data directory is a file: no save can be made there.
    const std::string blocked = testsupport::tempDir("gameservices-blocked") + "/file";
    // With a plain file where a directory is expected, reading finds nothing and saving has to
    // fail.
    testsupport::writeFile(blocked, "x");
    LocalStore::resetForTesting();
    LocalStore::setDataDirectory(blocked);
    ASSERT_TRUE(games.signIn());
    driver.step(1);
    const auto status = games.submitScore("lb", 10);
    // rfind from position 0 tests for a prefix. The rest of the text is the reason from the failed
    // save and is left open.
    EXPECT_EQ(status.error.rfind("this computer could not keep it: ", 0), 0u) << status.error;
    driver.step(1);
    // The first event is the successful sign-in, which needs no saving; the second is the failed
    // report.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].rfind("scoreSubmitFailed ", 0), 0u) << heard[1];
}
