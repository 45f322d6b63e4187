#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

namespace game {

// Clear a number of cubes before the clock runs out, on a board refilled from above.
class PlayingModeAction : public AbstractGamePlayMode {
public:
    PlayingModeAction(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    bool canMoveHorizontal() override { return false; }
    bool canAddNewBrickonExplode() override { return true; }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override;
    bool hasLevelFinished() override;
    bool isGameOver() override;
};

} // namespace game
