/*
 * Ends a level on a cube countdown or on a board with no group left, both judged only once the
 * cubes have stopped.
 */
#include "game/gamePlay/mode/PlayingModePuzzle.hpp"

#include "game/resources/GetLevelsData.hpp"

namespace game {

AbstractLevelPtr PlayingModePuzzle::getLevelManager() { return GetLevelsData::getInstance()->puzzleLevel(); }

void PlayingModePuzzle::callInitLevel_2() {
    startCubesLeft();
}

void PlayingModePuzzle::callDestroyVectorOfBalls(const Balls& removed) {
    countCubesLeft(removed);
}

bool PlayingModePuzzle::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && cubesLeftCleared(); }

// The countdown is checked here too, so a level whose last group met the goal is not also lost.
bool PlayingModePuzzle::isGameOver() {
    return !checkIfThereIsAnyBallMoving() && !checkIfThereIsAnyBallWithFreeMatching() && !cubesLeftCleared();
}

} // namespace game
