#include "framework/gameplay/CursorInMatrix.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

constexpr int CELL = 40;

// A board of cubes, bricks and empty cells with the ring and one inner wall.
const char* const BOARD = R"(
    #######
    #BR.X.#
    #.#GG.#
    #Y..XP#
    #######
)";

class Cursor : public spritetest::FrameworkTest {
protected:
    void SetUp() override { boardtest::registerCubeAnimations(CELL); }
    void TearDown() override {
        if (cursor) cursor->destroy();
        if (board) board->destroy();
    }
    CursorInMatrix& make(const char* picture, int column, int row, int offsetX = 0, int offsetY = 0) {
        board = boardtest::boardFromPicture(picture, {CELL});
        cursor = ZOLK_Create<CursorInMatrix>(spritetest::colourClip(3), board->getMatrix(), column, row, CELL, CELL,
                                             offsetX, offsetY);
        return *cursor;
    }
    static std::pair<int, int> cell(const CursorInMatrix& c) { return {c.gridy(), c.gridx()}; }

    std::shared_ptr<ZOLK_MatrixManager> board;
    std::shared_ptr<CursorInMatrix> cursor;
};

} // namespace

TEST_F(Cursor, BuiltOnTheCornerWallNoKeyMovesItUntilATapPutsItInside) {
    auto& c = make(BOARD, 0, 0);
    EXPECT_EQ(c.limitXInit(), 0);
    EXPECT_EQ(c.limitXFinal(), 6);
    EXPECT_EQ(c.limitYInit(), 0);
    EXPECT_EQ(c.limitYFinal(), 4);
    EXPECT_DOUBLE_EQ(c.x(), CELL / 2.0);
    EXPECT_DOUBLE_EQ(c.y(), CELL / 2.0);
    EXPECT_FALSE(c.keyPressedUp());
    EXPECT_FALSE(c.keyPressedLeft());
    EXPECT_FALSE(c.keyPressedDown());
    EXPECT_FALSE(c.keyPressedRight());
    EXPECT_EQ(cell(c), std::make_pair(0, 0));

    ASSERT_TRUE(c.setGridXYFromPlotXY(2 * CELL + 5, 1 * CELL + 39));
    EXPECT_EQ(cell(c), std::make_pair(1, 2));
    EXPECT_DOUBLE_EQ(c.x(), 2.5 * CELL);
    EXPECT_DOUBLE_EQ(c.y(), 1.5 * CELL);
    EXPECT_TRUE(c.keyPressedRight());
    EXPECT_EQ(cell(c), std::make_pair(1, 3));
    EXPECT_DOUBLE_EQ(c.x(), 3.5 * CELL);
    // The cursor's own looping animation plays.
    EXPECT_TRUE(c.isPlaying());
    EXPECT_TRUE(c.loopEnabled());
    EXPECT_EQ(c.getCurrentAnimationName(), CursorInMatrix::CURSOR_IN_MATRIX);
}

TEST_F(Cursor, KeysReachEveryOpenCellAndNoWall) {
    auto& c = make(BOARD, 1, 1);
    // Walk the board by keys from (1, 1), trying every direction from every cell reached.
    std::set<std::pair<int, int>> reached{{1, 1}};
    std::vector<std::pair<int, int>> todo{{1, 1}};
    bool (CursorInMatrix::*keys[])() = {&CursorInMatrix::keyPressedUp, &CursorInMatrix::keyPressedDown,
                                         &CursorInMatrix::keyPressedLeft, &CursorInMatrix::keyPressedRight};
    while (!todo.empty()) {
        auto from = todo.back();
        todo.pop_back();
        for (auto key : keys) {
            c.gridy(from.first);
            c.gridx(from.second);
            auto before = cell(c);
            if (!(c.*key)()) {
                EXPECT_EQ(cell(c), before);
                continue;
            }
            auto to = cell(c);
            EXPECT_EQ(std::abs(to.first - from.first) + std::abs(to.second - from.second), 1);
            EXPECT_NE(board->getMatrix()->kindAt(to.first, to.second), ZOLK_AbstractMatrixData::Kind::BLOQUED);
            if (reached.insert(to).second) todo.push_back(to);
        }
    }
    // Every cell inside the ring but the inner wall at (2, 2): cubes, bricks and empty cells alike.
    std::set<std::pair<int, int>> open;
    for (int r = 1; r <= 3; ++r)
        for (int col = 1; col <= 5; ++col)
            if (!(r == 2 && col == 2)) open.insert({r, col});
    EXPECT_EQ(reached, open);

    // The inner wall is not jumped: from (1, 2) down and from (2, 1) right are refused.
    c.gridy(1);
    c.gridx(2);
    EXPECT_FALSE(c.keyPressedDown());
    c.gridy(2);
    c.gridx(1);
    EXPECT_FALSE(c.keyPressedRight());
}

TEST_F(Cursor, ATapTakesTheCellUnderThePointWithinTheLimits) {
    // A 17-column board as in play, 40-pixel cells, its origin 100 pixels right of and 30 below the
    // stage's: a point maps to a cell by whole cells from there, cut toward zero.
    std::string wide = "#################\n";
    std::string inner = "#...............#\n";
    auto& c = make((wide + inner + inner + wide).c_str(), 1, 1, 100, 30);
    struct Case {
        int x, y;
        bool accepted;
        int row, column;
    };
    const Case cases[] = {
        {100 + 40, 30 + 40, true, 1, 1},      {100 + 639, 30 + 79, true, 1, 15}, {100 + 640, 30 + 41, false, 0, 0},
        {100 + 600, 30 + 119, true, 2, 15},   {100 + 39, 30 + 45, false, 0, 0},  {100 - 39, 30 + 45, false, 0, 0},
        {100 + 45, 30 - 39, false, 0, 0},     {100 + 45, 30 + 120, false, 0, 0}, {100 + 45, 30 + 160, false, 0, 0},
        {100 + 45 + 40 * 20, 30 + 45, false, 0, 0}, {-5000, -5000, false, 0, 0}, {100 + 45, 30 + 45, true, 1, 1},
    };
    for (const Case& k : cases) {
        c.gridy(2);
        c.gridx(7);
        c.refreshCoordinatesFromGridXY();
        EXPECT_EQ(c.setGridXYFromPlotXY(k.x, k.y), k.accepted) << k.x << "," << k.y;
        if (k.accepted) {
            EXPECT_EQ(cell(c), std::make_pair(k.row, k.column)) << k.x << "," << k.y;
            EXPECT_DOUBLE_EQ(c.x(), CELL * k.column + CELL / 2.0);
        } else {
            EXPECT_EQ(cell(c), std::make_pair(2, 7)) << k.x << "," << k.y;
            EXPECT_DOUBLE_EQ(c.x(), CELL * 7 + CELL / 2.0);
        }
    }
    // Taps stop short of the last column even when it is open; keys may step onto it.
    c.limitXFinal(15);
    EXPECT_FALSE(c.setGridXYFromPlotXY(100 + 15 * 40 + 5, 30 + 45));
    c.gridx(14);
    c.gridy(1);
    EXPECT_TRUE(c.keyPressedRight());
    EXPECT_EQ(c.gridx(), 15);
    EXPECT_FALSE(c.keyPressedRight());
    // Narrower limits hold keys and taps inside them.
    c.limitYInit(2);
    EXPECT_FALSE(c.keyPressedUp());
    EXPECT_FALSE(c.setGridXYFromPlotXY(100 + 45, 30 + 45));
}

TEST_F(Cursor, SettingTheCellMovesThePictureOnlyOnRefresh) {
    auto& c = make(BOARD, 1, 1);
    c.gridx(3);
    c.gridy(2);
    EXPECT_DOUBLE_EQ(c.x(), 1.5 * CELL);
    EXPECT_DOUBLE_EQ(c.y(), 1.5 * CELL);
    // The next key step starts from the cell set.
    EXPECT_TRUE(c.keyPressedRight());
    EXPECT_EQ(cell(c), std::make_pair(2, 4));
    EXPECT_DOUBLE_EQ(c.x(), 4.5 * CELL);
    EXPECT_DOUBLE_EQ(c.y(), 2.5 * CELL);
    // And back: the cell from wherever the picture was put.
    c.setPosition(5 * CELL + 39.9, 3 * CELL);
    c.refreshGridXYFromCoordinates();
    EXPECT_EQ(cell(c), std::make_pair(3, 5));
}

TEST_F(Cursor, WithoutAGridOrAClipNothingIsAcceptedAndNothingBreaks) {
    testsupport::CapturedDebug debug;
    auto lost = ZOLK_Create<CursorInMatrix>(nullptr, nullptr, 0, 0, CELL, CELL, 0, 0);
    EXPECT_TRUE(debug.contains("The matrix is null"));
    EXPECT_TRUE(debug.contains("The source is null"));
    EXPECT_FALSE(lost->keyPressedDown());
    EXPECT_FALSE(lost->keyPressedRight());
    EXPECT_FALSE(lost->setGridXYFromPlotXY(50, 50));
    driver.step(2);
    lost->destroy();

    auto flat = ZOLK_Create<CursorInMatrix>(spritetest::colourClip(1), std::make_shared<ZOLK_Matrix>(3, 3), 1, 1, 0, 0,
                                            0, 0);
    EXPECT_FALSE(flat->setGridXYFromPlotXY(10, 10));
    flat->destroy();
}

TEST_F(Cursor, DestroyFreesItsOwnAnimation) {
    auto& c = make(BOARD, 1, 1);
    driver.step(2);
    auto animation = c.currentAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->frameCount(), 3u);
    c.destroy();
    EXPECT_EQ(animation->frameCount(), 0u);
    driver.step(1);
}
