#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

namespace game {

// Clear a number of cubes within a number of clearing taps, on a board refilled from above. A board
// with no group left and moves still to spend is neither won nor lost.
class PlayingModeQuest : public AbstractGamePlayMode {
public:
    PlayingModeQuest(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

    int cantMoves() const { return _cantMoves; }

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    bool canMoveHorizontal() override { return false; }
    bool canAddNewBrickonExplode() override { return true; }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override;
    bool hasLevelFinished() override;
    bool isGameOver() override;

private:
    int _cantMoves = 0;
};

} // namespace game
