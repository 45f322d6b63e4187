// Action, Action Plus, Arcade, Chaos and Line Up: levels played to a win and to a defeat on the
// virtual clock through real taps, with the clocks, counters, bar, drops and rows that decide them.
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "game/gamePlay/mode/PlayingModeAction.hpp"
#include "game/gamePlay/mode/PlayingModeActionPlus.hpp"
#include "game/gamePlay/mode/PlayingModeArcade.hpp"
#include "game/gamePlay/mode/PlayingModeChaos.hpp"
#include "game/gamePlay/mode/PlayingModeLineUp.hpp"

#include <algorithm>

using namespace game;

using namespace playtest;

namespace {

// Drives the five modes by whole frames: a test starts a mode, paints a small board, taps cells
// and then reads labels, counters and the host's list of reports. The last painted string is the
// bottom row, its first character stands in column 1, and a dot leaves a cell empty.
class TimedModes : public PlayTest {
protected:
    // Frames until the host hears of the end; false when it never does.
    bool playUntilReport(int limit = 2000) {
        // Stops at the first report, so the lists compared afterwards show what the host had heard
        // by the end of that frame. A level that never ends costs the limit in frames and returns
        // false instead of hanging.
        for (int i = 0; i < limit && host->reports.empty(); ++i) frame();
        return !host->reports.empty();
    }
};

} // namespace

TEST_F(TimedModes, ActionIsWonWhenTheBoardSettlesWithTheCountReached) {
    // The lambda changes the level data before the mode reads it, which is why the label below
    // already starts at 2.
    start<PlayingModeAction>(TypeGameModes::ACTION, 0, [](DataLevel& d) { d.cantBallsToDestroy = 2; });
    EXPECT_EQ(text(mode->tfLeft()), "Time Left: 60");
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 2");
    paint({"BBR"});
    tapCell(fromBottom(0), 1);
    // One frame takes the tap, clears the pair and brings the counter from 2 to 0. The win is held
    // back until the cubes that replace the pair have landed.
    frame();
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 0");
    EXPECT_TRUE(host->reports.empty()) << "the new cubes still fall";
    ASSERT_TRUE(playUntilReport());
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
    // One cube stayed and two fell in for the cleared pair: 1 + 2 = 3.
    EXPECT_EQ(mode->ballsInMatrix().size(), 3u);
}

TEST_F(TimedModes, ActionsClockGoesBelowZeroWhileTheLastCubesFallThenTheLevelIsLost) {
    start<PlayingModeAction>(TypeGameModes::ACTION, 0, [](DataLevel& d) {
        // The order of events depends on these two values: the clock must run out after the tap
        // but before the slow cubes land. After 40 frames 2000 - 1667 = 333 ms remain, which the
        // label shows as 0.
        d.timeDownGameOver = 2000;
        d.vely = 1; // slow falls
    });
    paint({"BBR"});
    frame(40); // 1667 ms of play
    EXPECT_EQ(text(mode->tfLeft()), "Time Left: 0");
    tapCell(fromBottom(0), 1);
    std::vector<std::string> clock;
    for (int i = 0; i < 200 && host->reports.empty(); ++i) {
        frame();
        // Keeps a label only when it differs from the one before, so the list holds the changes in
        // order however many frames each text lasted.
        if (clock.empty() || clock.back() != text(mode->tfLeft())) clock.push_back(text(mode->tfLeft()));
    }
    EXPECT_EQ(clock, (std::vector<std::string>{"Time Left: 0", "Time Left: -1"}));
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
    EXPECT_FALSE(mode->checkIfThereIsAnyBallMoving()) << "the defeat waits for the board to settle";
}

TEST_F(TimedModes, ActionPlusCountsEachColourAndIsWonWhenEveryCounterIsZero) {
    // Each of the four colours has its own counter, starting at 2, and every group in the painted
    // row has at least two cubes, so one tap per colour is enough to win.
    start<PlayingModeActionPlus>(TypeGameModes::ACTION_PLUS, 0, [](DataLevel& d) { d.cantMatchColorBalls = 2; });
    ASSERT_EQ(mode->dataLevel()->cantColors, 4);
    ASSERT_EQ(mode->tfCubes().size(), 4u);
    ASSERT_EQ(mode->mcCubesShape().size(), 4u);
    EXPECT_GT(mode->mcCubesShape()[0]->x(), mode->mcCubesShape()[1]->x()) << "colour 0 stands rightmost";
    auto plus = std::static_pointer_cast<PlayingModeActionPlus>(mode);
    // Blue fills columns 1 to 3, red 4 and 5, yellow 6 and 7, green 8 and 9, with a lone red in
    // column 10. Clearing a group leaves the others in their columns, so the later taps can name
    // fixed columns.
    paint({"BBBRRYYGGR"});
    tapCell(fromBottom(0), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(plus->cubesLeftPerColor(), (std::vector<int>{0, 2, 2, 2})) << "three blue cubes, the counter stops at 0";
    EXPECT_EQ(text(mode->tfCubes()[0]), "0");
    // The new cubes may join the pairs; each tap clears at least the pair.
    for (int column : {4, 6, 8}) {
        tapCell(fromBottom(0), column);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(plus->cubesLeftPerColor(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
}

TEST_F(TimedModes, ActionPlusIsLostWhenTheClockRunsOutWithACounterAboveZero) {
    start<PlayingModeActionPlus>(TypeGameModes::ACTION_PLUS, 0, [](DataLevel& d) { d.timeDownGameOver = 1000; });
    // No two neighbours match and nothing is tapped, so the board is at rest when the clock ends.
    // That is why the label still reads 0 here, unlike in the Action defeat, where falling cubes
    // hold the report back.
    paint({"BRYG"});
    ASSERT_TRUE(playUntilReport(60));
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(text(mode->tfLeft()), "Time Left: 0");
}

TEST_F(TimedModes, ArcadesBarRisesWithAClearAndTheLevelIsWonWhenItIsFull) {
    // Starts close to the full mark of 10000, so that one group of five is enough: 9600 + 450 =
    // 10050. The target may pass the mark, but the displayed value ends at exactly 10000.
    start<PlayingModeArcade>(TypeGameModes::ARCADE, 0, [](DataLevel& d) { d.startSourmeter = 9600; });
    auto arcade = std::static_pointer_cast<PlayingModeArcade>(mode);
    ASSERT_TRUE(arcade->mcSourmeter());
    EXPECT_NEAR(arcade->mcSourmeter()->width(), 540, 1) << "the bar spans the screen";
    paint({"BBBBBR"});
    // Read before the tap, because the target drains as frames pass and a fixed number would tie
    // the test to the drain so far.
    const int target = arcade->toSourmeter();
    tapCell(fromBottom(0), 1);
    frame();
    EXPECT_EQ(arcade->toSourmeter(), target + 5 * 90) << "a group of 5 lifts it by 450; at full it drains no more";
    ASSERT_TRUE(playUntilReport(200));
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
    EXPECT_EQ(arcade->currentSourmeter(), 10000);
}

TEST_F(TimedModes, ArcadeIsLostInTheFrameAfterTheBarRunsEmpty) {
    start<PlayingModeArcade>(TypeGameModes::ARCADE, 0, [](DataLevel& d) { d.startSourmeter = 30; });
    auto arcade = std::static_pointer_cast<PlayingModeArcade>(mode);
    std::vector<int> values;
    for (int i = 0; i < 20 && arcade->currentSourmeter() > 0; ++i) {
        frame();
        values.push_back(arcade->currentSourmeter());
    }
    // The bar follows a target that keeps draining, so its steps grow at first: 0, then 4, 8 and
    // 9. The loop ends in the very frame that shows 0, which lets the next lines prove that the
    // defeat comes one frame later.
    EXPECT_EQ(values, (std::vector<int>{30, 26, 18, 9, 0})) << "int(0.4 of the distance) a frame";
    EXPECT_TRUE(host->reports.empty());
    frame();
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
}

TEST_F(TimedModes, ChaosDropsVisitTheColumnsInTurnAndStopWhilePaused) {
    start<PlayingModeChaos>(TypeGameModes::CHAOS);
    const int interval = mode->dataLevel()->deltaTimeFallBalls;
    ASSERT_EQ(interval, 15);
    paint({});
    std::vector<int> columns;
    // Sixteen intervals give sixteen drops: one for each of the 15 columns and one more to show
    // the return to column 1.
    for (int f = 1; f <= interval * 16; ++f) {
        const auto before = mode->ballsInMatrix().size();
        frame();
        // A new cube is appended to the list, so when the size has grown the last entry is the
        // drop of this frame.
        if (mode->ballsInMatrix().size() > before) columns.push_back(mode->ballsInMatrix().back()->gridx());
        if (f == interval * 3) {
            mode->pause(true);
            // These 60 frames would bring four drops in running play. They are not counted in f,
            // so the sequence of columns must go on after the pause as if it had not happened.
            frame(interval * 4);
            EXPECT_EQ(mode->ballsInMatrix().size(), 3u) << "no drop while paused";
            mode->pause(false);
        }
    }
    EXPECT_EQ(columns, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}));
}

TEST_F(TimedModes, ChaosIsWonTheFrameTheLastCounterReachesZeroWhileCubesFall) {
    start<PlayingModeChaos>(TypeGameModes::CHAOS, 0, [](DataLevel& d) { d.cantMatchColorBalls = 2; });
    // The two reds stand on top of each other in column 1, and the empty columns 2 and 5 keep the
    // three pairs apart.
    paint({"R......", "R.BB.YY"});
    tapCell(fromBottom(0), 3);
    frame();
    tapCell(fromBottom(0), 6);
    frame();
    EXPECT_EQ(mode->score(), 40);
    EXPECT_TRUE(host->reports.empty());
    // With the two frames before, 18 have passed, so the first drop, due at frame 15, is still in
    // the air when the last pair is tapped.
    frame(16);
    ASSERT_TRUE(mode->checkIfThereIsAnyBallMoving()) << "a dropped cube falls";
    tapCell(fromBottom(0), 1); // Chaos takes the tap all the same
    frame();
    EXPECT_EQ(mode->score(), 60);
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
}

TEST_F(TimedModes, ChaosIsLostWhenADropComesToRestInTheTopRow) {
    start<PlayingModeChaos>(TypeGameModes::CHAOS);
    std::vector<std::string> column;
    // Fills column 1 from row 2 down to the bottom and leaves only row 1 free. The first drop goes
    // to column 1, so it can only come to rest in the top row.
    for (int r = 2; r <= mode->maxy() - 2; ++r) column.push_back(r % 2 ? "R" : "Y");
    paint(column);
    ASSERT_TRUE(playUntilReport(40));
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
    EXPECT_TRUE(mode->getMatrix()->ballAt(1, 1));
}

TEST_F(TimedModes, LineUpIsWonTheFrameTheCountReachesZero) {
    start<PlayingModeLineUp>(TypeGameModes::LINE_UP, 0, [](DataLevel& d) { d.cantBallsToDestroy = 2; });
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 2");
    ASSERT_TRUE(mode->addRowBar());
    EXPECT_EQ(mode->vectorOfAddRowBalls().size(), 15u);
    paint({"R", "BBRYRYRYRYRYRYR"});
    tapCell(fromBottom(0), 1);
    frame();
    EXPECT_TRUE(mode->checkIfThereIsAnyBallMoving()) << "the red cube falls";
    // The win is reported while the red cube from above the pair still falls. Action, by contrast,
    // waits for the board to settle.
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
}

TEST_F(TimedModes, LineUpsDueRowWaitsForTheBoardThenLiftsAFullColumnIntoRowZeroAndTheLevelIsLost) {
    start<PlayingModeLineUp>(TypeGameModes::LINE_UP, 0, [](DataLevel& d) { d.cantTempAddRow = 100; });
    const int bottom = mode->maxy() - 2;
    // Column 1 full up to row 1, a full bottom row, and one cube high in column 5 that falls a while.
    std::vector<std::string> rows;
    // Row 0 is the top border and the playable rows run from 1 to bottom. Column 1 is filled in
    // all of them, so a push of one row must move its top cube into row 0.
    for (int r = 1; r <= bottom; ++r) {
        std::string row = (bottom - r) % 2 ? "Y" : "R";
        if (r == 2) row += "...B";
        if (r == bottom) row = "RYRBRYRYRYRYRYR";
        rows.push_back(row);
    }
    paint(rows);
    bool waited = false, lifted = false;
    // Both conditions exist only for some frames in the middle of the run, so they are noted as
    // they occur; the final board could not show that the row had waited.
    for (int i = 0; i < 200 && host->reports.empty(); ++i) {
        frame();
        if (mode->rowDue() && mode->checkIfThereIsAnyBallMoving()) waited = true;
        if (mode->getMatrix()->ballAt(0, 1)) lifted = true;
    }
    EXPECT_TRUE(waited) << "the row fell due while a cube fell";
    EXPECT_TRUE(lifted) << "the push lifted column 1's top cube into the top border row";
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
    EXPECT_FALSE(mode->checkIfThereIsAnyBallMoving()) << "lost once the lift has ended";
    // The pushed row must have filled all 15 columns of the bottom row.
    for (int c = 1; c <= 15; ++c) EXPECT_TRUE(mode->getMatrix()->ballAt(bottom, c)) << c;
}
