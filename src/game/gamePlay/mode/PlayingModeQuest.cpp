#include "game/gamePlay/mode/PlayingModeQuest.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeQuest::getLevelManager() { return GetLevelsData::getInstance()->questLevel(); }

void PlayingModeQuest::callInitLevel_2() {
    _cubesLeft = _dataLevel->cantBallsToDestroy;
    _cantMoves = _dataLevel->cantMoves;
    showTextFieldRight(hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft), SR::PLYING_TXT_CUBES_LEFT_X,
                       SR::PLYING_TXT_CUBES_LEFT_Y);
    showTextFieldLeft(hudText(LangKeys::GENERIC_LABEL_MOVES_LEFT, _cantMoves), SR::PLYING_TXT_TIME_LEFT_X,
                      SR::PLYING_TXT_TIME_LEFT_Y);
}

void PlayingModeQuest::callDestroyVectorOfBalls(const Balls& removed) {
    if (_cantMoves > 0) --_cantMoves;
    _cubesLeft = std::max(0, _cubesLeft - int(removed.size()));
    Utils::setTextInTextField(_tfRight, hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft));
    Utils::setTextInTextField(_tfLeft, hudText(LangKeys::GENERIC_LABEL_MOVES_LEFT, _cantMoves));
}

bool PlayingModeQuest::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && _cubesLeft <= 0; }

bool PlayingModeQuest::isGameOver() { return !checkIfThereIsAnyBallMoving() && _cantMoves <= 0; }
