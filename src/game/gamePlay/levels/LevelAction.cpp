/*
 * Builds an Action level in two steps: the common board first, then colours, cube goal and time
 * limit from one of five bands of the level index. Within a band the goal rises linearly from the
 * band's own base.
 */
#include "game/gamePlay/levels/LevelAction.hpp"

namespace game {

int LevelAction::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelAction::getDataLevel(int level) {
    // The tall board: rows 1 to 15 above the screen refill the visible rows 16 to 30.
    auto data = newDataLevel(level, {5, 4, 15, -1, 32, -15, 1, 15});
    const int i = level;
    if (i <= 4) {
        data->cantColors = 3;
        data->cantBallsToDestroy = 170 + 50 * i;
        data->timeDownGameOver = 60000;
    } else if (i <= 9) {
        data->cantColors = 3;
        data->cantBallsToDestroy = 650 + 35 * (i - 5);
        data->timeDownGameOver = 90000;
    } else if (i <= 19) {
        data->cantColors = 4;
        // The goal drops as a colour is added: 790 at level 9, 570 here at level 10.
        data->cantBallsToDestroy = 570 + 22 * (i - 10);
        data->timeDownGameOver = 180000;
    } else if (i <= 29) {
        data->cantColors = 5;
        data->cantBallsToDestroy = 620 + 15 * (i - 20);
        data->timeDownGameOver = 240000;
    } else {
        data->cantColors = 6;
        data->cantBallsToDestroy = 750 + 20 * (i - 30);
        data->timeDownGameOver = 300000;
    }
    return data;
}

} // namespace game
