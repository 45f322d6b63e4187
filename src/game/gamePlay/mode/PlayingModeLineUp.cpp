/*
 * Ends a level on a cube countdown, started at level init and updated with each removed group, or
 * on a resting cube in row 1.
 */
#include "game/gamePlay/mode/PlayingModeLineUp.hpp"

#include "game/resources/GetLevelsData.hpp"

namespace game {

AbstractLevelPtr PlayingModeLineUp::getLevelManager() { return GetLevelsData::getInstance()->lineUpLevel(); }

void PlayingModeLineUp::callInitLevel_2() {
    startCubesLeft();
    _rowLoose = 1;
}

void PlayingModeLineUp::callDestroyVectorOfBalls(const Balls& removed) {
    countCubesLeft(removed);
}

} // namespace game
