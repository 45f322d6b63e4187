// The screens on the real game: booted as the process boots it (a seed, a data directory of the
// test's own, the outside packages simulated) and played through the headless driver from the
// interstitial gate to the high scores.
#include "game/RealGame.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/levels/LevelPuzzle.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace game;

namespace {

class WholeGame : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        game.emplace(testsupport::tempDir("whole") + "/data", GetParam().first, GetParam().second);
        // The logo, then the menu.
        game->boot();
        // Puzzle levels here are won by clearing one pair.
        GetLevelsData::getInstance()->puzzleLevel(std::make_shared<playtest::TweakedLevels>(
            std::make_shared<LevelPuzzle>(), [](DataLevel& d) { d.cantBallsToDestroy = 2; }));
    }
    void TearDown() override { game.reset(); }
    void frames(int n) { game->frames(n); }
    std::string state() const { return game->state(); }
    // Frames until the screen is current; false when it never comes.
    bool until(const std::string& screen, int limit = 30) {
        for (int i = 0; i < limit && state() != screen; ++i) frames(1);
        return state() == screen;
    }
    // The game as the player sees it, in build/<preset>/screens/<name>_<w>x<h>.png.
    void shot(const std::string& name) {
        frames(1);
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        EXPECT_TRUE(driver().shot(testsupport::screensDir() + "/" + name + "_" + size + ".png")) << name;
    }
    bool shown(const std::string& text) const { return driver().isTextVisible(text); }
    std::string textOf(const std::string& name) const {
        auto tf = std::dynamic_pointer_cast<platform::TextField>(driver().findVisible(name));
        return tf ? tf->text() : "<missing " + name + ">";
    }

    AbstractGamePlayModePtr mode() const {
        return playtest::modeOnStage();
    }
    // The bottom row of the board holds these colour ids against the right wall; nothing else.
    void bottomRow(const std::vector<int>& colours) {
        auto m = mode();
        const auto cubes = m->ballsInMatrix();
        for (auto& cube : cubes) m->removeBallFromMatrix(cube);
        const int row = m->maxy() - 2;
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (auto cube = m->createNewBall(row, int(15 - colours.size() + i + 1))) cube->setColor(colours[i]);
    }
    // Frames until no cube of the board moves.
    void settle() {
        for (int i = 0; i < 200 && mode()->checkIfThereIsAnyBallMoving(); ++i) frames(1);
    }
    void tapBottomCell(int column) {
        auto m = mode();
        const auto p = playtest::cellPoint(*m, m->maxy() - 2, column);
        driver().tap(p.x, p.y);
    }

    std::optional<gametest::RealGame> game;
    platform::HeadlessDriver& driver() const { return game->driver(); }
};

} // namespace

TEST_P(WholeGame, ALevelFromTheGateWonThenLostWithTheNameInTheHighScores) {
    ASSERT_EQ(state(), "StatePrincipalMenu");
    // What the menu's Play and the mode choice set before the gate.
    auto run = SettingsGamePlay::getInstance();
    run->currentModeGame(TypeGameModes::PUZZLE);
    run->currentLevel(0);
    run->currentScore(0);
    StateShowInterstitial::contShow(0);
    game->main()->gameLoop()->changeState(StateShowInterstitial::stateClass());
    ASSERT_TRUE(until("StatePlayingGame"));

    // The instructions, then Play.
    ASSERT_TRUE(mode());
    EXPECT_TRUE(mode()->pause());
    ASSERT_TRUE(driver().tapName("btnText00"));
    EXPECT_FALSE(mode()->pause());

    // Losing focus pauses; Resume goes on.
    game->runtime().setActive(false);
    game->runtime().setActive(true);
    EXPECT_TRUE(shown("Resume"));
    EXPECT_TRUE(mode()->pause());
    ASSERT_TRUE(driver().tapName("btnText00"));
    EXPECT_FALSE(mode()->pause());

    settle();
    // A won level: level complete with the unlock saved; Next goes through the gate to level 2.
    bottomRow({0, 0, 1, 2});
    tapBottomCell(12);
    ASSERT_TRUE(until("StateLevelComplete"));
    EXPECT_TRUE(shown("Level Complete"));
    shot("game_level_complete");
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(TypeGameModes::PUZZLE), 1);
    ASSERT_TRUE(driver().tapName("btnText00"));
    ASSERT_TRUE(until("StateShowInterstitial", 2));
    // This pass tries an ad; no network here can show one, so play follows on a later frame.
    ASSERT_TRUE(until("StatePlayingGame", 48));
    const auto sent = testsupport::analyticsSent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "event:AdNetwork|show interstitial"), 1) << "one try, on this pass";
    EXPECT_EQ(run->currentLevel(), 1);
    EXPECT_EQ(run->currentScore(), 20);

    // A lost level with a score that enters the empty table: name entry, then the table.
    ASSERT_TRUE(driver().tapName("btnText00"));
    EXPECT_FALSE(mode()->pause());
    settle();
    bottomRow({0, 1, 2});
    ASSERT_TRUE(until("StateGameOver"));
    ASSERT_TRUE(until("StateEnterScore", 2));
    driver().type("<b>Al</b> & Co");
    shot("game_enter_score");
    driver().key(13);
    ASSERT_TRUE(until("StateHighScore", 2));
    EXPECT_EQ(textOf("tfMode"), "Puzzle");
    EXPECT_EQ(textOf("tf00"), "<b>Al</b> & Co");
    EXPECT_EQ(textOf("tf10"), "20");
    shot("game_high_scores");
    EXPECT_EQ(ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(TypeGameModes::PUZZLE)[0],
              ZOLK_HighScoreData("<b>Al</b> & Co", 20));

    ASSERT_TRUE(driver().tapName("btnText00"));
    EXPECT_TRUE(until("StatePrincipalMenu", 2));
}

TEST_P(WholeGame, MenuInThePauseWindowLeadsBackToTheMainMenu) {
    SettingsGamePlay::getInstance()->currentModeGame(TypeGameModes::CHAOS);
    game->main()->gameLoop()->changeState(StateShowInterstitial::stateClass());
    ASSERT_TRUE(until("StatePlayingGame"));
    ASSERT_TRUE(driver().tapName("btnText00"));
    ASSERT_TRUE(driver().tapName("buttonPause"));
    EXPECT_TRUE(shown("Resume"));
    ASSERT_TRUE(driver().tapName("btnText01"));
    ASSERT_TRUE(until("StatePrincipalMenu", 2));
    EXPECT_FALSE(mode()) << "the board went with the playing screen";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeGame, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
