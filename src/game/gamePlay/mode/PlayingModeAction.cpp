/*
 * Plays for a cube count against the clock: set-up shows both, each cleared group lowers the
 * count, and neither ending is given while cubes move.
 */
#include "game/gamePlay/mode/PlayingModeAction.hpp"

#include "game/resources/GetLevelsData.hpp"

namespace game {

AbstractLevelPtr PlayingModeAction::getLevelManager() { return GetLevelsData::getInstance()->actionLevel(); }

void PlayingModeAction::callInitLevel_2() {
    startCubesLeft();
    showTimeLeft();
}

void PlayingModeAction::callDestroyVectorOfBalls(const Balls& removed) {
    countCubesLeft(removed);
}

bool PlayingModeAction::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && cubesLeftCleared(); }

bool PlayingModeAction::isGameOver() {
    // Called outside the condition so the clock text keeps running during movement.
    const auto left = showTimeLeft();
    return !checkIfThereIsAnyBallMoving() && left < 0 && !cubesLeftCleared();
}

} // namespace game
