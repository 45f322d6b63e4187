/*
 * Runs a mode in which a bar must fill before it drains to zero. Clearing cubes raises a target at
 * once, while each running frame moves the shown value towards that target and then drains the
 * target. Winning and losing are judged on the shown value, so a clear counts only as the bar
 * catches up.
 */
#include "game/gamePlay/mode/PlayingModeArcade.hpp"

#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"

#include <algorithm>

namespace game {

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeArcade::getLevelManager() { return GetLevelsData::getInstance()->arcadeLevel(); }

void PlayingModeArcade::callInitLevel_2() {
    _mcSourmeter = GetAssets::getInstance()->getAssetArcadeBar();
    _currentSourmeter = _toSourmeter = _dataLevel->startSourmeter;
    // Both values are set before this return, so the mode still runs its rules when there is no
    // clip to draw.
    if (!_mcSourmeter) return;
    const int width = ZOLK_ScreenDevice::getInstance()->width();
    _mcSourmeter->setWidth(width);
    _mcSourmeter->setHeight(SR::PLYING_WIDTH_SLOT * 0.4);
    _mcSourmeter->setPosition(width / 2.0, SR::PLYING_INIT_GRIDY + SR::PLYING_HEIGHT_SLOT + SR::PLYING_WIDTH_BG_PLAYING +
                                               _mcSourmeter->height() / 2 + 1);
    ZOLK_Stage::getInstance()->addElement(_mcSourmeter, ZOLK_StageLayerTypes::FOREGROUND);
    _sourmeter = std::make_unique<ZOLK_ProgressBar>(_mcSourmeter, _dataLevel->finishSourmeter);
    _sourmeter->actualValue(_currentSourmeter);
}

void PlayingModeArcade::callDestroyVectorOfBalls(const Balls& removed) {
    _toSourmeter += int(removed.size()) * _dataLevel->factorSourmeter;
}

void PlayingModeArcade::update() {
    AbstractGamePlayMode::update();
    if (_pause || hasEnded() || !_dataLevel) return;
    const int finish = _dataLevel->finishSourmeter;
    // Integer steps: int((target - value) * 0.4), truncated toward zero.
    _currentSourmeter += (_toSourmeter - _currentSourmeter) * 4 / 10;
    // From 10 towards a target of -20 the step is -12, giving -2; the clamp brings back the exact
    // 0 that isGameOver tests for. The inner max keeps the upper bound from falling under the
    // lower one, as std::clamp requires.
    _currentSourmeter = std::clamp(_currentSourmeter, 0, std::max(0, finish));
    if (_sourmeter) _sourmeter->actualValue(_currentSourmeter);
    // A target at or past finish stops draining, which leaves the shown value time to climb.
    if (_toSourmeter < finish) _toSourmeter -= _dataLevel->substractSourmeter;
}

bool PlayingModeArcade::hasLevelFinished() {
    return !checkIfThereIsAnyBallMoving() && _currentSourmeter >= _dataLevel->finishSourmeter;
}

void PlayingModeArcade::destroy() {
    if (_mcSourmeter) ZOLK_Stage::getInstance()->removeElement(_mcSourmeter, ZOLK_StageLayerTypes::FOREGROUND);
    if (_sourmeter) _sourmeter->destroy();
    _sourmeter.reset();
    AbstractGamePlayMode::destroy();
}

} // namespace game
