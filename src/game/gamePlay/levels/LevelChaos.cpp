#include "game/gamePlay/levels/LevelChaos.hpp"

#include <algorithm>

namespace game {

int LevelChaos::getCantLevels() { return 40; }

std::shared_ptr<DataLevel> LevelChaos::getDataLevel(int level) {
    // One hidden row above the screen, where the dropped cubes enter.
    auto data = newDataLevel(level, {5, 2, 0, -1, 18, -1, 1, 1});
    const int i = level;
    // The drop interval is computed in double and cut toward zero: float would change some levels.
    double interval;
    if (i <= 9) {
        data->cantFill = 5;
        data->cantColors = 3;
        interval = 15 - 1.2 * i;
        data->cantMatchColorBalls = 10 + 15 * i;
    } else if (i <= 19) {
        data->cantFill = 6;
        data->cantColors = 4;
        interval = 12 - 0.8 * (i - 10);
        data->cantMatchColorBalls = 45 + 10 * (i - 10);
    } else if (i <= 29) {
        data->cantFill = 7;
        data->cantColors = 5;
        interval = 13 - 0.8 * (i - 20);
        data->cantMatchColorBalls = 45 + 5 * (i - 20);
    } else {
        data->cantFill = 6;
        data->cantColors = 6;
        interval = 12 - (i - 30);
        data->cantMatchColorBalls = 50 + 5 * (i - 30);
    }
    data->deltaTimeFallBalls = std::max(static_cast<int>(interval), 3);
    return data;
}

} // namespace game
