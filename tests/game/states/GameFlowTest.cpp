// A whole run from the main menu, on the game's own screens and modes with real taps on the headless
// runtime: Play, a mode, a level, the gate, a won level, Next, a lost one, the name entry, the high
// scores and back to the menu.
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StatePrincipalMenu.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

class GameFlow : public playtest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        platform::LocalStore::setDataDirectory(testsupport::tempDir("gameflow") + "/data");
        StateShowInterstitial::FIRST_TIME(true);
        ZOLK_Messenger::getInstance()->registerKey("pauseApp", true);
    }
    void TearDown() override {
        mode.reset();
        PlayTest::TearDown();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    std::string current() const { return loop->currentState().name(); }
    // Taps what is named so and lets the request take effect.
    void press(const std::string& name) {
        ASSERT_TRUE(driver->tapName(name)) << name << " on " << current();
        frame();
    }
    // The play mode the playing screen put on the board layer.
    AbstractGamePlayModePtr playing() const {
        return playtest::modeOnStage();
    }
    bool shown(const std::string& text) const { return driver->isTextVisible(text); }

    testsupport::SimulatedPackages packages;
};

} // namespace

TEST_F(GameFlow, FromTheMenuThroughAWinAndADefeatToTheHighScoresAndBack) {
    // Puzzle's first level is won once two cubes are cleared.
    playtest::setManager(TypeGameModes::PUZZLE,
                         std::make_shared<playtest::TweakedLevels>(playtest::realManager(TypeGameModes::PUZZLE),
                                                                   [](DataLevel& d) { d.cantBallsToDestroy = 2; }));
    loop->changeState(StatePrincipalMenu::stateClass());
    frame();
    ASSERT_EQ(current(), "StatePrincipalMenu");

    press(StatePrincipalMenu::BUTTON_PLAY);
    ASSERT_EQ(current(), "StateChooseModePlay");
    press("buttonPuzzle");
    ASSERT_EQ(current(), "StateChooseLevel");
    press("1"); // locked
    ASSERT_EQ(current(), "StateChooseLevel");
    press("0");
    EXPECT_EQ(current(), "StateShowInterstitial");
    frame(2);
    ASSERT_EQ(current(), "StatePlayingGame");
    mode = playing();
    ASSERT_TRUE(mode);

    press("btnText00"); // the instructions' Play
    paintRight({"BBRY"});
    tapCell(fromBottom(0), 12);
    frame(2);
    ASSERT_EQ(current(), "StateLevelComplete");
    mode.reset();
    EXPECT_TRUE(shown("Level Complete"));
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(TypeGameModes::PUZZLE), 1);

    press("btnText00"); // Next
    frame(2);
    ASSERT_EQ(current(), "StatePlayingGame");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 1);
    mode = playing();
    ASSERT_TRUE(mode);
    press("btnText00");
    paintRight({"BRY"}); // no group left: the level is lost
    for (int i = 0; i < 10 && current() == "StatePlayingGame"; ++i) frame();
    ASSERT_EQ(current(), "StateGameOver");
    mode.reset();
    frame();
    ASSERT_EQ(current(), "StateEnterScore");
    driver->type("Ann");
    driver->key(13);
    frame();
    ASSERT_EQ(current(), "StateHighScore");
    EXPECT_EQ(StateHighScore::modeSelected(), TypeGameModes::PUZZLE);
    EXPECT_EQ(ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(TypeGameModes::PUZZLE)[0].name, "Ann");

    press("btnText00"); // Menu
    EXPECT_EQ(current(), "StatePrincipalMenu");
    // The next run starts from level 1 again, with level 2 now open.
    press(StatePrincipalMenu::BUTTON_PLAY);
    press("buttonPuzzle");
    press("1");
    EXPECT_EQ(current(), "StateShowInterstitial");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 1);
}
