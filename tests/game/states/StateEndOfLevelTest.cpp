/*
 * Plays out what follows a won or lost level and checks the screens, the run's settings and the
 * saved data. The tests write mode, level, score and level total into the shared SettingsGamePlay
 * instance, enter a screen, then read its texts and tap its buttons. A tap or a typed key merely
 * requests the next screen; current() changes once the driver has stepped a frame. Score tables,
 * unlocked levels and the current device are shared state too, so they must be set before enter(),
 * which is when the screens act on them.
 */
#include "game/states/ScreenTestSupport.hpp"

#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/core/GameLoop.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/states/StateEnterScore.hpp"
#include "game/states/StateGameOver.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StateLevelComplete.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

using Row = ZOLK_HighScoreData;

class EndOfLevel : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        leaveSnapshot();
    }
    // Levels count from 0, so with the default total of 40 the last one is 39. Call this before
    // enter(), and again before a second screen, because entering the level-complete screen
    // changes the stored level.
    static void run(int mode, int level, int score, int totalLevels = 40) {
        auto r = SettingsGamePlay::getInstance();
        r->currentModeGame(mode);
        r->currentLevel(level);
        r->currentScore(score);
        r->totalLevels(totalLevels);
    }
    // A full table whose lowest score is `lowest`.
    static void fullTable(int mode, int lowest) {
        // Rows go from best to worst: with lowest 50, i = 0 gives 50 + 9 * 10 = 140 and i = 9
        // gives 50.
        auto rows = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) rows.push_back({{"name", "P" + std::to_string(i)}, {"score", lowest + (9 - i) * 10}});
        // The rows go straight into storage under the mode's own key, for example Mode2, without
        // passing through the high-score manager.
        ZOLK_SharedData::saveData("HighScores", "Mode" + std::to_string(mode), rows);
    }
};

} // namespace

TEST_F(EndOfLevel, LevelCompleteAdvancesTheRunAndSavesTheUnlockUnlessTheModeIsOver) {
    // An unlockBefore of -1 stands for a mode with no saved unlock; the loop then skips the saving
    // step.
    struct Case {
        int mode, total, level, unlockBefore;
        std::string title, button;
        int unlockAfter;
        std::string next;
    };
    // Level 38 of 40 has a successor, so 39 is unlocked. Level 39 is the last, so the unlock stays
    // at 39 and the button leads to the menu. Replaying level 3 with 20 already unlocked must not
    // lower the saved value.
    const std::vector<Case> cases{
        {TypeGameModes::PUZZLE, 40, 38, 38, "Level Complete", "Next", 39, "StateShowInterstitial"},
        {TypeGameModes::PUZZLE, 40, 39, 39, "Congratulations", "Menu", 39, "StatePrincipalMenu"},
        {TypeGameModes::QUEST, 40, 3, 20, "Level Complete", "Next", 20, "StateShowInterstitial"},
        {TypeGameModes::CLASSIC, 9999999, 0, -1, "Level Complete", "Next", 1, "StateShowInterstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.unlockBefore >= 0) ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(c.unlockBefore, c.mode);
        run(c.mode, c.level, 1500, c.total);
        enter(StateLevelComplete::stateClass());
        // The level moves on while the screen is being entered, before any tap. This holds for the
        // last level as well, where 39 becomes 40, equal to the total.
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), c.level + 1);
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore(), 1500) << "the score carries over";
        // A substring search, so the title may hold more than these words.
        EXPECT_NE(textOf("tfTitle").find(c.title), std::string::npos) << textOf("tfTitle");
        EXPECT_EQ(labelOf("btnText00"), c.button);
        EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(c.mode), c.unlockAfter);

        // Stops the test if the button is missing, since the checks below depend on the tap.
        ASSERT_TRUE(tap("btnText00"));
        driver.step(1);
        EXPECT_EQ(current(), c.next);
        EXPECT_FALSE(driver.findVisible("tfTitle")) << "the window went with its screen";
    }
}

TEST_F(EndOfLevel, GameOverSendsAQualifyingScoreStraightToNameEntry) {
    struct Case {
        const char* what;
        int mode, score;
        bool table;
        int platform, device;
        bool nameEntry;
    };
    const int android = ZOLK_TypePlatform::ANDROID, web = ZOLK_TypePlatform::WEB;
    // Qualifying needs strictly more than the lowest score of a full table: 50 against 50 fails,
    // 51 passes. Without a table even 0 qualifies. The two web cases differ in the device alone,
    // which shows that the exception needs both the web platform and that device.
    const std::vector<Case> cases{
        {"equal to the lowest of a full table", 2, 50, true, android, ZOLK_TypeDevices::ANDROID, false},
        {"one point more", 2, 51, true, android, ZOLK_TypeDevices::ANDROID, true},
        {"no table yet, score 0", 3, 0, false, android, ZOLK_TypeDevices::ANDROID, true},
        {"web portal without the table test", 6, 0, false, web, ZOLK_TypeDevices::VRQ, false},
        {"web elsewhere keeps the test", 6, 0, false, web, ZOLK_TypeDevices::DESKTOP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entering screens can store scores, so a table left by an earlier case must not decide
        // this one. Clearing has to come before fullTable, or the planted rows would be lost.
        ZOLK_SharedData::clearData("HighScores");
        if (c.table) fullTable(c.mode, 50);
        ZOLK_CurrentDevice::getInstance()->currentPlatform(c.platform);
        ZOLK_CurrentDevice::getInstance()->currentDevice(c.device);
        run(c.mode, 4, c.score);
        enter(StateGameOver::stateClass());
        // True on both paths: a change requested during entry is not applied until the next frame,
        // so the game-over screen is current for a moment even when name entry follows.
        EXPECT_EQ(current(), "StateGameOver");
        if (c.nameEntry) {
            EXPECT_FALSE(driver.findVisible("tfTitle")) << "nothing is built on the way to name entry";
            driver.step(1);
            EXPECT_EQ(current(), "StateEnterScore");
            EXPECT_EQ(textOf("tf00"), "Enter your name:");
            EXPECT_EQ(labelOf("btnText00"), "Ok");
        } else {
            EXPECT_EQ(textOf("tfTitle"), "Game Over");
            EXPECT_EQ(labelOf("btnText00"), "Menu");
            ASSERT_TRUE(tap("btnText00"));
            driver.step(1);
            EXPECT_EQ(current(), "StatePrincipalMenu");
        }
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 4) << "a game over leaves the level as it was";
    }
}

TEST_F(EndOfLevel, NameEntrySavesTheTypedNameOnceAndShowsItLiterallyInTheModesTable) {
    // With scores from 140 down to 50, a score of 75 qualifies and lands in the middle, so both
    // its position and the dropped last row can be checked.
    fullTable(TypeGameModes::CHAOS, 50);
    run(TypeGameModes::CHAOS, 2, 75);
    enter(StateEnterScore::stateClass());
    auto name = field(StateEnterScore::TF_ENTER_TEXT);
    ASSERT_TRUE(name);
    EXPECT_EQ(driver.stage().focus(), name) << "the field has the keyboard";

    driver.type("<b>Zed</b> & Co");
    // Enter submits the name, but the screen stays up until the next step. The Ok button can
    // therefore still be tapped, and that second submission must not add another row.
    driver.key(13);
    ASSERT_TRUE(tap("btnText00")) << "Ok in the same frame as Enter";
    EXPECT_EQ(current(), "StateEnterScore");
    driver.step(1);
    EXPECT_EQ(current(), "StateHighScore");
    EXPECT_EQ(StateHighScore::modeSelected(), TypeGameModes::CHAOS);

    const auto table = ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(TypeGameModes::CHAOS);
    // The table keeps ten rows, so the new one pushes out the 50. Checking the size first also
    // guards the index below: seven scores, 140 to 80, precede the new row at index 7.
    ASSERT_EQ(table.size(), 10u);
    // Scores 140, 130, ..., 50: 75 goes in below 80.
    EXPECT_EQ(table[7], Row("<b>Zed</b> & Co", 75));
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const Row& r) { return r.score == 75; }), 1)
        << "Enter and Ok store one row";
    // Row 7 shows its name in tf07 and its score in tf17, ten numbers further on. The markup
    // characters must appear as typed and not be read as formatting.
    EXPECT_EQ(textOf("tf07"), "<b>Zed</b> & Co");
    EXPECT_EQ(textOf("tf17"), "75");
    EXPECT_EQ(textOf("tfMode"), "Chaos");
}

TEST_F(EndOfLevel, NameEntryTakesAtMostFifteenCharactersAndAcceptsAnEmptyName) {
    run(TypeGameModes::ARCADE, 0, 0);
    enter(StateEnterScore::stateClass());
    // Twenty letters are typed; the field keeps the first fifteen, A to O, and drops the rest.
    driver.type("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(field(StateEnterScore::TF_ENTER_TEXT)->text(), "ABCDEFGHIJKLMNO");

    ZOLK_SharedData::clearData("HighScores");
    run(TypeGameModes::LINE_UP, 0, 0);
    enter(StateEnterScore::stateClass());
    ASSERT_TRUE(tap("btnText00"));
    driver.step(1);
    const auto table = ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(TypeGameModes::LINE_UP);
    // The new 0 goes ahead of the filler rows that also score 0. Its name stays empty and is not
    // replaced by the filler's "Empty", which keeps a nameless entry distinct from an unused row.
    EXPECT_EQ(table[0], Row("", 0));
    EXPECT_EQ(table[1], Row("Empty", 0));
    EXPECT_EQ(textOf("tf00"), "");
}

TEST_F(EndOfLevel, AScreenWithoutAnEndOfLevelPictureShowsItsWindowAndLogsTheMissingPicture) {
    // The picture is removed before entering, so the screen has to cope with null: it logs the
    // problem and still builds its window.
    SettingsGamePlay::getInstance()->image(nullptr);
    run(TypeGameModes::PUZZLE, 0, 10);
    enter(StateLevelComplete::stateClass());
    EXPECT_EQ(labelOf("btnText00"), "Next");
    EXPECT_TRUE(debug.contains("The run has no end-of-level picture"));
}

TEST_F(EndOfLevel, OnThePortalTheScoreGoesToTheHostsTableAndItsAnswerLeadsToTheMenu) {
    ZOLK_CurrentDevice::getInstance()->currentDevice(ZOLK_TypeDevices::QUILLFEN);
    std::vector<std::pair<int, std::string>> handed;
    std::function<void()> done;
    GameLoop::QUILLFEN_HIGHSCORES([&](int score, const std::string& name, std::function<void()> fn) {
        handed.emplace_back(score, name);
        done = std::move(fn);
    });
    run(TypeGameModes::LINE_UP, 2, 340);
    enter(StateGameOver::stateClass());
    // Exactly one call is made, during entry, and the mode is passed by its lower-case portal
    // name, not by the label shown in the game.
    EXPECT_EQ(handed, (std::vector<std::pair<int, std::string>>{{340, "lineup"}}));
    EXPECT_FALSE(driver.findVisible("tfTitle")) << "the portal shows its own table";
    driver.step(3);
    EXPECT_EQ(current(), "StateGameOver") << "the screen waits for the host";
    ASSERT_TRUE(done);
    // The answer requests the change to the menu; the step after it carries the change out.
    done();
    driver.step(1);
    EXPECT_EQ(current(), "StatePrincipalMenu");
    done(); // a late second answer finds the screen gone
    driver.step(1);
    EXPECT_EQ(current(), "StatePrincipalMenu");

    EXPECT_EQ(StateGameOver::portalModeName(TypeGameModes::ARCADE), "arcade");
    EXPECT_EQ(StateGameOver::portalModeName(TypeGameModes::CLASSIC), "classic");
}

TEST_F(EndOfLevel, OnThePortalWithoutAHostCallTheGameOverIsShownHere) {
    ZOLK_CurrentDevice::getInstance()->currentDevice(ZOLK_TypeDevices::QUILLFEN);
    // The run's 10 is below the table's lowest score of 50, so name entry cannot take the place of
    // the window checked here.
    fullTable(TypeGameModes::PUZZLE, 50);
    run(TypeGameModes::PUZZLE, 0, 10);
    enter(StateGameOver::stateClass());
    EXPECT_EQ(textOf("tfTitle"), "Game Over");
    EXPECT_TRUE(debug.contains("The portal gave no high-score call"));
}

TEST_F(EndOfLevel, ReportsCarryTheModeLabelAndTheLevelJustPlayed) {
    // Drops anything recorded during set-up, because the whole list is compared at the end.
    mofiler->values.clear();
    run(TypeGameModes::QUEST, 0, 10);
    enter(StateLevelComplete::stateClass());
    run(TypeGameModes::PUZZLE, 4, 10);
    fullTable(TypeGameModes::PUZZLE, 50);
    enter(StateGameOver::stateClass());
    // Entering the level-complete screen moves the level from 0 to 1, yet the report must say
    // Quest_0. The level therefore has to be read for the report before it is advanced.
    EXPECT_EQ(mofiler->values, (std::vector<std::string>{"levelComplete=Quest_0", "gameOver=Puzzle_4"}));
}

class EndOfLevelShots : public screentest::ScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The parameter is the screen size as width and height, handed to the base fixture.
    EndOfLevelShots() : ScreenTest(GetParam()) {}
};

TEST_P(EndOfLevelShots, EveryEndOfLevelScreen) {
    leaveSnapshot();
    auto r = SettingsGamePlay::getInstance();
    r->currentModeGame(TypeGameModes::PUZZLE);
    r->totalLevels(40);
    r->currentLevel(4);
    enter(StateLevelComplete::stateClass());
    shot("screen_state_level_complete");
    // Level 39 of 40 is the last one, which turns the same screen into the congratulations
    // version.
    r->currentLevel(39);
    enter(StateLevelComplete::stateClass());
    shot("screen_state_congratulations");
    // The previous screen advanced the level past the last one, so it is set back before the
    // game-over picture.
    r->currentLevel(4);
    r->currentScore(0);
    ZOLK_SharedData::saveData("HighScores", "Mode1", nlohmann::json::array({{{"name", "A"}, {"score", 10}}}));
    enter(StateGameOver::stateClass());
    shot("screen_state_game_over");
    // Entered directly, so the picture does not depend on the score qualifying.
    enter(StateEnterScore::stateClass());
    driver.type("Alice & <b>Bob</b>");
    shot("screen_state_enter_score");
}

INSTANTIATE_TEST_SUITE_P(Sizes, EndOfLevelShots, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence the x: 540x960.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
