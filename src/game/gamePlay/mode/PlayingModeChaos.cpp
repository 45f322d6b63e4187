/*
 * Drops cubes on a frame counter and tracks the cubes still to clear in each colour.
 * callInitLevel_2 has to run first, as it sets the interval and the colour counters. After that
 * callUpdate does the dropping, and hasLevelFinished reads the counters.
 */
#include "game/gamePlay/mode/PlayingModeChaos.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/resources/GetLevelsData.hpp"

#include <algorithm>
#include <string>

namespace game {

AbstractLevelPtr PlayingModeChaos::getLevelManager() { return GetLevelsData::getInstance()->chaosLevel(); }

void PlayingModeChaos::callInitLevel_2() {
    _cont = 0;
    _cant = _dataLevel->deltaTimeFallBalls;
    if (_cant < 1) {
        ZOLK_Console::log("PlayingModeChaos::callInitLevel_2",
                          "The drop interval must be at least 1 frame, 1 is used:" + std::to_string(_cant),
                          ZOLK_ConsoleMessageTypes::ERROR);
        // callUpdate takes a remainder by this value, so zero would be undefined.
        _cant = 1;
    }
    _cantBallsCreated = 0;
    _rowLoose = 1;
    _vectorCubesLeftPerColor = colourCounters();
    showCubesShape();
}

void PlayingModeChaos::callUpdate() {
    ++_cont;
    if (_cont % _cant != 0) return;
    // With _maxx at 10 the turns run through columns 1 to 8, then return to 1.
    const int playable = std::max(1, _maxx - 2);
    // The drops visit the columns in turn, whatever their height.
    const int column = _cantBallsCreated % playable + 1;
    if (_matrix && _matrix->isEmptyAt(1, column))
        if (auto ball = createNewBall(1, column)) ball->startFall();
    // The turn counts even when the cell was taken, so a full column cannot hold up the cycle.
    ++_cantBallsCreated;
}

bool PlayingModeChaos::hasLevelFinished() {
    return std::all_of(_vectorCubesLeftPerColor.begin(), _vectorCubesLeftPerColor.end(), [](int n) { return n == 0; });
}

} // namespace game
