// A filled 15-wide board on the stage at phone sizes, left as pictures for people to look at.
#include "framework/matchLibrary/BoardShotSupport.hpp"

#include <gtest/gtest.h>

using namespace boardtest;

namespace {

class BoardShot540 : public BoardShot {
protected:
    BoardShot540() : BoardShot(540, 960) {}
};
class BoardShot720 : public BoardShot {
protected:
    BoardShot720() : BoardShot(720, 1280) {}
};

} // namespace

TEST_F(BoardShot540, AFilledBoardShowsEveryCubeInItsCell) {
    shoot();
    EXPECT_EQ(slot, 36);
    EXPECT_EQ(gridX, -36);
    expectCubesWhereTheGridHasThem();
    expectRedrawsOnlyOnChange();
}

TEST_F(BoardShot720, AFilledBoardShowsEveryCubeInItsCell) {
    shoot();
    EXPECT_EQ(slot, 48);
    expectCubesWhereTheGridHasThem();
}
