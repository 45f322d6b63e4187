// One cube: its steps, its colour type, its pool flag and its copies.
#include "framework/matchLibrary/ZOLK_Ball.hpp"
#include "framework/matchLibrary/ZOLK_BallState.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "platform/system/Random.hpp"

#include <gtest/gtest.h>

using namespace boardtest;
using spritetest::logLine;
using St = ZOLK_BallState;
using Dir = ZOLK_BallDirections;

namespace {

const std::string FE = "Framework Error";

class Cube : public BoardTest {
protected:
    // Seed 5, cubes of 40 pixels and three frames for each colour animation; the test that plays
    // an animation to its end relies on the three frames.
    Cube() : BoardTest(5, 40, 3) {}
};

// A one-column board of `rows` rows with a blue cube in row 1.
std::string tallColumn(int rows) {
    // Rows 0 and 1 are fixed, the loop adds rows 2 to rows - 2 and the closing wall is row rows -
    // 1. For 40 rows that is 2 + 37 + 1.
    std::string text = "###\n#B#\n";
    for (int r = 2; r < rows - 1; ++r) text += "#.#\n";
    return text + "###";
}

} // namespace

TEST_F(Cube, AFallGainsTheAccelerationEachStepUpToFourFifthsOfACell) {
    // Forty rows leave ample space: the 20 moves add up to 404 pixels, which takes the cube from y
    // = 63 to 467, about row 11.
    make(tallColumn(40), {.slot = 42, .acceleration = 2});
    auto ball = at(1, 1);
    // Four fifths of 42 is 33.6, cut to a whole 33.
    EXPECT_EQ(ball->limitVely(), 33);
    EXPECT_DOUBLE_EQ(ball->y(), 63);
    // The first step only switches the cube to falling; the picture starts to move in the next
    // one.
    EXPECT_EQ(ball->loop(), St::START_FALLING);
    EXPECT_DOUBLE_EQ(ball->y(), 63);
    EXPECT_EQ(ball->gridy(), 1);
    std::vector<double> moves;
    for (int i = 0; i < 20; ++i) {
        double before = ball->y();
        EXPECT_EQ(ball->loop(), St::MOVING_DOWN);
        // Its lower edge enters the row below at once.
        if (i == 0) {
            // After the first move the centre is at 65, still in row 1, but the lower edge is at
            // 65 + 21 = 86, past the row border at 84.
            EXPECT_EQ(ball->gridy(), 2);
        }
        moves.push_back(ball->y() - before);
    }
    std::vector<double> expected;
    // Sixteen speeds from 2 to 32; the next would be 34, so the limit of 33 holds for the
    // remaining four steps.
    for (int v = 2; v <= 32; v += 2) expected.push_back(v);
    while (expected.size() < 20) expected.push_back(33);
    EXPECT_EQ(moves, expected);
}

TEST_F(Cube, AnIdleCubeStartsFallingOnlyOverAnEmptyCell) {
    make(R"(
        ######
        #BRG.#
        #.XY.#
        ######)");
    // In order: over an empty cell, over a brick, over another idle cube and over the wall. Only
    // the first may start to fall.
    struct Case {
        int row, column, state;
    } cases[] = {{1, 1, St::START_FALLING}, {1, 2, St::NO_MOVE}, {1, 3, St::NO_MOVE}, {2, 3, St::NO_MOVE}};
    for (auto& k : cases) {
        auto ball = at(k.row, k.column);
        double y = ball->y();
        EXPECT_EQ(ball->loop(), k.state) << k.row << "," << k.column;
        EXPECT_EQ(ball->getState(), k.state);
        // Starting a fall changes state and direction but not the position, so the cubes stepped
        // later still see the same board.
        EXPECT_DOUBLE_EQ(ball->y(), y);
        EXPECT_EQ(ball->direction(), k.state == St::START_FALLING ? Dir::DOWN : Dir::NONE);
    }
}

TEST_F(Cube, AFallEndsOnceOnATakenCellAtTheCentreOfItsOwn) {
    // Only the blue cube is stepped. The speeds 2, 4, 6, 8 and 10 take it from 60 to 90; the next
    // step of 12 would reach 102, with the lower edge in the red cube's row, so it is set to 100,
    // the centre of row 2.
    make("###\n#B#\n#.#\n#R#\n###");
    auto ball = at(1, 1);
    std::vector<int> states;
    std::vector<double> ys;
    for (int i = 0; i < 9; ++i) {
        states.push_back(ball->loop());
        ys.push_back(ball->y());
    }
    // The stop state is returned in one step only; after it the cube is idle again.
    EXPECT_EQ(states, (std::vector<int>{St::START_FALLING, St::MOVING_DOWN, St::MOVING_DOWN, St::MOVING_DOWN,
                                        St::MOVING_DOWN, St::MOVING_DOWN, St::STOP_MOVING_DOWN, St::NO_MOVE, St::NO_MOVE}));
    EXPECT_EQ(ys, (std::vector<double>{60, 62, 66, 72, 80, 90, 100, 100, 100}));
    EXPECT_EQ(ball->gridy(), 2);
    EXPECT_EQ(ball->direction(), Dir::NONE);
    // Capital letters mean idle cubes, so this checks both that the grid moved the cube down a row
    // and that it came to rest.
    EXPECT_EQ(picture(*board), normalised("###\n#.#\n#B#\n#R#\n###"));
}

TEST_F(Cube, StartFallIsRefusedWhileFalling) {
    make("###\n#B#\n#.#\n###");
    auto ball = at(1, 1);
    // Ten pixels off the centre of its cell, to show that startFall puts the picture back to 60
    // before the fall.
    ball->setY(70);
    EXPECT_TRUE(ball->startFall());
    EXPECT_DOUBLE_EQ(ball->y(), 60);
    EXPECT_EQ(ball->direction(), Dir::DOWN);
    ball->loop();
    double y = ball->y(), v = ball->vely();
    // A second start would reset the position and the gained speed in mid-fall, so it returns
    // false and leaves both alone.
    EXPECT_FALSE(ball->startFall());
    EXPECT_DOUBLE_EQ(ball->y(), y);
    EXPECT_DOUBLE_EQ(ball->vely(), v);
}

TEST_F(Cube, RisesAndShiftsTakeFiveStepsAndEndInTheSixth) {
    make("#####\n#...#\n#.B.#\n#...#\n#####");
    auto ball = at(2, 2);
    // The cell is 40 pixels wide, so five steps move 8 pixels each. The rise is started without a
    // step count and comes first in the list, so its five steps are the count a new cube has.
    struct Case {
        const char* what;
        void (*start)(ZOLK_Ball&);
        std::vector<double> positions; // y for the rise, x for the shifts
        int moving, stop;
    } cases[] = {
        {"rise", [](ZOLK_Ball& b) { b.animateShiftUp(); }, {132, 124, 116, 108, 100, 100}, St::MOVING_UP, St::STOP_MOVING_UP},
        {"right", [](ZOLK_Ball& b) { b.shiftRight(5); }, {108, 116, 124, 132, 140, 100}, St::SHIFTING_RIGHT, St::STOP_SHIFTING_RIGHT},
        {"left", [](ZOLK_Ball& b) { b.shiftLeft(5); }, {92, 84, 76, 68, 60, 100}, St::SHIFTING_LEFT, St::STOP_SHIFTING_LEFT},
    };
    for (auto& k : cases) {
        // Puts the picture back to the centre of its cell, (100, 100), so that the cases do not
        // build on each other.
        ball->refreshCoordinatesFromGridXY();
        k.start(*ball);
        if (std::string(k.what) == "rise") {
            // A rise begins one cell lower, at 100 + 40, and climbs back into the cell the cube
            // already holds.
            EXPECT_DOUBLE_EQ(ball->y(), 140);
        }
        std::vector<double> seen;
        for (int i = 0; i < 6; ++i) {
            // Steps 0 to 4 move the picture; the sixth call moves nothing further, ends the motion
            // and returns the stop state.
            EXPECT_EQ(ball->loop(), i < 5 ? k.moving : k.stop) << k.what << " step " << i;
            seen.push_back(std::string(k.what) == "rise" ? ball->y() : ball->x());
        }
        // The grid is the board's to change: the picture comes back to the cell the cube stands in.
        EXPECT_EQ(seen, k.positions) << k.what;
        EXPECT_EQ(ball->direction(), Dir::NONE);
    }
    // A shift's step count stays for the rises after it.
    ball->shiftRight(2);
    EXPECT_EQ(ball->framesToShift(), 2);
    ball->animateShiftUp();
    int steps = 0;
    while (ball->loop() == St::MOVING_UP) ++steps;
    // The rise takes its count from the shift before it: two steps instead of five.
    EXPECT_EQ(steps, 2);
}

TEST_F(Cube, DirectionsWithoutAStepHoldTheCubeAndTheBoardUnsettled) {
    // The cell below the cube is empty, so an idle cube would begin to fall here; a direction
    // other than NONE prevents that.
    make("####\n#B.#\n#..#\n####");
    auto ball = at(1, 1);
    for (int direction : {Dir::FREEZE, Dir::SHIFT_UP, Dir::SHIFT_DOWN, Dir::DOWN_BY_GRID}) {
        ball->direction(direction);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ball->loop(), St::NO_MOVE) << direction;
        EXPECT_DOUBLE_EQ(ball->x(), 60);
        EXPECT_DOUBLE_EQ(ball->y(), 60);
        // The board goes by the direction, not by movement: a cube that stands still with one of
        // these directions still counts as moving.
        EXPECT_TRUE(board->checkIfThereIsAnyBallMoving()) << direction;
    }
}

TEST_F(Cube, TravelBouncesOffTheWallsMovingItsPictureOnlyOnTheLeft) {
    make("#######\n#B...G#\n#######");
    // The names left and free hold the same cube; the last part goes on with it from where the
    // bounce left it.
    auto left = at(1, 1), right = at(1, 5), free = at(1, 1);
    right->velx(15);
    right->direction(Dir::RIGHT);
    // The right edge is at 240, the border of the wall, so a step of 15 would enter it. The
    // direction turns and the picture stays at 220.
    EXPECT_EQ(right->loop(), St::REBOTE_RIGHT);
    EXPECT_DOUBLE_EQ(right->x(), 220);
    EXPECT_EQ(right->direction(), Dir::LEFT);
    EXPECT_EQ(right->loop(), St::MOVING_LEFT);
    EXPECT_DOUBLE_EQ(right->x(), 205);
    // Column 5 covers 200 to 239, so at 205 the cube is still in it.
    EXPECT_EQ(right->gridx(), 5);

    left->velx(15);
    left->direction(Dir::LEFT);
    // On this side the step is carried out, 60 - 15 = 45, before the direction turns; the next
    // step brings it back to 60.
    EXPECT_EQ(left->loop(), St::REBOTE_LEFT);
    EXPECT_DOUBLE_EQ(left->x(), 45);
    EXPECT_EQ(left->direction(), Dir::RIGHT);
    EXPECT_EQ(left->gridx(), 1);
    EXPECT_EQ(left->loop(), St::MOVING_RIGHT);
    EXPECT_DOUBLE_EQ(left->x(), 60);
    // The grid keeps a travelling cube where it started.
    free->offsetYFromMovingBall(4);
    // A travelling cube takes its height from the centre of its row plus the offset: 60 + 4 = 64.
    free->loop();
    EXPECT_DOUBLE_EQ(free->y(), 64);
    EXPECT_EQ(board->getMatrix()->ballPtrAt(1, 1), left);
}

TEST_F(Cube, ColoursOutsideTheRangeAreRefusedAndOneColourIsAlwaysColourZero) {
    // Five colours allow 0 to 4, so 5 is refused although the library has a sixth animation.
    make("#####\n#BR.#\n#####", {.colours = 5});
    auto ball = at(1, 1);
    testsupport::CapturedDebug debug;
    ball->setColor(-1);
    ball->setColor(5);
    // A refused colour is logged and the cube keeps the one it had.
    EXPECT_EQ(ball->getColor(), 0);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{logLine("ZOLK_TypeColorBall::setColor", "invalid _color:-1", FE),
                                                       logLine("ZOLK_TypeColorBall::setColor", "invalid _color:5", FE)}));
    ball->setColor(4);
    EXPECT_EQ(ball->getColor(), 4);
    EXPECT_EQ(ball->getCurrentAnimationName(), "pink");

    // This destroys the first board, so the cube is fetched anew with at() from here on.
    make("#####\n#BB.#\n#####", {.colours = 1});
    for (int i = 0; i < 20; ++i) {
        at(1, 2)->changeColor();
        EXPECT_EQ(at(1, 2)->getColor(), 0);
    }
}

TEST_F(Cube, AColourChangePlaysItsAnimationOnceAndLeavesTheLastFrame) {
    make("####\n#B.#\n####");
    auto ball = at(1, 1);
    ball->setColor(3);
    EXPECT_EQ(ball->getCurrentAnimationName(), "green");
    EXPECT_EQ(ball->getCurrentFrame(), 1u);
    // Five updates are more than the three frames need: a looping animation would still be
    // playing.
    for (int i = 0; i < 5; ++i) ball->update();
    EXPECT_FALSE(ball->isPlaying());
    auto last = ball->currentAnimation()->getFrame(3);
    // Compares the bitmap data on show with that of frame 3, the last one, as frames count from 1.
    EXPECT_EQ(ball->bitmap()->bitmapData(), last->bData());
}

TEST_F(Cube, TypesLogWhatTheyCannotShow) {
    make("####\n#B.#\n####");
    auto ball = at(1, 1);
    testsupport::CapturedDebug debug;
    // The types built here log from their construction on: a colour type logs its complaint twice,
    // the base type once. That gives 2 + 2 + 1 + 1 lines, and the duplicate call adds none.
    EXPECT_EQ(ZOLK_Create<ZOLK_TypeColorBall>(ball.get(), std::vector<std::string>{}, false, 3)->_color, 0);
    ZOLK_Create<ZOLK_TypeColorBall>(nullptr, colourNames(), false, 3);
    auto plain = ZOLK_Create<ZOLK_AbstractTypeBall>(nullptr, colourNames(), false);
    EXPECT_EQ(plain->duplicate(ball.get()), nullptr);
    ZOLK_Create<ZOLK_AbstractTypeBall>(ball.get(), std::vector<std::string>{}, false);
    const std::string colourRefresh = "ZOLK_TypeColorBall::refreshAnimation", baseRefresh = "ZOLK_AbstractTypeBall::refreshAnimation";
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine(colourRefresh, "Invalid color animation, _color:0", FE),
                                 logLine(colourRefresh, "Invalid color animation, _color:0", FE),
                                 logLine(colourRefresh, "Ball reference is null", FE),
                                 logLine(colourRefresh, "Ball reference is null", FE),
                                 logLine(baseRefresh, "Ball reference is null", FE),
                                 logLine(baseRefresh, "Invalid _animation:", FE),
                             }));
    // The base type shows its first animation's first frame and stops there.
    ZOLK_Create<ZOLK_AbstractTypeBall>(ball.get(), std::vector<std::string>{"white", "red"}, true);
    EXPECT_EQ(ball->getCurrentAnimationName(), "white");
    EXPECT_EQ(ball->getCurrentFrame(), 1u);
    EXPECT_FALSE(ball->isPlaying());
}

TEST_F(Cube, ACubeWithoutAColourTypeHasNoColour) {
    make("####\n#..#\n####");
    // Built directly as the base class, which sets no colour type; a TestBall would install one in
    // its constructor.
    auto plain = ZOLK_Create<ZOLK_Ball>(board, 40, 40, 3);
    testsupport::CapturedDebug debug;
    EXPECT_EQ(plain->getColor(), -1);
    EXPECT_FALSE(plain->isColorBall());
    plain->changeColor();
    plain->setColor(1);
    // Only getColor complains. Asking isColorBall, changing the colour and setting it pass
    // silently.
    EXPECT_EQ(debug.lines(), std::vector<std::string>{logLine("ZOLK_Ball::getColor", "The Type Ball is not Color Ball", FE)});
    auto copy = plain->duplicate();
    EXPECT_EQ(copy->getTypeBall(), nullptr);
    // Neither cube was put into the grid, so the test destroys them itself.
    plain->destroy();
    copy->destroy();
}

TEST_F(Cube, ADuplicateIsAFreeCubeOfTheSameColourOnTheSameBoard) {
    make("####\n#P.#\n####");
    auto ball = at(1, 1);
    ball->vely(7);
    testsupport::CapturedDebug debug; // the plain copy has no animations of its own to show
    // The qualified call skips the override in TestBall and runs the base class's own copying.
    auto copy = ball->ZOLK_Ball::duplicate();
    EXPECT_EQ(copy->getColor(), 4);
    EXPECT_TRUE(copy->isFree());
    EXPECT_FALSE(onPerFrameList(copy));
    EXPECT_EQ(copy->widthSlot(), 40);
    EXPECT_EQ(copy->cantColors(), 6);
    // The current vertical speed of the source becomes the fall acceleration of the copy: the 7
    // set above, not the board's 2.
    EXPECT_DOUBLE_EQ(copy->acelerationy(), 7);
    // The colour type is copied as well and points to the new cube; a shared one would recolour
    // the wrong cube.
    EXPECT_EQ(copy->getTypeBall()->ball(), copy.get());
    // On the same board: its falls go through that board's grid.
    copy->gridy(1);
    copy->gridx(2);
    copy->refreshCoordinatesFromGridXY();
    // Takes row, then column, matching the gridy and gridx set just before.
    board->addBallToMatrix(copy, 1, 2);
    EXPECT_EQ(picture(*board), normalised("####\n#PP#\n####"));
}

TEST_F(Cube, ThePoolFlagPutsTheCubeOnAndOffTheFrameLoop) {
    make("####\n#..#\n####");
    // A cube made outside the board's pool also begins as free and off the frame loop.
    auto ball = ZOLK_Create<TestBall>(board, 40, 40, 3);
    EXPECT_TRUE(ball->isFree());
    EXPECT_FALSE(onPerFrameList(ball));
    ball->isFree(false);
    EXPECT_TRUE(onPerFrameList(ball));
    ball->isFree(true);
    EXPECT_FALSE(onPerFrameList(ball));
    ball->suscribeUpdate();
    // Subscribing directly changes only the frame list and leaves the flag alone; setting the flag
    // changes both.
    EXPECT_TRUE(ball->isFree());
    EXPECT_TRUE(onPerFrameList(ball));
    ball->unsuscribeUpdate();
    EXPECT_FALSE(onPerFrameList(ball));
    ball->destroy();
}

TEST_F(Cube, CellFieldsFollowThePicturePositionTruncatedTowardZero) {
    make("####\n#B.#\n####");
    auto ball = at(1, 1);
    struct Case {
        double x, y;
        int gridx, gridy;
    } cases[] = {{119.9, 80, 2, 2}, {-5, -39.5, 0, 0}, {40, 0, 1, 0}, {20.5, 61, 0, 1}};
    for (auto& k : cases) {
        ball->setPosition(k.x, k.y);
        ball->refreshGridXYFromCoordinates();
        EXPECT_EQ(ball->gridx(), k.gridx) << k.x;
        EXPECT_EQ(ball->gridy(), k.gridy) << k.y;
    }
    ball->gridx(3);
    ball->gridy(1);
    ball->offsetYFromMovingBall(-6);
    ball->refreshCoordinatesFromOffsetYMovingBall();
    // Column 3 has its centre at 3 * 40 + 20 = 140; row 1 has it at 60, and the offset of -6 lifts
    // that to 54.
    EXPECT_DOUBLE_EQ(ball->x(), 140);
    EXPECT_DOUBLE_EQ(ball->y(), 54);
    // Back to the column where the grid holds the cube, before the board is destroyed.
    ball->gridx(1);
}

TEST_F(Cube, OddSlotsPlaceThePictureOnFractionalCentres) {
    make("####\n#B.#\n####", {.slot = 37});
    // The centre of cell 1 is 1.5 * 37 = 55.5; it is not rounded to a whole pixel.
    EXPECT_DOUBLE_EQ(at(1, 1)->x(), 55.5);
    EXPECT_DOUBLE_EQ(at(1, 1)->y(), 55.5);
}

TEST_F(Cube, BadConstructionValuesAreLoggedAndReplaced) {
    make("####\n#..#\n####");
    testsupport::CapturedDebug debug;
    auto noBoard = ZOLK_Create<ZOLK_Ball>(nullptr, 40, 40, 3);
    // The last argument is the fall acceleration; with 0 a fall would never gain speed, so 1 takes
    // its place.
    auto still = ZOLK_Create<ZOLK_Ball>(board, 40, 40, 3, 1, 1, 1, 0);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine("ZOLK_Ball::ZOLK_Ball", "The matrix manager is null", FE),
                                 logLine("ZOLK_Ball::ZOLK_Ball", "The fall acceleration must be above 0, 1 is used:0.000000", FE),
                             }));
    EXPECT_DOUBLE_EQ(still->acelerationy(), 1);
    // Without a board nothing below is empty: the cube never falls.
    EXPECT_EQ(noBoard->loop(), St::NO_MOVE);
    noBoard->destroy();
    still->destroy();
}
