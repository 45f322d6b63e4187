#pragma once
#include "framework/matchLibrary/ZOLK_Ball.hpp"

#include <memory>
#include <vector>

// The result of the board's searches: five lists of cubes, referred to, not owned.
class ZOLK_StructControlBalls {
public:
    std::vector<ZOLK_BallPtr> ballsDiagonalUpLeft;
    std::vector<ZOLK_BallPtr> ballsDiagonalUpRight;
    std::vector<ZOLK_BallPtr> ballsFree;
    std::vector<ZOLK_BallPtr> ballsHorizontal;
    std::vector<ZOLK_BallPtr> ballsVertical;

    void reset() {
        ballsDiagonalUpLeft.clear();
        ballsDiagonalUpRight.clear();
        ballsFree.clear();
        ballsHorizontal.clear();
        ballsVertical.clear();
    }
};

using ZOLK_StructControlBallsPtr = std::shared_ptr<ZOLK_StructControlBalls>;
