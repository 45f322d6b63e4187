// The game services of a desktop on the real game, as a player meets them: Sign in on the main menu,
// a run of Action whose won levels complete a tier and whose lost level reports the score, both
// views showing what this computer kept, a new launch on the same files, and a damaged record.
#include "game/RealGame.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "game/gameCenter/GameCenterCatalogue.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/states/StatePrincipalMenu.hpp"
#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/desktop/GameServicesRecord.hpp"
#include "platform/packages/desktop/GameServicesView.hpp"
#include "platform/system/Clock.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::GameServicesPackage;
using platform::GameServicesRecord;

std::string serviceId(const std::string& key) { return Tessarix_android::gameServiceId(key); }

class DesktopGameServices : public ::testing::Test {
protected:
    void SetUp() override {
        home = testsupport::tempDir("desktop-gameservices");
        game = std::make_unique<gametest::RealGame>(home + "/data", 540, 960, 11, false);
        // Nothing of a run here may reach a browser.
        ZOLK_WebTools::setLinkOpener([this](const std::string& url) { links.push_back(url); });
        ASSERT_TRUE(game->boot());
        ASSERT_EQ(platform::Packages::mode(), platform::PackageMode::Desktop);
    }
    void TearDown() override {
        game.reset();
        ZOLK_WebTools::setLinkOpener(nullptr);
        EXPECT_TRUE(links.empty());
    }

    bool visible(const std::string& name) const { return game->driver().findVisible(name) != nullptr; }

    // Action with a goal a few taps reach, so that a run wins level after level.
    static void easyAction() {
        playtest::setManager(TypeGameModes::ACTION,
                             std::make_shared<playtest::TweakedLevels>(playtest::realManager(TypeGameModes::ACTION),
                                                                       [](DataLevel& d) { d.cantBallsToDestroy = 12; }));
    }
    // From the instructions of a level: plays it to its end, tapping the largest group, or letting
    // the time run out; the state that follows.
    std::string play(bool win) {
        EXPECT_TRUE(game->press("btnText00", 2)); // the instructions' Play
        auto mode = playtest::modeOnStage();
        EXPECT_TRUE(mode);
        for (int i = 0; i < 3000 && mode && game->state() == "StatePlayingGame"; ++i) {
            if (!win) platform::Clock::advanceVirtual(1000);
            if (win && !mode->checkIfThereIsAnyBallMoving()) {
                auto found = endtoend::groups(endtoend::read(*mode));
                if (auto pick = endtoend::best(found, [](const endtoend::Group& g) { return g.size; })) {
                    auto p = endtoend::cellPoint(*mode, pick->row, pick->column);
                    game->driver().tap(p.x, p.y);
                }
            }
            game->frames(1);
        }
        return game->state();
    }
    void passGate() { ASSERT_TRUE(game->until("StatePlayingGame", 10)) << game->state(); }

    std::string home;
    std::unique_ptr<gametest::RealGame> game;
    std::vector<std::string> links;
};

} // namespace

TEST_F(DesktopGameServices, SignInThenAWonTierAndALostRunShowInTheViewsAndOutliveARestart) {
    // First launch: no sign-in by itself; the button signs in at once, with no account to enter.
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES));
    EXPECT_FALSE(visible(StatePrincipalMenu::BUTTON_LEADERBOARD));
    ASSERT_TRUE(game->press(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES, 3));
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_LEADERBOARD));
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_ACHIEVEMENT));
    EXPECT_FALSE(visible(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES));

    // A run of Action: levels 1 to 3 won (the third completes the first tier), the fourth lost.
    easyAction();
    ASSERT_TRUE(game->press("buttonPlay", 2));
    ASSERT_TRUE(game->press("buttonAction", 1));
    ASSERT_TRUE(game->press("0", 1));
    for (int level = 0; level < 3; ++level) {
        passGate();
        ASSERT_EQ(play(true), "StateLevelComplete") << "level " << level + 1;
        ASSERT_TRUE(game->press("btnText00", 1)); // Next
    }
    passGate();
    ASSERT_EQ(play(false), "StateGameOver");
    const int finalScore = SettingsGamePlay::getInstance()->currentScore();
    ASSERT_GT(finalScore, 0);
    game->frames(2);
    auto kept = GameServicesRecord::scores(serviceId(GameCenterID::LEADERBOARD_ACTION));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].score, finalScore);
    EXPECT_TRUE(GameServicesRecord::achievement(serviceId(GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_1)).unlocked);
    EXPECT_FALSE(GameServicesRecord::achievement(serviceId(GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_2)).unlocked);

    // The name entry and the high scores lead back to the menu, still signed in.
    ASSERT_TRUE(game->until("StateEnterScore", 3));
    game->driver().type("Ann");
    game->driver().key(13);
    ASSERT_TRUE(game->until("StateHighScore", 3));
    ASSERT_TRUE(game->press("btnText00", 2));
    ASSERT_EQ(game->state(), "StatePrincipalMenu");
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_LEADERBOARD));

    // A new launch on the same files: signed in again by itself, and nothing kept is lost.
    ASSERT_TRUE(game->restart());
    game->frames(2);
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_LEADERBOARD));
    EXPECT_FALSE(visible(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES));
    kept = GameServicesRecord::scores(serviceId(GameCenterID::LEADERBOARD_ACTION));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].score, finalScore);
    EXPECT_TRUE(GameServicesRecord::achievement(serviceId(GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_1)).unlocked);
}

TEST_F(DesktopGameServices, ADamagedRecordIsSetAsideAndTheNextReportsAreKeptAfresh) {
    const std::string data = home + "/data";
    const std::string file = data + "/" + platform::LocalStore::fileNameFor(GameServicesRecord::STORE);
    ASSERT_TRUE(game->press(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES, 3));
    ASSERT_TRUE(GameServicesRecord::submitScore(serviceId(GameCenterID::LEADERBOARD_QUEST), 10).ok);
    game->shutDown();
    testsupport::writeFile(file, "{\"leaderboards\": [1, 2");
    ASSERT_TRUE(game->boot());
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(platform::LocalStore::fileNameFor(GameServicesRecord::STORE) + ".corrupt-", 0) == 0)
            aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is set aside, not deleted";
    EXPECT_EQ(testsupport::readFile(data + "/" + aside[0]), "{\"leaderboards\": [1, 2");
    EXPECT_TRUE(GameServicesRecord::scores(serviceId(GameCenterID::LEADERBOARD_QUEST)).empty());

    // Signed in by itself at this second launch; what the controller unlocks now is kept afresh.
    game->frames(2);
    ASSERT_TRUE(visible(StatePrincipalMenu::BUTTON_ACHIEVEMENT));
    ZOLK_GameCenter::getInstance()->reportAchievement(GameCenterID::ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS, 100);
    game->frames(1);
    EXPECT_TRUE(GameServicesRecord::achievement(serviceId(GameCenterID::ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS)).unlocked);
    EXPECT_NE(testsupport::readFile(file).find(serviceId(GameCenterID::ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS)),
              std::string::npos);
}
