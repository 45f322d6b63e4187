#pragma once
#include "game/gamePlay/levels/AbstractLevel.hpp"

namespace game {

// Puzzle: 40 levels of clearing a number of cubes from a full board that is never refilled.
class LevelPuzzle : public AbstractLevel {
public:
    int getCantLevels() override;
    std::shared_ptr<DataLevel> getDataLevel(int level) override;
};

} // namespace game
