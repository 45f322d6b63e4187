#include "game/gamePlay/mode/PlayingModePuzzle.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>

using SR = ScreenReferences;

AbstractLevelPtr PlayingModePuzzle::getLevelManager() { return GetLevelsData::getInstance()->puzzleLevel(); }

void PlayingModePuzzle::callInitLevel_2() {
    _cubesLeft = _dataLevel->cantBallsToDestroy;
    showTextFieldRight(hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft), SR::PLYING_TXT_CUBES_LEFT_X,
                       SR::PLYING_TXT_CUBES_LEFT_Y);
}

void PlayingModePuzzle::callDestroyVectorOfBalls(const Balls& removed) {
    _cubesLeft = std::max(0, _cubesLeft - int(removed.size()));
    Utils::setTextInTextField(_tfRight, hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft));
}

bool PlayingModePuzzle::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && _cubesLeft <= 0; }

bool PlayingModePuzzle::isGameOver() {
    return !checkIfThereIsAnyBallMoving() && !checkIfThereIsAnyBallWithFreeMatching() && _cubesLeft > 0;
}
