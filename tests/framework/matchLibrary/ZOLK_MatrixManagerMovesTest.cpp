// The movement step, column closing, refill from the rows above and rows pushed in from below.
#include "framework/matchLibrary/ZOLK_BallState.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "platform/system/Random.hpp"

#include <gtest/gtest.h>

using namespace boardtest;
using spritetest::logLine;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// Builds boards from text pictures, moves their cubes step by step and compares the resulting
// pictures, positions and step counts. An uppercase letter in a picture is a cube at rest and a
// lowercase one a cube in motion. Shifts and pushes give the cubes their new cells at once, then
// the drawn position catches up over the following update steps. A test therefore checks the
// picture straight after the call, and settles the board before it checks resting positions.
class BoardMoves : public BoardTest {
protected:
    BoardMoves() : BoardTest(11) {}
};

// The closing rule of the play modes: when nothing moves, close the first gap from the side of
// the board it lies in. Returns the steps each shift took; stops when a shift moves nothing.
std::vector<int> closeColumns(ZOLK_MatrixManager& board) {
    std::vector<int> steps;
    // The bound makes a board that keeps finding gaps fail its expectations instead of hanging the
    // run.
    for (int guard = 0; guard < 50; ++guard) {
        int gap = board.getEmptyMiddleColumn();
        if (gap == -1) break;
        // The middle is 7.5, so a gap in column 7 pulls the left block right and a gap in column 8
        // pulls the right block left.
        if (gap < 15 / 2.0)
            board.shiftBallsRight(gap, 5);
        else
            board.shiftBallsLeft(gap, 5);
        // A shift marks its cubes as moving before the first step, so no movement here means no
        // cube lay beyond the gap. The same gap would be found again on the next pass, so the loop
        // has to end.
        if (!board.checkIfThereIsAnyBallMoving()) break;
        steps.push_back(settle(board));
    }
    return steps;
}

std::string oneRowBoard(const std::string& cells15) { return "#################\n#" + cells15 + "#\n#################"; }

} // namespace

TEST_F(BoardMoves, AColumnFallsFromItsLowestCubeUpOneStepApart) {
    make(R"(
        #####
        #.B.#
        #.R.#
        #.G.#
        #...#
        #####)");
    // Held by reference because the board reuses one list: after each update it shows the landings
    // of that step, not of the step it was fetched in.
    auto& first = board->updateAllBallsFromMatrix();
    EXPECT_TRUE(first.empty());
    // The first step sets G in motion but leaves it in row 3. In the second step it enters row 4,
    // and R, with the cell below it vacated, starts in that same step.
    EXPECT_EQ(picture(*board), normalised("#####\n#.B.#\n#.R.#\n#.g.#\n#...#\n#####"));
    board->updateAllBallsFromMatrix();
    EXPECT_EQ(picture(*board), normalised("#####\n#.B.#\n#.r.#\n#...#\n#.g.#\n#####"));
    board->updateAllBallsFromMatrix();
    EXPECT_EQ(picture(*board), normalised("#####\n#.b.#\n#...#\n#.r.#\n#.g.#\n#####"));

    // Every cube's landing is reported once, in the step it lands, in the same list object.
    std::vector<ZOLK_BallPtr> landed;
    for (int i = 0; i < 40 && board->checkIfThereIsAnyBallMoving(); ++i) {
        auto& stopped = board->updateAllBallsFromMatrix();
        EXPECT_EQ(&stopped, &first);
        // Copied out now, since the next update replaces the list's contents.
        landed.insert(landed.end(), stopped.begin(), stopped.end());
    }
    EXPECT_EQ(cells(landed), (Cells{{4, 2}, {3, 2}, {2, 2}}));
    EXPECT_TRUE(board->updateAllBallsFromMatrix().empty());
    EXPECT_EQ(picture(*board), normalised("#####\n#...#\n#.B.#\n#.R.#\n#.G.#\n#####"));
    for (auto& ball : board->ballsInMatrix()) {
        // Cells are 40 wide and a cube sits at the centre of its cell: row 4 gives 40 * 4 + 20 =
        // 180, column 2 gives 100.
        EXPECT_DOUBLE_EQ(ball->y(), 40.0 * ball->gridy() + 20);
        EXPECT_DOUBLE_EQ(ball->x(), 100);
    }
}

// Columns count from 1 inside the wall. Empty columns left of the first cube are no gap, so
// "...BRGBRGBRGBRG" gives -1, while "...BRG........." has cubes in columns 4 to 6 and gives 7.
TEST_F(BoardMoves, TheFirstEmptyColumnRightOfAFilledOneIsTheGap) {
    struct Case {
        const char* row;
        int gap;
    } cases[] = {{"...............", -1}, {"BRGYPWBRGYPWBRG", -1}, {"...BRGBRGBRGBRG", -1},
                 {"BRG............", 4},  {"...BRG.........", 7}, {"B.R.G.Y.P.W.B.R", 2}};
    for (auto& k : cases) {
        make(oneRowBoard(k.row));
        EXPECT_EQ(board->getEmptyMiddleColumn(), k.gap) << k.row;
    }
    // A moving cube fills its column too.
    make(oneRowBoard("BRG.Y.........."));
    at(1, 5)->direction(ZOLK_BallDirections::FREEZE);
    EXPECT_EQ(board->getEmptyMiddleColumn(), 4);
}

// With "BRG............" the gap runs 4, 5, 6, 7 as the block steps right. At 8 the rule switches
// to a left shift, which finds nothing to move, so the block rests in columns 5 to 7 after four
// shifts.
TEST_F(BoardMoves, ClosingMovesTheBlocksTowardsTheMiddleOneColumnPerShift) {
    struct Case {
        const char* before;
        const char* after;
        int shifts;
    } cases[] = {
        {"BRG............", "....BRG........", 4},
        {".........BRG...", ".........BRG...", 0},
        {"BRGYPWBRG..YPWB", "BRGYPWBRGYPWB..", 2},
        {"BRGY.PWBRGYPWBR", ".BRGYPWBRGYPWBR", 1},
        {"......BR.......", "......BR.......", 0},
        {"..B....R.......", "......BR.......", 4},
    };
    for (auto& k : cases) {
        make(oneRowBoard(k.before));
        auto steps = closeColumns(*board);
        EXPECT_EQ(int(steps.size()), k.shifts) << k.before;
        // Five steps cover the 40 units of a cell at 8 units each, and a sixth ends the movement.
        for (int n : steps) EXPECT_EQ(n, 6) << k.before;
        EXPECT_EQ(picture(*board), normalised(oneRowBoard(k.after))) << k.before;
        for (auto& ball : board->ballsInMatrix()) EXPECT_DOUBLE_EQ(ball->x(), 40.0 * ball->gridx() + 20);
    }
    // Every row of a block moves with it.
    make(R"(
        #################
        #BR.............#
        #GYP............#
        #################)");
    // A column counts as filled if one row has a cube in it. P alone fills column 3, so the first
    // gap is 4 and both rows travel together.
    EXPECT_EQ(closeColumns(*board).size(), 4u);
    EXPECT_EQ(picture(*board), normalised(R"(
        #################
        #....BR.........#
        #....GYP........#
        #################)"));
}

TEST_F(BoardMoves, AShiftMovesThePictureOneFifthOfACellPerStep) {
    make(oneRowBoard("BR.G..........."));
    board->shiftBallsRight(3, 5);
    // Looked up after the shift, in the new cells: blue came from column 1 and red from column 2,
    // though red is still drawn at x 100.
    auto blue = at(1, 2), red = at(1, 3);
    ASSERT_TRUE(blue && red);
    EXPECT_EQ(picture(*board), normalised(oneRowBoard(".brG...........")));
    std::vector<double> xs;
    for (int i = 0; i < 6; ++i) {
        board->updateAllBallsFromMatrix();
        xs.push_back(red->x());
    }
    EXPECT_EQ(xs, (std::vector<double>{108, 116, 124, 132, 140, 140}));
    EXPECT_EQ(red->getState(), ZOLK_BallState::STOP_SHIFTING_RIGHT);
    // Column 1 is empty now, so the cubes in columns 2 to 4 go left, including the green one that
    // the right shift had left alone.
    board->shiftBallsLeft(1, 5);
    EXPECT_EQ(picture(*board), normalised(oneRowBoard("brg............")));
    EXPECT_EQ(settle(*board), 6);
}

TEST_F(BoardMoves, RefillPutsTheNewCubesInTheLowestEmptyCellsOfTheBand) {
    board = ZOLK_Create<ZOLK_MatrixManager>();
    board->createMatrix(32, 17);
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 6, 1, 1, 1, 2);
    board->createBufferBalls(templateBall, 450);
    templateBall->destroy();
    board->fillMatrixFromDown(15, 1000);
    ZOLK_StructControlBalls record;
    record.ballsFree = {at(28, 5), at(29, 5), at(30, 5)};
    auto removed = board->destroyBalls(record);
    ASSERT_EQ(removed.size(), 3u);
    board->addNewBallsFromTopOnGridXFromVectorOfBalls(removed, 1, 15);
    // 15 rows of 15 cubes: the refill replaces exactly the three that were removed.
    EXPECT_EQ(board->ballsInMatrix().size(), 225u);
    for (int r = 1; r <= 12; ++r) EXPECT_TRUE(board->getMatrix()->isEmptyAt(r, 5)) << r;
    for (int r = 13; r <= 15; ++r) EXPECT_TRUE(at(r, 5)) << r;
    // The pool handed the removed cubes out again, placed from the bottom of the band up.
    EXPECT_EQ(at(15, 5), removed[0]);
    EXPECT_EQ(at(14, 5), removed[1]);
    EXPECT_EQ(at(13, 5), removed[2]);
    // Column 5 still has cubes in rows 16 to 27 above three empty cells. Those twelve drop three
    // rows and the new ones follow into rows 16 to 18.
    settle(*board);
    for (int r = 1; r <= 15; ++r) EXPECT_TRUE(board->getMatrix()->isEmptyAt(r, 5)) << r;
    for (int r = 16; r <= 30; ++r) EXPECT_TRUE(at(r, 5)) << r;

    // In order: a band that ends above its start, columns outside 0 to 16, rows outside 0 to 31,
    // and a band with no empty cell because column 5 is full from row 16 to 30 by now.
    struct Case {
        int column, fromRow, toRow;
    } refused[] = {{5, 2, 1}, {-1, 1, 15}, {17, 1, 15}, {5, -1, 15}, {5, 1, 32}, {5, 16, 30}};
    for (auto& k : refused)
        EXPECT_EQ(board->addNewBallFromTopOnGridX(k.column, k.fromRow, k.toRow), nullptr)
            << k.column << " " << k.fromRow << ".." << k.toRow;
}

TEST_F(BoardMoves, APushedRowRisesUnderTheColumnsWithThePreviewColours) {
    make(R"(
        #####
        #...#
        #...#
        #.R.#
        #.G.#
        #.B.#
        #####)");
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 6);
    // The grid has rows 0 to 6, so the preview waits in row 7, just below the bottom wall, centred
    // at 40 * 7 + 20 = 300.
    auto preview = board->getRowOfNewBalls(templateBall, board->maxy());
    templateBall->destroy();
    ASSERT_EQ(preview.size(), 3u);
    // These colour numbers print as Y, P and W in the pictures below.
    const int colours[] = {2, 4, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        preview[i]->setColor(colours[i]);
        // The caller's own cubes: animated, but neither on the board nor in its pool.
        EXPECT_TRUE(onPerFrameList(preview[i]));
        EXPECT_EQ(preview[i]->gridy(), 7);
        EXPECT_EQ(preview[i]->gridx(), int(i) + 1);
        EXPECT_DOUBLE_EQ(preview[i]->y(), 300);
    }
    EXPECT_EQ(board->ballsInMatrix().size(), 3u);

    board->addRowFromLastLine(preview);
    EXPECT_EQ(picture(*board), normalised(R"(
        #####
        #...#
        #.r.#
        #.g.#
        #.b.#
        #ypw#
        #####)"));
    auto yellow = at(5, 1);
    std::vector<double> ys{yellow->y()};
    int steps = 0;
    while (board->checkIfThereIsAnyBallMoving() && steps < 20) {
        board->updateAllBallsFromMatrix();
        ys.push_back(yellow->y());
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    // The new cube belongs to row 5 from the start but is drawn one cell lower, at 260. It rises
    // by 8 a step to 220, and the sixth step ends the movement without changing y.
    EXPECT_EQ(ys, (std::vector<double>{260, 252, 244, 236, 228, 220, 220}));
    EXPECT_EQ(picture(*board), normalised("#####\n#...#\n#.R.#\n#.G.#\n#.B.#\n#YPW#\n#####"));
    // The push takes over the colours and not the cubes, so the preview is still the caller's to
    // destroy.
    for (auto& ball : preview) ball->destroy();
}

TEST_F(BoardMoves, APushPassesOverABrickAndKeepsTheColourWithoutAPreview) {
    make(R"(
        #####
        #...#
        #.R.#
        #.X.#
        #####)");
    // Fetched before the push, because this pooled cube is the one that will be placed in column
    // 1.
    auto next = board->ballsBuffer()[1];
    int colour = next->getColor();
    board->addRowFromLastLine();
    // Red rises from row 2 to row 1. The new cube of column 2 goes into row 2, above the brick,
    // while columns 1 and 3 receive theirs in row 3.
    EXPECT_EQ(cells(board->ballsInMatrix()), (Cells{{1, 2}, {3, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(board->ballsInMatrix()[1], next);
    EXPECT_EQ(next->getColor(), colour);
    EXPECT_EQ(board->getMatrix()->kindAt(3, 2), ZOLK_AbstractMatrixData::Kind::BRICK);
    EXPECT_EQ(settle(*board), 6);
}

TEST_F(BoardMoves, APushIntoAColumnWhoseTopRowHoldsACubeIsRefused) {
    make(R"(
        ####
        #R.#
        #G.#
        ####)", {.colours = 6});
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 6);
    auto preview = board->getRowOfNewBalls(templateBall, board->maxy());
    templateBall->destroy();
    preview[0]->setColor(2);
    preview[1]->setColor(5);
    board->addRowFromLastLine(preview);
    settle(*board);
    // The wall of row 0 gives way to the column's top cube.
    EXPECT_EQ(picture(*board), normalised("#R##\n#G.#\n#YW#\n####"));
    // Capturing starts after the first push, so the single expected line belongs to the second
    // one.
    testsupport::CapturedDebug debug;
    // Column 1 now has its red cube in row 0 and cannot rise, so it stays as it was. Column 2
    // still has room and takes its second W: a refusal concerns one column, not the whole row.
    board->addRowFromLastLine(preview);
    settle(*board);
    EXPECT_EQ(picture(*board), normalised("#R##\n#GW#\n#YW#\n####"));
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{logLine(
                                 "ZOLK_MatrixManager::addRowFromLastLine",
                                 "The column is full up to row 0, no row is pushed into it:1", "Framework Error")}));
    debug.clear();
    // Pushing a spare cube straight into column 1 is refused in the same way: one line is logged
    // and the board keeps its five cubes.
    board->addOneBallAndShiftUp(board->ballsBuffer().back(), 2, 1);
    EXPECT_EQ(debug.lines().size(), 1u);
    EXPECT_EQ(board->ballsInMatrix().size(), 5u);
    for (auto& ball : preview) ball->destroy();
}
