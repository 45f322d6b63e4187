// The game services of a desktop on the real game, as a player meets them: Sign in on the main menu,
// a run of Action whose won levels complete a tier and whose lost level reports the score, both
// views showing what this computer kept, a new launch on the same files, and a damaged record.
#include "game/RealGame.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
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

using namespace game;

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
    // The menu's leaderboards view shows the run's score under Action; its achievements view the
    // first tier of Action unlocked and the second locked. Each closes with its button, which the
    // game takes as coming back to the front.
    void expectViews(const std::string& actionScore) {
        int activations = 0;
        const ZOLK_MessageCallback counter([&activations](const nlohmann::json&) { ++activations; });
        ZOLK_Messenger::getInstance()->suscribe("activate", counter);
        ASSERT_TRUE(game->press(StatePrincipalMenu::BUTTON_LEADERBOARD, 2));
        auto* view = GameServicesPackage::instance().drawnView();
        ASSERT_TRUE(view);
        EXPECT_TRUE(game->shown("Leaderboards"));
        EXPECT_TRUE(game->shown("Action best score"));
        EXPECT_TRUE(rowFollows("Action best score", actionScore)) << actionScore;
        EXPECT_TRUE(game->shown("No score yet")) << "the boards of the modes not played";
        ASSERT_TRUE(game->press(platform::GameServicesView::CLOSE, 2));
        EXPECT_FALSE(GameServicesPackage::instance().drawnView());
        EXPECT_EQ(activations, 1);
        notNowToTheRatingPrompt();

        ASSERT_TRUE(game->press(StatePrincipalMenu::BUTTON_ACHIEVEMENT, 2));
        EXPECT_TRUE(game->shown("1 of 51 unlocked"));
        EXPECT_TRUE(rowFollows("Action: complete, tier 1", "Unlocked 20"));
        EXPECT_TRUE(rowFollows("Puzzle: complete, tier 1", "Locked"));
        ASSERT_TRUE(game->press(platform::GameServicesView::CLOSE, 2));
        EXPECT_EQ(activations, 2);
        notNowToTheRatingPrompt();
        ZOLK_Messenger::getInstance()->unsuscribe("activate", counter);
        EXPECT_EQ(game->state(), "StatePrincipalMenu");
    }
    // Coming back from a view counts as a launch for the rating prompt, which may then ask.
    void notNowToTheRatingPrompt() {
        if (game->shown("Rate My App")) {
            ASSERT_TRUE(game->press("dialogButton1", 2)); // Not Now
        }
    }
    // Whether the visible texts show `next` after `first`, before any other title of the list.
    bool rowFollows(const std::string& first, const std::string& next) const {
        const auto texts = game->driver().visibleTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] != first) continue;
            for (std::size_t j = i + 1; j < texts.size() && j < i + 4; ++j)
                if (texts[j].rfind(next, 0) == 0) return true;
        }
        return false;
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
    const std::string scoreText = std::to_string(finalScore);
    expectViews(scoreText);

    // A new launch on the same files: signed in again by itself, and nothing kept is lost.
    ASSERT_TRUE(game->restart());
    game->frames(2);
    EXPECT_TRUE(visible(StatePrincipalMenu::BUTTON_LEADERBOARD));
    EXPECT_FALSE(visible(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES));
    kept = GameServicesRecord::scores(serviceId(GameCenterID::LEADERBOARD_ACTION));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].score, finalScore);
    EXPECT_TRUE(GameServicesRecord::achievement(serviceId(GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_1)).unlocked);
    expectViews(scoreText);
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

namespace {
class DesktopGameServicesPictures : public ::testing::TestWithParam<std::pair<int, int>> {};
} // namespace

// Both views over the menu, as a player who has played a while sees them, for people to look at.
TEST_P(DesktopGameServicesPictures, BothViews) {
    const auto [w, h] = GetParam();
    gametest::RealGame game(testsupport::tempDir("desktop-gameservices-pictures") + "/data", w, h, 11, false);
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.press(StatePrincipalMenu::BUTTON_GOOGLE_PLAY_GAMES, 3));
    // What the game-services controller reports after some play.
    auto services = ZOLK_GameCenter::getInstance();
    for (int score : {18450, 9120, 12735, 4300}) services->reportScoreForCategory(score, GameCenterID::LEADERBOARD_CLASSIC);
    services->reportScoreForCategory(22610, GameCenterID::LEADERBOARD_ACTION);
    services->reportScoreForCategory(7045, GameCenterID::LEADERBOARD_QUEST);
    for (const auto& key : {GameCenterID::ACHIEVEMENT_CLASSIC_COMPLETE_1, GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_1,
                            GameCenterID::ACHIEVEMENT_QUEST_COMPLETE_1, GameCenterID::ACHIEVEMENT_CLASSIC_COMPLETE_2})
        services->reportAchievement(key, 100);
    services->reportAchievement(GameCenterID::ACHIEVEMENT_PUZZLE_COMPLETE_1, 40);
    game.frames(2);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    ASSERT_TRUE(game.press(StatePrincipalMenu::BUTTON_LEADERBOARD, 2));
    EXPECT_TRUE(game.shown("18450"));
    EXPECT_TRUE(game.driver().shot(testsupport::screensDir() + "/gameservices_leaderboards_" + size + ".png"));
    ASSERT_TRUE(game.press(platform::GameServicesView::CLOSE, 2));
    ASSERT_TRUE(game.press(StatePrincipalMenu::BUTTON_ACHIEVEMENT, 2));
    EXPECT_TRUE(game.shown("4 of 51 unlocked"));
    EXPECT_TRUE(game.shown("40%"));
    EXPECT_TRUE(game.driver().shot(testsupport::screensDir() + "/gameservices_achievements_" + size + ".png"));
    ASSERT_TRUE(game.press(platform::GameServicesView::NEXT, 2));
    EXPECT_TRUE(game.driver().shot(testsupport::screensDir() + "/gameservices_achievements_page2_" + size + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopGameServicesPictures,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
