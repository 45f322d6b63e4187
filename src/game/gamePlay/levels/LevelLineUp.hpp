#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Line Up: 40 levels of clearing a number of cubes while rows rise from below.
class LevelLineUp : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
