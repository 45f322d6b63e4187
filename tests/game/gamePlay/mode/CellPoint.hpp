#pragma once
// Where the player's finger goes for a cell of a play mode's board: the stage point at its centre.
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/display/Geometry.hpp"

using namespace game;

namespace playtest {

inline platform::Point cellPoint(const AbstractGamePlayMode& mode, int row, int column) {
    using SR = ScreenReferences;
    const auto& d = *mode.dataLevel();
    const double w = SR::PLYING_WIDTH_SLOT, h = SR::PLYING_HEIGHT_SLOT;
    return {SR::PLYING_INIT_GRIDX + (d.offsetXMatrix + column) * w + w / 2,
            SR::PLYING_INIT_GRIDY + (d.offsetYMatrix + row) * h + h / 2};
}

} // namespace playtest
