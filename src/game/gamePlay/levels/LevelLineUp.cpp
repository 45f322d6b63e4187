/*
 * Builds a Line Up level from four bands of the level index; within each, the wait between rising
 * rows gets shorter and the cube goal higher.
 */
#include "game/gamePlay/levels/LevelLineUp.hpp"

namespace game {

int LevelLineUp::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelLineUp::getDataLevel(int level) {
    auto data = newDataLevel(level, {5, 2, 0, 0, 16, -1, 2, 1});
    const int i = level;
    if (i <= 9) {
        data->cantColors = 3;
        // Falls from 5000 ms at level 0 to 1625 ms at level 9; the same slope would go below zero
        // from level 14.
        data->cantTempAddRow = 5000 - 375 * i;
        data->cantBallsToDestroy = 50 + 50 * i;
    } else if (i <= 19) {
        data->cantColors = 4;
        data->cantTempAddRow = 4000 - 175 * (i - 10);
        data->cantBallsToDestroy = 130 + 40 * (i - 10);
    } else if (i <= 29) {
        data->cantColors = 5;
        data->cantTempAddRow = 4000 - 110 * (i - 20);
        data->cantBallsToDestroy = 180 + 40 * (i - 20);
    } else {
        data->cantColors = 6;
        data->cantTempAddRow = 4000 - 85 * (i - 30);
        data->cantBallsToDestroy = 230 + 40 * (i - 30);
    }
    // As many rows at the start as there are colours.
    data->cantFill = data->cantColors;
    return data;
}

} // namespace game
