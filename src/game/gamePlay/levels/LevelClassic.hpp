#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Classic: clear the board, level after level without end; more colours every ten levels.
class LevelClassic : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
