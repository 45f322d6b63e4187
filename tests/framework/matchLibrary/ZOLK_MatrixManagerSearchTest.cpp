// Group and run searches, their trimming, the collections, the board tests and removal.
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "platform/system/Random.hpp"

#include <gtest/gtest.h>

using namespace boardtest;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// Runs the board's searches on text pictures and checks which cubes they collect and in what
// order, as (row, column) pairs. A search fills the lists of a record, trimming empties the lists
// that are shorter than their threshold, and removal takes the cubes of a record off the board.
// The order of a list matters because removal follows it. Cubes in motion do not join colour
// groups, though some collections do include them, so several tests set a cube moving to show the
// difference.
class BoardSearch : public BoardTest {
protected:
    BoardSearch() : BoardTest(3) {}
};

const int RED = 1, BLUE = 0;

} // namespace

// A cube is appended when the search returns from it, so the far end of a run comes first. The
// vertical case starts in row 2 and goes down before up: rows 4 and 3, then row 1, then the start.
TEST_F(BoardSearch, EachSearchAppendsTheStartCubeAfterEverythingReachedThroughIt) {
    using Search = void (ZOLK_MatrixManager::*)(const ZOLK_MatrixPtr&, int, int, int, ZOLK_MatrixManager::Balls&);
    struct Case {
        const char* what;
        Search search;
        const char* picture;
        int row, column;
        Cells expected;
    } cases[] = {
        // Free group: right, left, up, down; the L of three from its corner.
        {"free L", &ZOLK_MatrixManager::getMatchBallsFree,
         "########\n#......#\n#......#\n#......#\n#....R.#\n#....RR#\n#......#\n########", 5, 5,
         {{5, 6}, {4, 5}, {5, 5}}},
        // A run over columns a .. b from s: a .. s-1, then b down to s+1, then s.
        {"horizontal", &ZOLK_MatrixManager::getMatchBallsHorizontal,
         "########\n#......#\n#RRRRRR#\n#RRRRRR#\n########", 2, 3, {{2, 1}, {2, 2}, {2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {"vertical", &ZOLK_MatrixManager::getMatchBallsVertical,
         "#####\n#RR.#\n#RR.#\n#R..#\n#R..#\n#.R.#\n#####", 2, 1, {{4, 1}, {3, 1}, {1, 1}, {2, 1}}},
        {"diagonal up left", &ZOLK_MatrixManager::getMatchBallsDiagonalUpLeft,
         "######\n#RR..#\n#RR..#\n#..R.#\n#....#\n######", 2, 2, {{1, 1}, {3, 3}, {2, 2}}},
        {"diagonal up right", &ZOLK_MatrixManager::getMatchBallsDiagonalUpRight,
         "######\n#.RR.#\n#.R..#\n#R...#\n#....#\n######", 2, 2, {{1, 3}, {3, 1}, {2, 2}}},
    };
    for (auto& k : cases) {
        make(k.picture);
        ZOLK_MatrixManager::Balls out;
        // The single searches mark the cubes they visit and leave the clearing to their caller. A
        // mark left over would make a cube look visited and drop it from the result.
        board->cleanAllCheckFlags();
        (board.get()->*k.search)(board->getMatrix(), k.row, k.column, RED, out);
        EXPECT_EQ(cells(out), k.expected) << k.what;
    }
}

TEST_F(BoardSearch, OnlyIdleOrthogonalNeighboursOfTheColourJoinAGroup) {
    make(R"(
        ########
        #R.....#
        #.R....#
        #RRRRBR#
        #......#
        ########)");
    auto g = board->getMatrix();
    board->cantMatch(2);
    // Touching only diagonally: a lone cube, which the trimming drops.
    auto lone = board->getMatchBallsFreeMode(g, 1, 1, RED);
    // (2, 2) is red too but touches (1, 1) at a corner, which does not connect them.
    EXPECT_EQ(cells(lone.ballsFree), (Cells{{1, 1}}));
    board->cleanStructBalls(lone);
    EXPECT_TRUE(lone.ballsFree.empty());
    // The wrong colour asked, or an empty cell: nothing.
    EXPECT_TRUE(board->getMatchBallsFreeMode(g, 3, 1, BLUE).ballsFree.empty());
    EXPECT_TRUE(board->getMatchBallsFreeMode(g, 4, 1, RED).ballsFree.empty());
    // A cube of the colour that is moving ends the group there, and a search from it finds nothing.
    EXPECT_EQ(board->getMatchBallsFreeMode(g, 3, 1, RED).ballsFree.size(), 5u);
    // This cube links the two halves of the group. With it moving, the search from (3, 1) gets as
    // far as (3, 2) and the cube above that, and (3, 4) is left alone beside the blue one.
    at(3, 3)->direction(ZOLK_BallDirections::DOWN);
    EXPECT_EQ(cells(board->getMatchBallsFreeMode(g, 3, 1, RED).ballsFree), (Cells{{2, 2}, {3, 2}, {3, 1}}));
    EXPECT_TRUE(board->getMatchBallsFreeMode(g, 3, 3, RED).ballsFree.empty());
    EXPECT_EQ(cells(board->getMatchBallsFreeMode(g, 3, 4, RED).ballsFree), (Cells{{3, 4}}));
}

TEST_F(BoardSearch, TheCombinedSearchesFillTheirListsAndTheTrimmingKeepsWhatReachesItsThreshold) {
    make(R"(
        #######
        #R...R#
        #.R.R.#
        #RRRRR#
        #.R.R.#
        #R...R#
        #######)");
    auto g = board->getMatrix();
    auto cross = board->getMatchBallsVerticalAndHorizontal(g, 3, 3, RED);
    EXPECT_EQ(cells(cross.ballsHorizontal), (Cells{{3, 1}, {3, 2}, {3, 5}, {3, 4}, {3, 3}}));
    // The cells above and below the centre are empty, so the vertical list holds just the start
    // cube. That cube is in the horizontal list as well: one list does not use it up for the next.
    EXPECT_EQ(cells(cross.ballsVertical), (Cells{{3, 3}}));
    auto star = board->getMatchBallsDiagonalAndFree(g, 3, 3, RED);
    EXPECT_EQ(cells(star.ballsDiagonalUpLeft), (Cells{{1, 1}, {2, 2}, {5, 5}, {4, 4}, {3, 3}}));
    EXPECT_EQ(cells(star.ballsDiagonalUpRight), (Cells{{1, 5}, {2, 4}, {5, 1}, {4, 2}, {3, 3}}));
    // The five cubes of row 3 and the four inner diagonal ones that touch them from above or
    // below. The corners meet the group only diagonally and stay out.
    EXPECT_EQ(star.ballsFree.size(), 9u);
    auto x = board->getMatchBallsDiagonalAndFree(g, 2, 2, RED);
    EXPECT_EQ(cells(x.ballsDiagonalUpLeft), (Cells{{1, 1}, {5, 5}, {4, 4}, {3, 3}, {2, 2}}));
    EXPECT_EQ(x.ballsDiagonalUpRight.size(), 2u);

    // The lists hold 5 horizontal, 1 vertical, 5 up-left and 2 up-right cubes. A list stays if its
    // size is at least its threshold, so 5 against 5 is kept and 5 against 6 is emptied. The
    // diagonals have a threshold of their own.
    struct Case {
        int cantMatch, cantMatchDiagonal;
        bool horizontalKept, verticalKept, upLeftKept, upRightKept;
    } cases[] = {{3, 4, true, false, true, false}, {6, 6, false, false, false, false}, {1, 2, true, true, true, true},
                 {5, 5, true, false, true, false}};
    for (auto& k : cases) {
        board->cantMatch(k.cantMatch);
        board->cantMatchDiagonal(k.cantMatchDiagonal);
        // Trimming empties lists in place, so each case starts from fresh copies.
        ZOLK_StructControlBalls record;
        record.ballsHorizontal = cross.ballsHorizontal;
        record.ballsVertical = cross.ballsVertical;
        record.ballsDiagonalUpLeft = x.ballsDiagonalUpLeft;
        record.ballsDiagonalUpRight = x.ballsDiagonalUpRight;
        board->cleanStructBalls(record);
        EXPECT_EQ(!record.ballsHorizontal.empty(), k.horizontalKept) << k.cantMatch;
        EXPECT_EQ(!record.ballsVertical.empty(), k.verticalKept) << k.cantMatch;
        EXPECT_EQ(!record.ballsDiagonalUpLeft.empty(), k.upLeftKept) << k.cantMatchDiagonal;
        EXPECT_EQ(!record.ballsDiagonalUpRight.empty(), k.upRightKept) << k.cantMatchDiagonal;
    }
}

TEST_F(BoardSearch, DestroyBallsRemovesEachCubeOfTheRecordOnceInListOrder) {
    make(R"(
        ######
        #.R..#
        #RRR.#
        #.R..#
        #....#
        ######)");
    auto g = board->getMatrix();
    auto record = board->getMatchBallsVerticalAndHorizontal(g, 2, 2, RED);
    // Puts a cube into a second list: (1, 2) is already part of the vertical run, as the centre is
    // part of both runs.
    record.ballsFree.push_back(at(1, 2));
    auto removed = board->destroyBalls(record);
    // The free list goes first, then the horizontal and the vertical one. They hold 1 + 3 + 3 = 7
    // entries, but (1, 2) and (2, 2) are repeated, which leaves five cubes. A removed cube still
    // reports the cell it came from.
    EXPECT_EQ(cells(removed), (Cells{{1, 2}, {2, 1}, {2, 3}, {2, 2}, {3, 2}}));
    for (auto& ball : removed) {
        // Removal returns the cube to the pool and takes it off its display parent.
        EXPECT_TRUE(ball->isFree());
        EXPECT_EQ(ball->parent(), nullptr);
    }
    EXPECT_EQ(picture(*board), normalised("######\n#....#\n#....#\n#....#\n#....#\n######"));
    EXPECT_FALSE(board->checkIfThereIsAnyBallInMatrix());
    ZOLK_StructControlBalls empty;
    EXPECT_TRUE(board->destroyBalls(empty).empty());
}

TEST_F(BoardSearch, DestroyUnicBallTakesOneCubeOffInsideItsRange) {
    make("#####\n#RB.#\n#####");
    // A null cube is accepted and changes nothing.
    board->destroyUnicBall(nullptr);
    auto red = at(1, 1);
    board->destroyUnicBall(red);
    EXPECT_TRUE(red->checkFlag);
    EXPECT_TRUE(red->isFree());
    // A cell of the top row is outside its range.
    auto blue = at(1, 2);
    blue->gridy(0);
    board->destroyUnicBall(blue);
    // The call leaves blue in use, and it is the one cube still counted on the board.
    EXPECT_FALSE(blue->isFree());
    EXPECT_EQ(board->ballsInMatrix().size(), 1u);
}

TEST_F(BoardSearch, CollectionsWalkTheirCellsInOrder) {
    make(R"(
        ############
        #R.........#
        #.RGY....R.#
        #.BRG......#
        #..W.......#
        ############)");
    at(2, 2)->direction(ZOLK_BallDirections::DOWN);
    // The whole row is collected across its gaps, the moving cube in column 2 included.
    EXPECT_EQ(cells(board->getSideBalls(2).ballsFree), (Cells{{2, 2}, {2, 3}, {2, 4}, {2, 9}}));
    // The grid ends at row 5, so row 9 gives an empty record.
    EXPECT_TRUE(board->getSideBalls(9).ballsFree.empty());
    // Collected row by row from the top, whether the cubes touch or not, and again with the moving
    // one.
    EXPECT_EQ(cells(board->getAllBallsWithSameColor(RED).ballsFree), (Cells{{1, 1}, {2, 2}, {2, 9}, {3, 3}}));
    // Idle cubes only: the cell, above, below, left, right, upper left, upper right, lower right, lower left.
    EXPECT_EQ(cells(board->getAllTouchingBalls(3, 3).ballsFree), (Cells{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}, {2, 4}}));
    // The start cube comes first, then the cubes below it. The next check shows that a moving
    // start cube is included.
    EXPECT_EQ(cells(board->getAllDownBalls(2, 3).ballsFree), (Cells{{2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(cells(board->getAllDownBalls(2, 2).ballsFree), (Cells{{2, 2}, {3, 2}}));
    EXPECT_TRUE(board->getAllDownBalls(1, 5).ballsFree.empty());
    EXPECT_TRUE(board->getAllDownBalls(5, 3).ballsFree.empty());
    // At the ring and beyond the grid nothing is read out of bounds.
    EXPECT_EQ(cells(board->getAllTouchingBalls(0, 0).ballsFree), (Cells{{1, 1}}));
    EXPECT_EQ(board->getAllTouchingBalls(-1, 1).ballsFree.size(), 0u);
}

TEST_F(BoardSearch, TheBoardTestsAnswerForMovingIdleAndMatchingCubes) {
    make(R"(
        ######
        #B...#
        #RGBR#
        ######)");
    EXPECT_TRUE(board->checkIfThereIsAnyBallInMatrix());
    EXPECT_FALSE(board->checkIfThereIsAnyBallMoving());
    EXPECT_TRUE(board->checkIfThereIsAnyIdleBallInRow(1));
    EXPECT_FALSE(board->checkIfThereIsAnyIdleBallInRow(0));
    // Row 0 is wall and row 7 lies beyond the four rows of this grid; both answer false.
    EXPECT_FALSE(board->checkIfThereIsAnyIdleBallInRow(7));
    board->cantMatch(2);
    EXPECT_FALSE(board->checkIfThereIsAnyBallWithFreeMatching());
    // Turning (1, 1) red pairs it with the red cube in (2, 1), and a group of two reaches the
    // threshold of 2.
    at(1, 1)->setColor(RED);
    EXPECT_TRUE(board->checkIfThereIsAnyBallWithFreeMatching());
    // A moving cube finds no group of its own.
    at(1, 1)->direction(ZOLK_BallDirections::FREEZE);
    EXPECT_TRUE(board->checkIfThereIsAnyBallMoving());
    EXPECT_FALSE(board->checkIfThereIsAnyIdleBallInRow(1));
    EXPECT_FALSE(board->checkIfThereIsAnyBallWithFreeMatching());
}

TEST_F(BoardSearch, ASearchThroughACubeInTheTopRowStaysInsideTheGrid) {
    make(R"(
        #####
        #R..#
        #R..#
        #####)");
    // A row pushed from below can leave a cube in row 0.
    auto top = board->createNewBall(0, 1);
    top->setColor(RED);
    auto g = board->getMatrix();
    // The search climbs from row 2 to row 0 and has to stop there, since the next row up would be
    // -1. The topmost cube is again listed first.
    EXPECT_EQ(cells(board->getMatchBallsFreeMode(g, 2, 1, RED).ballsFree), (Cells{{0, 1}, {1, 1}, {2, 1}}));
    // Started from row 0 itself, the run goes down through rows 1 and 2.
    EXPECT_EQ(board->getMatchBallsVerticalAndHorizontal(g, 0, 1, RED).ballsVertical.size(), 3u);
    // The cube itself and the one below it; the neighbours in row -1 are left out.
    EXPECT_EQ(board->getAllTouchingBalls(0, 1).ballsFree.size(), 2u);
}
