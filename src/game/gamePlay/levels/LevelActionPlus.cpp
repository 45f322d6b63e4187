/*
 * Builds an Action Plus level from five bands of the level index, setting the goal per colour and
 * leaving the overall goal, cantBallsToDestroy, at 0.
 */
#include "game/gamePlay/levels/LevelActionPlus.hpp"

namespace game {

int LevelActionPlus::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelActionPlus::getDataLevel(int level) {
    auto data = newDataLevel(level, {5, 4, 15, -1, 32, -15, 1, 15});
    const int i = level;
    if (i <= 7) {
        data->cantColors = 4;
        data->cantMatchColorBalls = 15 + 5 * i;
        data->timeDownGameOver = 60000;
    } else if (i <= 14) {
        data->cantColors = 4;
        data->cantMatchColorBalls = 80 + 5 * (i - 8);
        data->timeDownGameOver = 105000;
    } else if (i <= 22) {
        data->cantColors = 5;
        // The goal counts for each colour, so level 15 needs 5 * 45 = 225 cubes in all, against 4
        // * 110 = 440 at level 14.
        data->cantMatchColorBalls = 45 + 5 * (i - 15);
        data->timeDownGameOver = 105000;
    } else if (i <= 29) {
        data->cantColors = 5;
        data->cantMatchColorBalls = 80 + 4 * (i - 23);
        data->timeDownGameOver = 125000;
    } else {
        data->cantColors = 6;
        data->cantMatchColorBalls = 45 + 5 * (i - 30);
        data->timeDownGameOver = 125000;
    }
    return data;
}

} // namespace game
