#include "game/gamePlay/mode/PlayingModeLineUp.hpp"

#include "game/lang/LangKeys.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeLineUp::getLevelManager() { return GetLevelsData::getInstance()->lineUpLevel(); }

void PlayingModeLineUp::callInitLevel_2() {
    _cubesLeft = _dataLevel->cantBallsToDestroy;
    _rowLoose = 1;
    showTextFieldRight(hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft), SR::PLYING_TXT_CUBES_LEFT_X,
                       SR::PLYING_TXT_CUBES_LEFT_Y);
}

void PlayingModeLineUp::callDestroyVectorOfBalls(const Balls& removed) {
    _cubesLeft = std::max(0, _cubesLeft - int(removed.size()));
    Utils::setTextInTextField(_tfRight, hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft));
}
