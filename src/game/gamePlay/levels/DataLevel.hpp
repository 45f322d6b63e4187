#pragma once
#include <cstdint>

namespace game {

// Everything one level of a mode is made of: board size and offset, the start fill, the colours in
// play, the fall speed, and the goal, limit and timing values of the mode. A plain record built by the
// level managers; a field a mode does not use stays 0. `cant` means a count; the sourmeter is the bar
// that Arcade fills.
struct DataLevel {
    std::int32_t level = 0;              // the 0-based index the record was built for
    std::int32_t velx = 0;               // sideways speed handed to every cube, pixels per frame
    std::int32_t vely = 0;               // fall acceleration, pixels per frame per frame
    std::int32_t cantFill = 0;           // rows filled at the start, upward from above the bottom wall
    std::int32_t cantTempAddRow = 0;     // ms between rows risen from below; -1: no rising rows
    std::int32_t cantColors = 0;         // colours in play, the first ones of ColorsAnimations
    std::int32_t initCursorX = 0;        // the keyboard cursor's start column
    std::int32_t initCursorY = 0;        // and row
    std::int32_t cantMoves = 0;          // clearing taps allowed
    std::int32_t cantBallsToDestroy = 0; // cubes to clear to win
    std::int32_t cantMatchColorBalls = 0; // cubes of each colour in play to clear to win
    std::int32_t deltaTimeFallBalls = 0; // frames between two cubes dropped from the top
    std::int32_t maxx = 0;               // grid columns, wall ring included
    std::int32_t maxy = 0;               // grid rows, wall ring included
    std::int32_t offsetXMatrix = 0;      // board shift from its standard place, in slots
    std::int32_t offsetYMatrix = 0;      // negative: upward
    std::int32_t limitYInit = 0;         // top row of the refill search
    std::int32_t limitYFin = 0;          // bottom row of the refill search
    std::int32_t timeDownGameOver = 0;   // time limit, ms
    std::int32_t finishSourmeter = 0;    // the full bar
    std::int32_t startSourmeter = 0;     // the bar at the start
    std::int32_t factorSourmeter = 0;    // bar points per cube cleared
    std::int32_t substractSourmeter = 0; // bar points drained per frame

    bool operator==(const DataLevel&) const = default;
};

} // namespace game
