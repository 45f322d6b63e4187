#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Action: 40 levels of clearing a number of cubes against the clock on a board refilled from above.
class LevelAction : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
