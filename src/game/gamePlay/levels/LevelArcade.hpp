#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Arcade: 40 levels of keeping a draining bar filled until it is full.
class LevelArcade : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
