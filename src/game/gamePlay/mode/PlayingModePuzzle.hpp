#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

namespace game {

// Clear a number of cubes from a full board that is never refilled; lost when no group is left first.
class PlayingModePuzzle : public AbstractGamePlayMode {
public:
    PlayingModePuzzle(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override;
    bool hasLevelFinished() override;
    bool isGameOver() override;
};

} // namespace game
