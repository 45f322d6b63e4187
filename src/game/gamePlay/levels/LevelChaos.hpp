#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Chaos: 40 levels of clearing cubes of every colour while cubes keep dropping from the top.
class LevelChaos : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
