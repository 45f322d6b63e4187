#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

namespace game {

// A new row rises from below on a timer; clear a number of cubes before a cube comes to rest in the
// top row.
class PlayingModeLineUp : public AbstractGamePlayMode {
public:
    PlayingModeLineUp(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override;
    bool hasLevelFinished() override { return cubesLeftCleared(); }
    bool isGameOver() override { return !checkIfThereIsAnyBallMoving() && checkIfThereIsAnyIdleBallInRow(_rowLoose); }

private:
    int _rowLoose = 1;
};

} // namespace game
