#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Quest: 40 levels of clearing a number of cubes within a number of clearing taps.
class LevelQuest : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
