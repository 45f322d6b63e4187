/*
 * Plays for a quota of each colour against the clock: the counters start equal, cleared groups
 * lower them, and either ending waits for a settled board.
 */
#include "game/gamePlay/mode/PlayingModeActionPlus.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>

namespace game {

using SR = ScreenReferences;

namespace {
bool allCleared(const std::vector<int>& counters) {
    // Testing for exactly 0 is enough, as countByColour never goes below it. An empty list counts
    // as cleared.
    return std::all_of(counters.begin(), counters.end(), [](int n) { return n == 0; });
}
} // namespace

AbstractLevelPtr PlayingModeActionPlus::getLevelManager() { return GetLevelsData::getInstance()->actionPlusLevel(); }

void PlayingModeActionPlus::callInitLevel_2() {
    vectorCubesLeftPerColor = colourCounters();
    showCubesShape();
    showTimeLeft();
}

bool PlayingModeActionPlus::hasLevelFinished() {
    return !checkIfThereIsAnyBallMoving() && allCleared(vectorCubesLeftPerColor);
}

bool PlayingModeActionPlus::isGameOver() {
    // Refreshes the clock text even while cubes are moving.
    const auto left = showTimeLeft();
    return !checkIfThereIsAnyBallMoving() && left < 0 && !allCleared(vectorCubesLeftPerColor);
}

} // namespace game
