#include "game/gamePlay/levels/LevelClassic.hpp"

namespace game {

// Classic never runs out of levels: only the colours grow, every ten levels.
int LevelClassic::getCantLevels() { return 9999999; }

std::shared_ptr<DataLevel> LevelClassic::getDataLevel(int level) {
    auto data = newDataLevel(level, {5, 2, 15, -1, 17, 0, 0, 0});
    data->cantColors = level < 10 ? 3 : level < 20 ? 4 : level < 30 ? 5 : 6;
    return data;
}

} // namespace game
