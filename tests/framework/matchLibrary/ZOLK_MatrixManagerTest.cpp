// The board's grid, pool, fills, text form and teardown.
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/matchLibrary/ZOLK_MatrixDataToFillWithBall.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "platform/system/Random.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace boardtest;
using spritetest::logLine;
using Kind = ZOLK_AbstractMatrixData::Kind;

namespace {

const std::string FE = "Framework Error";
// The whole line a dry pool writes. Tests compare and count it as one string, so its wording must
// match the manager's exactly.
const std::string kNoFreeBall = logLine("ZOLK_MatrixManager::getFreeBall", "There is no Free Ball in buffer", FE);

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        // Cube colours are drawn from this shared source, so seeding it before each test body
        // makes a fill give the same colours whatever ran earlier.
        platform::Random::seed(7);
        registerCubeAnimations();
    }
};

// Kinds that don't occur get no entry. Callers read the result with the map's [] operator, which
// then yields 0, so a 0 by 0 grid can be checked like the others.
std::map<Kind, int> countKinds(const ZOLK_Matrix& grid) {
    std::map<Kind, int> n;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c) ++n[grid.kindAt(r, c)];
    return n;
}

} // namespace

TEST_F(Board, CreateMatrixFramesTheEmptyCellsWithAWallRing) {
    // With both sides at least 2, empty is (rows - 2) * (columns - 2) and walls are the rest: 32
    // by 17 has 544 cells, 30 * 15 = 450 empty and 94 wall. 2 by 5 is all ring, so nothing is
    // empty.
    struct Case {
        int rows, columns, walls, empty;
    } cases[] = {{17, 17, 64, 225}, {32, 17, 94, 450}, {3, 3, 8, 1}, {2, 5, 10, 0}, {0, 0, 0, 0}};
    for (auto& k : cases) {
        auto board = ZOLK_Create<ZOLK_MatrixManager>();
        board->createMatrix(k.rows, k.columns);
        const auto& grid = *board->getMatrix();
        EXPECT_EQ(grid.rows(), k.rows);
        EXPECT_EQ(grid.columns(), k.columns);
        EXPECT_EQ(board->maxy(), k.rows);
        EXPECT_EQ(board->maxx(), k.columns);
        auto n = countKinds(grid);
        EXPECT_EQ(n[Kind::BLOQUED], k.walls) << k.rows << "x" << k.columns;
        EXPECT_EQ(n[Kind::EMPTY], k.empty) << k.rows << "x" << k.columns;
        // Outside the grid reads as a wall and takes no write.
        EXPECT_EQ(grid.kindAt(-1, 0), Kind::BLOQUED);
        // Indexes start at 0, so this is the cell diagonally past the far corner; in the 0 by 0
        // case it is (0, 0) itself, which must still read as a wall.
        EXPECT_EQ(grid.kindAt(k.rows, k.columns), Kind::BLOQUED);
        EXPECT_FALSE(board->getMatrix()->set(k.rows, 0, nullptr));
        board->destroy();
    }
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    board->createMatrix(3, 3);
    EXPECT_EQ(board->getMatrix()->kindAt(1, 1), Kind::EMPTY);
    board->destroy();
}

TEST_F(Board, ANewBoardHasItsContainerFirstAndTheDefaultThresholds) {
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    EXPECT_EQ(board->numChildren(), 1);
    EXPECT_EQ(board->getChildAt(0), board->ballsContainer());
    EXPECT_EQ(board->cantMatch(), 3);
    EXPECT_EQ(board->cantMatchDiagonal(), 4);
    // Before createMatrix the board already has a grid, with no rows, so getMatrix can be
    // dereferenced; after destroy it returns null instead.
    EXPECT_EQ(board->getMatrix()->rows(), 0);
    EXPECT_FALSE(board->checkIfThereIsAnyBallInMatrix());
    board->destroy();
}

TEST_F(Board, PrintMatrixWritesOneLinePerRow) {
    {
        auto board = ZOLK_Create<ZOLK_MatrixManager>();
        board->createMatrix(3, 3);
        testsupport::CapturedDebug debug;
        board->printMatrix();
        EXPECT_EQ(debug.lines(), (std::vector<std::string>{"----printMatrix----", ",1,1,1", ",1,0,1", ",1,1,1"}));
        board->destroy();
    }
    // The picture's middle row has six cells but its printed line has five entries. A wall gives
    // 1, a cube 2 and an empty cell 0, while the brick X adds no entry, so entries can't be mapped
    // back to columns by position.
    auto board = boardFromPicture(R"(
        ######
        #BX.R#
        ######)");
    testsupport::CapturedDebug debug;
    board->printMatrix();
    EXPECT_EQ(debug.lines(),
              (std::vector<std::string>{"----printMatrix----", ",1,1,1,1,1,1", ",1,2,0,2,1", ",1,1,1,1,1,1"}));
    board->destroy();
}

TEST_F(Board, ThePictureOfABoardIsTheOneItWasMadeFrom) {
    const std::string text = R"(
        #######
        #..B..#
        #.XRG.#
        #BWPYR#
        #######)";
    auto board = boardFromPicture(text);
    EXPECT_EQ(picture(*board), normalised(text));
    EXPECT_EQ(board->ballsInMatrix().size(), 8u);
    board->destroy();
}

TEST_F(Board, ThePoolHandsOutItsFreeCubeOfLowestIndex) {
    auto board = boardFromPicture(R"(
        #####
        #...#
        #BRG#
        #####)", {.pool = 4});
    const auto& pool = board->ballsBuffer();
    ASSERT_EQ(pool.size(), 4u);
    EXPECT_EQ(board->cantBallsInBuffer(), 4);
    // Taken cubes are on the board, in the container and on the per-frame list; the free one is in none.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pool[std::size_t(i)]->isFree());
        EXPECT_TRUE(onPerFrameList(pool[std::size_t(i)]));
        EXPECT_EQ(pool[std::size_t(i)]->parent(), board->ballsContainer());
    }
    EXPECT_TRUE(pool[3]->isFree());
    EXPECT_FALSE(onPerFrameList(pool[3]));
    EXPECT_EQ(pool[3]->parent(), nullptr);

    // With indexes 0 and 3 both free, the next request shows that the search starts from the front
    // of the pool: it must return index 0, not 3.
    auto first = pool[0];
    board->removeBallFromMatrix(first);
    EXPECT_TRUE(first->isFree());
    EXPECT_FALSE(onPerFrameList(first));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(picture(*board), normalised(R"(
        #####
        #...#
        #.RG#
        #####)"));

    // The same cube again, at its new cell, with a newly drawn colour (one draw of the source).
    platform::Random::seed(99);
    // The draw is made here first and the source seeded again, so createNewBall sees the same
    // number: a draw of 0.5 would give int(3.0), colour 3. An extra draw ahead of the colour
    // inside createNewBall would break the match.
    int expected = int(platform::Random::next() * 6);
    platform::Random::seed(99);
    auto again = board->createNewBall(1, 2);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->getColor(), expected);
    EXPECT_EQ(again->gridy(), 1);
    EXPECT_EQ(again->gridx(), 2);
    EXPECT_DOUBLE_EQ(again->x(), 100);
    EXPECT_DOUBLE_EQ(again->y(), 60);
    EXPECT_EQ(board->ballsInMatrix().back(), first);
    board->destroy();
}

TEST_F(Board, ADryPoolIsLoggedAndItsCellsAreSkipped) {
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    {
        testsupport::CapturedDebug debug;
        EXPECT_EQ(board->getFreeBall(), nullptr);
        EXPECT_EQ(debug.lines(), std::vector<std::string>{kNoFreeBall});
    }
    board->createMatrix(4, 6);
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 3);
    board->createBufferBalls(templateBall, 5);
    testsupport::CapturedDebug debug;
    // The board has 2 * 4 = 8 playable cells and the pool 5 cubes. Filling in reading order uses
    // four in row 1 and one in row 2; the other three cells each log once and stay empty, and the
    // fill runs on to the end.
    board->fillMatrixFromDown(2, 1000);
    const auto& grid = *board->getMatrix();
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(grid.kindAt(1, c), Kind::BALL);
    EXPECT_EQ(grid.kindAt(2, 1), Kind::BALL);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(grid.kindAt(2, c), Kind::EMPTY);
    EXPECT_EQ(board->ballsInMatrix().size(), 5u);
    EXPECT_EQ(spritetest::countLines(debug, kNoFreeBall), 3);
    EXPECT_EQ(board->createNewBall(1, 1), nullptr);
    EXPECT_EQ(board->addNewBallFromTopOnGridX(3, 1, 2), nullptr);
    board->addRowFromLastLine();
    EXPECT_EQ(board->ballsInMatrix().size(), 5u);
    templateBall->destroy();
    board->destroy();
}

TEST_F(Board, FillMatrixFromDownFillsTheBottomRowsInReadingOrder) {
    // firstRow is rows - 1 - fill, as the last row is wall: 32 - 1 - 15 = 16. cubes is fill *
    // (columns - 2). A fill of 0 puts firstRow on the bottom wall, so the loop over the rows above
    // checks the whole inside for emptiness.
    struct Case {
        int rows, columns, fill, firstRow, cubes;
    } cases[] = {{17, 17, 15, 1, 225}, {32, 17, 15, 16, 225}, {17, 17, 0, 16, 0}, {6, 5, 2, 3, 6}};
    for (auto& k : cases) {
        auto board = ZOLK_Create<ZOLK_MatrixManager>();
        board->createMatrix(k.rows, k.columns);
        auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 6);
        board->createBufferBalls(templateBall, 450);
        board->fillMatrixFromDown(k.fill, 1000);
        const auto& list = board->ballsInMatrix();
        ASSERT_EQ(int(list.size()), k.cubes) << k.rows << "x" << k.columns << " fill " << k.fill;
        for (int i = 0; i < k.cubes; ++i) {
            int playable = k.columns - 2;
            // The place in the list gives the cell: on the 6 by 5 board, with 3 playable columns,
            // i = 4 must be at row 3 + 4 / 3 = 4 and column 1 + 4 % 3 = 2.
            EXPECT_EQ(list[std::size_t(i)]->gridy(), k.firstRow + i / playable);
            EXPECT_EQ(list[std::size_t(i)]->gridx(), 1 + i % playable);
        }
        for (int r = 1; r < k.firstRow; ++r)
            for (int c = 1; c < k.columns - 1; ++c) EXPECT_EQ(board->getMatrix()->kindAt(r, c), Kind::EMPTY);
        templateBall->destroy();
        board->destroy();
    }
}

TEST_F(Board, AFillWithMaxGroupTwoLeavesNoTwoTouchingCubesOfOneColour) {
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    board->createMatrix(17, 17);
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 3);
    board->createBufferBalls(templateBall, 225);
    // The bound is exclusive: groups must stay below 2, so a cube may not touch another of its
    // colour along a side.
    board->fillMatrixFromDown(15, 2);
    ASSERT_EQ(board->ballsInMatrix().size(), 225u);
    const auto& grid = *board->getMatrix();
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c) {
            int colour = grid.ballAt(r, c)->getColor();
            // Looking right and below is enough, since each neighbouring pair is then met once,
            // from its left or upper cube. At column 15 and row 15 the neighbour is wall, ballAt
            // gives null and the check is skipped.
            if (ZOLK_Ball* right = grid.ballAt(r, c + 1)) {
                EXPECT_NE(right->getColor(), colour) << r << "," << c;
            }
            if (ZOLK_Ball* below = grid.ballAt(r + 1, c)) {
                EXPECT_NE(below->getColor(), colour) << r << "," << c;
            }
        }
    templateBall->destroy();
    board->destroy();
}

TEST_F(Board, FillsThatCannotMeetTheirBoundStopWithALog) {
    // maxGroup 1: every colour gives a group of one, so each cell's re-draws are capped.
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    board->createMatrix(4, 4);
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 3);
    board->createBufferBalls(templateBall, 20);
    testsupport::CapturedDebug debug;
    // Neither argument can be met: nine rows are asked of a board with two playable ones, and no
    // group is smaller than 1. The row count is cut down with a warning, and the four inside cells
    // still get a cube each.
    board->fillMatrixFromDown(9, 1);
    EXPECT_EQ(board->ballsInMatrix().size(), 4u);
    EXPECT_TRUE(debug.contains("ZOLK_MatrixManager::fillMatrixFromDown;More rows than the board has, its playable rows are filled:9;Warning"));
    int capped = 0;
    for (auto& l : debug.lines()) capped += l.find("No colour gives a group below 1") != std::string::npos;
    EXPECT_EQ(capped, 4);
    templateBall->destroy();
    board->destroy();
}

TEST_F(Board, FillMatrixFromSpecialMatrixPutsCubesAndBricksWhereTheTemplateSays) {
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    board->createMatrix(4, 5);
    auto templateBall = ZOLK_Create<TestBall>(board, 40, 40, 4);
    board->createBufferBalls(templateBall, 10);
    auto toFill = ZOLK_Create<ZOLK_MatrixDataToFillWithBall>();
    auto brick = ZOLK_Create<ZOLK_MatrixDataBrick>();
    auto empty = ZOLK_Create<ZOLK_MatrixDataEmpty>();
    // Smaller than the board: the cells it lacks stay as they are.
    auto shape = std::make_shared<ZOLK_Matrix>(3, 5);
    shape->set(1, 1, toFill);
    shape->set(1, 2, brick);
    shape->set(1, 3, empty);
    shape->set(2, 3, toFill);
    board->fillMatrixFromSpecialMatrix(shape, 1000);
    // Colours are drawn at random, so the cube letters are folded into one mark and the picture
    // tests places, not colours.
    auto text = picture(*board);
    for (char& ch : text)
        if (std::string("BRYG").find(ch) != std::string::npos) ch = '*';
    EXPECT_EQ(text, normalised(R"(
        #####
        #*X.#
        #..*#
        #####)"));
    EXPECT_EQ(board->ballsInMatrix().size(), 2u);
    for (auto& m : {ZOLK_AbstractMatrixDataPtr(toFill), ZOLK_AbstractMatrixDataPtr(brick), ZOLK_AbstractMatrixDataPtr(empty)})
        m->destroy();
    templateBall->destroy();
    board->destroy();
}

TEST_F(Board, RemovingACubeThatIsNotOnTheBoardOnlyEmptiesTheCellItNames) {
    auto board = boardFromPicture(R"(
        #####
        #BRG#
        #####)", {.pool = 4});
    auto stray = board->ballsBuffer()[3];
    // The free cube is given R's position without being placed. Removal goes by the cube's own
    // gridy and gridx and clears that cell whatever cube is in it.
    stray->gridy(1);
    stray->gridx(2);
    board->removeBallFromMatrix(stray);
    EXPECT_EQ(picture(*board), normalised(R"(
        #####
        #B.G#
        #####)"));
    // Entries leave this list by cube, not by cell. The stray isn't in it, so R stays listed
    // although the grid no longer shows it.
    EXPECT_EQ(board->ballsInMatrix().size(), 3u);
    EXPECT_TRUE(stray->isFree());
    board->destroy();
}

TEST_F(Board, WritesOutsideTheGridAreRefusedWithALog) {
    auto board = boardFromPicture(R"(
        ####
        #B.#
        ####)");
    auto ball = board->ballsInMatrix()[0];
    testsupport::CapturedDebug debug;
    // The grid is 3 rows by 4 columns, so row 3, row -1 and column 4 each lie just outside.
    // moveBall takes the new row and keeps the cube's column, hence (-1, 1) in its message.
    EXPECT_EQ(board->createNewBall(3, 1), nullptr);
    board->moveBall(ball, -1);
    board->addBallToMatrix(board->ballsBuffer()[5], 1, 4);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine("ZOLK_MatrixManager::createNewBall", "The cell is outside the grid:(3, 1)", FE),
                                 logLine("ZOLK_MatrixManager::moveBall", "The cell is outside the grid:(-1, 1)", FE),
                                 logLine("ZOLK_MatrixManager::addBallToMatrix", "The cell is outside the grid:(1, 4)", FE),
                             }));
    EXPECT_EQ(ball->gridy(), 1);
    EXPECT_EQ(board->ballsInMatrix().size(), 1u);
    EXPECT_EQ(picture(*board), normalised("####\n#B.#\n####"));
    // A cube put on a cube replaces it, as the callers expect never to happen; that is logged.
    debug.clear();
    auto other = board->createNewBall(1, 1);
    EXPECT_EQ(debug.lines(), std::vector<std::string>{logLine("ZOLK_MatrixManager::addBallToMatrix",
                                                              "The cell already holds a ball:(1, 1)", "Warning")});
    EXPECT_EQ(board->getMatrix()->ballPtrAt(1, 1), other);
    board->destroy();
}

TEST_F(Board, DestroyFreesTheCubesTheContainerAndTheMarkers) {
    auto board = boardFromPicture(R"(
        #####
        #B.X#
        #RG.#
        #####)", {.pool = 5});
    auto grid = board->getMatrix();
    // One marker of each kind: wall at (0, 0), empty at (1, 2), brick at (1, 3). Shared pointers
    // keep them readable once the board has let go of its grid.
    std::vector<ZOLK_AbstractMatrixDataPtr> markers{grid->get(0, 0), grid->get(1, 2), grid->get(1, 3)};
    for (auto& m : markers) EXPECT_TRUE(onPerFrameList(m));
    // Plain auto copies the vector. A reference to the board's own buffer would be empty after
    // destroy, and the loop over the cubes would check nothing.
    auto pool = board->ballsBuffer();
    auto container = board->ballsContainer();
    board->destroy();
    EXPECT_EQ(board->getMatrix(), nullptr);
    EXPECT_TRUE(board->ballsInMatrix().empty());
    EXPECT_TRUE(board->ballsBuffer().empty());
    EXPECT_EQ(board->numChildren(), 0);
    EXPECT_EQ(container->numChildren(), 0);
    for (auto& ball : pool) {
        EXPECT_TRUE(ball->isFree());
        EXPECT_FALSE(onPerFrameList(ball));
        EXPECT_EQ(ball->bitmap(), nullptr);
        EXPECT_EQ(ball->getTypeBall(), nullptr);
    }
    for (auto& m : markers) EXPECT_FALSE(onPerFrameList(m));
    // Nothing after the teardown does harm.
    board->fillMatrixFromDown(2, 1000);
    board->updateAllBallsFromMatrix();
    EXPECT_EQ(board->getEmptyMiddleColumn(), -1);
    board->printMatrix();
}
