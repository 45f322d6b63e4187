/*
 * Builds an Arcade level from a table row that sets where the bar starts, what a cube adds, what
 * each frame drains and how many colours are in play. The board is made first, and an index
 * outside the table then borrows the nearest row.
 */
#include "game/gamePlay/levels/LevelArcade.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/resources/ScreenReferences.hpp"

#include <array>
#include <string>

namespace game {

namespace {

// The table fills these by position, and all four are ints, so swapping two fields would compile
// and silently change the levels.
struct ArcadeRow {
    int startSourmeter, factorSourmeter, substractSourmeter, cantColors;
};

// Tuned level by level, so it is a table rather than bands.
constexpr std::array<ArcadeRow, 40> ARCADE_LEVELS = {{
    {6500, 90, 12, 3},  {6000, 85, 15, 3},  {5500, 76, 18, 3},  {5000, 73, 20, 3},  {5000, 70, 22, 3},
    {4700, 68, 22, 3},  {4500, 66, 21, 3},  {4000, 65, 22, 3},  {3500, 64, 22, 3},  {3250, 63, 23, 3},
    {3000, 62, 23, 3},  {2500, 61, 24, 3},  {2500, 59, 24, 3},  {2500, 57, 24, 3},  {3500, 54, 25, 3},
    {5000, 110, 8, 4},  {3000, 100, 13, 4}, {4000, 96, 16, 4},  {5000, 95, 18, 4},  {5000, 93, 19, 4},
    {5000, 92, 19, 4},  {5000, 90, 20, 4},  {5000, 87, 20, 4},  {5000, 115, 11, 5}, {5000, 110, 12, 5},
    {5000, 105, 13, 5}, {5000, 100, 14, 5}, {5000, 98, 15, 5},  {5000, 96, 16, 5},  {5000, 93, 17, 5},
    {5000, 90, 18, 5},  {5000, 110, 5, 6},  {5000, 105, 6, 6},  {5000, 100, 7, 6},  {5000, 95, 8, 6},
    {5000, 90, 9, 6},   {5000, 85, 10, 6},  {5000, 80, 11, 6},  {5000, 75, 12, 6},  {5000, 70, 13, 6},
}};

// Above every start value in the table, so no level begins with a full bar. Level 0 starts at 6500
// and needs 3500 more: 39 cubes at 90 each, before counting the 12 points drained per frame.
constexpr int FINISH_SOURMETER = 10000;

} // namespace

int LevelArcade::getCantLevels() { return static_cast<int>(ARCADE_LEVELS.size()); }

std::shared_ptr<DataLevel> LevelArcade::getDataLevel(int level) {
    // Sideways and falling speeds follow the cell size, so the pace is the same on every screen.
    auto data = newDataLevel(level, {ScreenReferences::PLYING_WIDTH_SLOT / 3, ScreenReferences::PLYING_HEIGHT_SLOT / 7,
                                     15, -1, 32, -15, 1, 15});
    int row = level;
    if (row < 0 || row >= getCantLevels()) {
        // Level 40 takes row 39 and level -1 takes row 0, while data->level stays 40 or -1.
        row = row < 0 ? 0 : getCantLevels() - 1;
        ZOLK_Console::log("LevelArcade::getDataLevel",
                          "Level " + std::to_string(level) + " out of range, level " + std::to_string(row) + " used",
                          ZOLK_ConsoleMessageTypes::WARNING);
    }
    const ArcadeRow& values = ARCADE_LEVELS[static_cast<std::size_t>(row)];
    data->cantColors = values.cantColors;
    data->finishSourmeter = FINISH_SOURMETER;
    data->startSourmeter = values.startSourmeter;
    data->factorSourmeter = values.factorSourmeter;
    data->substractSourmeter = values.substractSourmeter;
    return data;
}

} // namespace game
