/*
 * Ends a level on a cube countdown or on spent moves, both judged only when no cube is moving.
 * Each removed group costs one move, whatever its size, and refreshes the text on screen.
 */
#include "game/gamePlay/mode/PlayingModeQuest.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

namespace game {

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeQuest::getLevelManager() { return GetLevelsData::getInstance()->questLevel(); }

void PlayingModeQuest::callInitLevel_2() {
    startCubesLeft();
    _cantMoves = _dataLevel->cantMoves;
    showTextFieldLeft(hudText(LangKeys::GENERIC_LABEL_MOVES_LEFT, _cantMoves), SR::PLYING_TXT_TIME_LEFT_X,
                      SR::PLYING_TXT_TIME_LEFT_Y);
}

void PlayingModeQuest::callDestroyVectorOfBalls(const Balls& removed) {
    if (_cantMoves > 0) --_cantMoves;
    countCubesLeft(removed);
    Utils::setTextInTextField(_tfLeft, hudText(LangKeys::GENERIC_LABEL_MOVES_LEFT, _cantMoves));
}

bool PlayingModeQuest::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && cubesLeftCleared(); }

// When the last move also meets the goal, this and hasLevelFinished both hold, so the result
// depends on which the caller asks first.
bool PlayingModeQuest::isGameOver() { return !checkIfThereIsAnyBallMoving() && _cantMoves <= 0; }

} // namespace game
