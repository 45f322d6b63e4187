/*
 * Builds a Quest level from six bands of the level index that pair a cube goal with a number of
 * moves; no time limit is set.
 */
#include "game/gamePlay/levels/LevelQuest.hpp"

namespace game {

int LevelQuest::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelQuest::getDataLevel(int level) {
    auto data = newDataLevel(level, {5, 4, 15, -1, 32, -15, 1, 15});
    const int i = level;
    if (i <= 4) {
        data->cantColors = 4;
        data->cantBallsToDestroy = 120 + 20 * i;
        data->cantMoves = 40;
    } else if (i <= 9) {
        data->cantColors = 4;
        data->cantBallsToDestroy = 260 + 20 * (i - 5);
        data->cantMoves = 55;
    } else if (i <= 16) {
        data->cantColors = 5;
        // Weigh a goal against cantMoves: level 10 needs 120 / 40 = 3 cubes a move, level 16 needs
        // 186 / 40 = 4.65.
        data->cantBallsToDestroy = 120 + 11 * (i - 10);
        data->cantMoves = 40;
    } else if (i <= 24) {
        data->cantColors = 5;
        data->cantBallsToDestroy = 230 + 10 * (i - 17);
        data->cantMoves = 65;
    } else if (i <= 32) {
        data->cantColors = 6;
        data->cantBallsToDestroy = 100 + 10 * (i - 25);
        data->cantMoves = 40;
    } else {
        data->cantColors = 6;
        // Level 39 asks for 230 + 7 * 6 = 272 cubes in 60 moves, about 4.5 a move.
        data->cantBallsToDestroy = 230 + 7 * (i - 33);
        data->cantMoves = 60;
    }
    return data;
}

} // namespace game
