#include "game/gamePlay/mode/PlayingModeAction.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeAction::getLevelManager() { return GetLevelsData::getInstance()->actionLevel(); }

void PlayingModeAction::callInitLevel_2() {
    _cubesLeft = _dataLevel->cantBallsToDestroy;
    showTextFieldRight(hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft), SR::PLYING_TXT_CUBES_LEFT_X,
                       SR::PLYING_TXT_CUBES_LEFT_Y);
    showTimeLeft();
}

void PlayingModeAction::callDestroyVectorOfBalls(const Balls& removed) {
    _cubesLeft = std::max(0, _cubesLeft - int(removed.size()));
    Utils::setTextInTextField(_tfRight, hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft));
}

bool PlayingModeAction::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && _cubesLeft <= 0; }

bool PlayingModeAction::isGameOver() {
    const auto left = showTimeLeft();
    return !checkIfThereIsAnyBallMoving() && left < 0 && _cubesLeft > 0;
}
