/*
 * Plain integer codes, 0 to 19 with no gap or repeat, which a cube's step hands back to its
 * caller.
 */
#pragma once

// The result of one movement step of a cube (ZOLK_Ball::loop).
struct ZOLK_BallState {
    static constexpr int NO_MOVE = 0;
    static constexpr int START_FALLING = 1;
    static constexpr int MOVING_RIGHT = 2;
    static constexpr int MOVING_LEFT = 3;
    static constexpr int MOVING_DOWN = 4;
    static constexpr int MOVING_UP = 5;
    static constexpr int REBOTE_RIGHT = 6;
    static constexpr int REBOTE_LEFT = 7;
    static constexpr int STOP_MOVING_RIGHT = 8;
    static constexpr int STOP_MOVING_LEFT = 9;
    // updateAllBallsFromMatrix on the board compares the step's result with this code and collects
    // the cubes that return it, as those that have just landed.
    static constexpr int STOP_MOVING_DOWN = 10;
    static constexpr int STOP_MOVING_UP = 11;
    static constexpr int SHIFTING_RIGHT = 12;
    static constexpr int SHIFTING_LEFT = 13;
    static constexpr int SHIFTING_DOWN = 14;
    static constexpr int SHIFTING_UP = 15;
    static constexpr int STOP_SHIFTING_RIGHT = 16;
    static constexpr int STOP_SHIFTING_LEFT = 17;
    static constexpr int STOP_SHIFTING_DOWN = 18;
    static constexpr int STOP_SHIFTING_UP = 19;
};
