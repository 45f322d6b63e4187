/*
 * Builds a Puzzle level from five bands of the level index, each with its colour count and cube
 * goal.
 */
#include "game/gamePlay/levels/LevelPuzzle.hpp"

namespace game {

int LevelPuzzle::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelPuzzle::getDataLevel(int level) {
    auto data = newDataLevel(level, {5, 2, 15, -1, 17, 0, 0, 0});
    const int i = level;
    if (i <= 5) {
        data->cantColors = 3;
        data->cantBallsToDestroy = 175 + 5 * i;
    } else if (i <= 14) {
        data->cantColors = 3;
        // Ends at 223 on level 14. The board starts with 15 * 15 = 225 cubes and gets no more, so
        // a goal above that could not be met.
        data->cantBallsToDestroy = 207 + 2 * (i - 6);
    } else if (i <= 24) {
        data->cantColors = 4;
        data->cantBallsToDestroy = 170 + 5 * (i - 15);
    } else if (i <= 34) {
        data->cantColors = 5;
        data->cantBallsToDestroy = 170 + 5 * (i - 25);
    } else {
        data->cantColors = 6;
        data->cantBallsToDestroy = 200 + 5 * (i - 35);
    }
    return data;
}

} // namespace game
