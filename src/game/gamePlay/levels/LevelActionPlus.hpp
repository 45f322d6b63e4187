#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Action Plus: 40 levels of clearing a number of cubes of every colour against the clock.
class LevelActionPlus : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
