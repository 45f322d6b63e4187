// The rules every mode shares, on real levels through real taps: scoring, the tap's way from a
// press to the board, pause and play time, the end of a level reported once, rising rows, teardown.
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "framework/gameplay/CursorInMatrix.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"
#include "game/gamePlay/explosions/ManagerExplosions.hpp"
#include "game/gamePlay/mode/PlayingModeLineUp.hpp"
#include "game/gamePlay/mode/PlayingModeClassic.hpp"
#include "game/gamePlay/mode/PlayingModePuzzle.hpp"
#include "game/gamePlay/mode/StatesPlaying.hpp"

using namespace game;

using namespace playtest;

namespace {

class PlayModeBase : public PlayTest {};

std::string repeat(char c, int n) { return std::string(std::size_t(n), c); }
// Fifteen cubes in a row without two alike side by side.
std::string noGroups() { return "RYRYRYRYRYRYRYR"; }

} // namespace

TEST_F(PlayModeBase, AGroupOfNScoresNPlusEightTimesN) {
    struct Case {
        int n, points;
    };
    // The points are n * (n + 8): 2 * 10 = 20, 3 * 11 = 33, 4 * 12 = 48 and 10 * 18 = 180.
    for (Case k : {Case{2, 20}, Case{3, 33}, Case{4, 48}, Case{10, 180}}) {
        SCOPED_TRACE(k.n);
        // start does not tear down a mode that is still running, so the previous round is stopped
        // first. The run's score goes in before start because the new mode takes it over while it
        // is built.
        stop();
        SettingsGamePlay::getInstance()->currentScore(1000);
        start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
        EXPECT_EQ(mode->score(), 1000) << "the run's score is carried in";
        paint({repeat('B', k.n) + noGroups().substr(std::size_t(k.n))});
        tapCell(fromBottom(0), 1);
        // Set up after the tap but before the frame: the press only records a tap, and the next
        // frame carries it out.
        testsupport::CapturedDebug debug;
        frame();
        EXPECT_TRUE(debug.contains("destroyCubes -- idLevel:0 mode:1 points:" + std::to_string(1000 + k.points) +
                                   " cantCubes:" + std::to_string(k.n) + " color:0"))
            << "the achievement rules hear of the tap with the new score";
        EXPECT_EQ(mode->score(), 1000 + k.points);
        EXPECT_EQ(text(mode->tfScore()), std::to_string(1000 + k.points));
        EXPECT_EQ(int(mode->managerExplosions()->explosions().size()) -
                      int(std::count_if(mode->managerExplosions()->explosions().begin(),
                                        mode->managerExplosions()->explosions().end(),
                                        [](auto& e) { return !e->inUse(); })),
                  k.n)
            << "one explosion per removed cube";
    }
}

TEST_F(PlayModeBase, ATapWhileCubesFallIsDroppedNotKept) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    // The first tap takes the two B cubes in column 1, so the R on top has two rows to fall and
    // the board is in motion for the second tap.
    paint({"R", "B.YY", "BYRYRYRYRYRYRYR"});
    tapCell(fromBottom(0), 1);
    frame();
    ASSERT_EQ(mode->score(), 20);
    ASSERT_TRUE(mode->checkIfThereIsAnyBallMoving()) << "the red cube falls";
    tapCell(fromBottom(1), 3);
    frame();
    EXPECT_FALSE(mode->tapPending());
    ASSERT_TRUE(settle());
    // Ten more frames on a settled board give a tap that had been kept the chance to score.
    frame(10);
    EXPECT_EQ(mode->score(), 20) << "the green pair was tapped while the red cube fell";
    EXPECT_TRUE(mode->getMatrix()->ballAt(fromBottom(1), 3));
}

TEST_F(PlayModeBase, PressesBeforeOneFrameGiveOneTapOnTheLastAcceptedCell) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    // Red stands in columns 4, 5, 7, 9, 11, 13 and 15, so 7 - 2 = 5 remain when only the pair
    // goes.
    paint({"BBYRRYRYRYRYRYR"});
    tapCell(fromBottom(0), 1);
    tapCell(fromBottom(0), 4);
    tapCell(fromBottom(0), 0); // the wall: refused, the tap on the red pair stays
    frame();
    EXPECT_EQ(mode->score(), 20);
    EXPECT_EQ(countColour(0), 2) << "the blue pair stays";
    EXPECT_EQ(countColour(1), 5) << "the red pair is gone";
}

TEST_F(PlayModeBase, APressWhilePausedMovesTheCursorButNoTapSurvivesTheResume) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    paint({"BB" + noGroups().substr(2)});
    mode->pause(true);
    tapCell(fromBottom(0), 2);
    EXPECT_EQ(mode->cursorInMatrix()->gridx(), 2);
    // These frames run while the mode is paused and three more follow the resume, so a tap held
    // back by the pause would have had its chance to act.
    frame(3);
    mode->pause(false);
    frame(3);
    EXPECT_EQ(mode->score(), 0);
    EXPECT_TRUE(mode->getMatrix()->ballAt(fromBottom(0), 1));
}

TEST_F(PlayModeBase, KeysSteerTheCursorOnlyAfterAFirstPressAndSpaceTaps) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    paint({"BB" + noGroups().substr(2)});
    auto cursor = mode->cursorInMatrix();
    driver->key(int(ZOLK_KeyCodes::KEY_RIGHT));
    driver->key(int(ZOLK_KeyCodes::KEY_DOWN));
    EXPECT_EQ(cursor->gridx(), 0) << "the cursor starts on the corner wall";
    // Column 5 holds a single cube without a like neighbour, so this press only places the cursor;
    // three steps left then bring it to column 2, on the B pair.
    tapCell(fromBottom(0), 5);
    EXPECT_FALSE(cursor->visible()) << "a press hides the cursor";
    frame();
    driver->key(int(ZOLK_KeyCodes::KEY_LEFT));
    driver->key(int(ZOLK_KeyCodes::KEY_LEFT));
    driver->key(int(ZOLK_KeyCodes::KEY_LEFT));
    EXPECT_TRUE(cursor->visible()) << "a key shows it";
    EXPECT_EQ(cursor->gridx(), 2);
    driver->key(int(ZOLK_KeyCodes::KEY_SPACE));
    frame();
    EXPECT_EQ(mode->score(), 20);
}

TEST_F(PlayModeBase, AWinAndADefeatInOneFrameReportTheWinOnceWithScoreAndSnapshotStoredFirst) {
    // The goal of 2 cubes is met by the one pair on the board, and the R and Y that remain form no
    // group, so the win and the defeat fall due in the same frame.
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE, 0, [](DataLevel& d) { d.cantBallsToDestroy = 2; });
    paintRight({"BBRY"});
    int scoreSeen = -1;
    bool imageSeen = false;
    // The values are read inside the report itself; checking after the frame would not show that
    // they were stored before it.
    host->onReport = [&](const std::string&) {
        scoreSeen = SettingsGamePlay::getInstance()->currentScore();
        imageSeen = SettingsGamePlay::getInstance()->image() && SettingsGamePlay::getInstance()->image()->bData();
    };
    tapCell(fromBottom(0), 12);
    frame();
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"}) << "no group left either, but the win comes first";
    EXPECT_EQ(mode->stateLoop(), StatesPlaying::FINISH_LEVEL);
    EXPECT_EQ(scoreSeen, 20);
    EXPECT_TRUE(imageSeen);
    frame(5);
    EXPECT_EQ(host->reports.size(), 1u) << "a mode left standing reports no second time";
}

TEST_F(PlayModeBase, PausedTimeCountsOnceAndTheInstructionsTimeNotAtAll) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    // 24 frames make 1000 ms of play time. The second pause(true) does not stack on the first, as
    // a single pause(false) resumes the mode, and the 48 + 24 paused frames add nothing.
    mode->pause(true); // the instructions window
    frame(48);
    mode->pause(true);
    frame(24);
    mode->pause(false);
    EXPECT_NEAR(double(mode->playTime()), 0, 1);
    frame(24);
    EXPECT_NEAR(double(mode->playTime()), 1000, 1);
    mode->pause(true);
    frame(24);
    EXPECT_NEAR(double(mode->playTime()), 1000, 1);
    mode->pause(false);
    frame(12);
    EXPECT_NEAR(double(mode->playTime()), 1500, 1);
}

TEST_F(PlayModeBase, ALevelWithoutRisingRowsHasNoTimerClipOrPreview) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    EXPECT_FALSE(mode->addRowBar());
    EXPECT_FALSE(mode->mcAddRow());
    EXPECT_TRUE(mode->vectorOfAddRowBalls().empty());
    // Pausing and resuming has to cope with the missing timer.
    mode->pause(true);
    mode->pause(false);
}

TEST_F(PlayModeBase, TeardownLeavesNothingOnTheStageAndNoSubscription) {
    for (int id : {TypeGameModes::CLASSIC, TypeGameModes::LINE_UP}) {
        SCOPED_TRACE(id);
        // What the framework itself shows (a notice on the system layer) is not the mode's.
        std::vector<int> before;
        for (int layer = 0; layer < ZOLK_Stage::LAYER_COUNT; ++layer)
            before.push_back(ZOLK_Stage::getInstance()->getLayerById(layer)->numChildren());
        if (id == TypeGameModes::CLASSIC) {
            start<PlayingModeClassic>(id);
        } else {
            start<PlayingModeLineUp>(id);
        }
        paint({"BBB" + noGroups().substr(3)});
        tapCell(fromBottom(0), 1);
        frame(); // explosions under way
        auto cursor = mode->cursorInMatrix();
        auto timer = mode->addRowBar();
        // Copied before the teardown, so the cubes can still be checked once the mode has let go
        // of them.
        auto preview = mode->vectorOfAddRowBalls();
        // stop resets the mode member, so this second pointer keeps the object alive for the
        // checks below; the member gets it back afterwards.
        auto gone = mode;
        stop();
        mode = gone;
        auto stage = ZOLK_Stage::getInstance();
        for (int layer = 0; layer < ZOLK_Stage::LAYER_COUNT; ++layer)
            EXPECT_EQ(stage->getLayerById(layer)->numChildren(), before[std::size_t(layer)]) << "layer " << layer;
        // A false result means there was no subscription left to remove.
        EXPECT_FALSE(ZOLK_InputMouse::getInstance()->unsuscribeStage(mode));
        EXPECT_FALSE(boardtest::onPerFrameList(mode));
        EXPECT_FALSE(boardtest::onPerFrameList(cursor));
        if (timer) {
            EXPECT_FALSE(boardtest::onPerFrameList(timer));
        }
        for (auto& cube : preview) EXPECT_FALSE(boardtest::onPerFrameList(cube));
        EXPECT_TRUE(mode->ballsInMatrix().empty());
        frame(3); // a frame after teardown touches nothing
        // Cleared by hand, as the fixture's TearDown would otherwise call stop and destroy the
        // same mode twice.
        mode.reset();
    }
}

TEST_F(PlayModeBase, AModeWithoutALevelManagerBuildsNothingAndStaysHarmless) {
    // start gets no tweak here, because a tweak would put a manager back into the registry.
    setManager(TypeGameModes::PUZZLE, nullptr);
    testsupport::CapturedDebug debug;
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    EXPECT_TRUE(debug.contains("The mode has no level manager"));
    EXPECT_FALSE(mode->dataLevel());
    // A raw stage point is used since tapCell reads the board's offsets from dataLevel, which is
    // null here.
    driver->tap(270, 300);
    driver->key(int(ZOLK_KeyCodes::KEY_SPACE));
    mode->pause(true);
    mode->pause(false);
    frame(3);
    EXPECT_TRUE(host->reports.empty());
}
