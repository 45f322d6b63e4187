#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

#include <vector>

namespace game {

// Clear a number of cubes of every colour before the clock runs out, on a board refilled from above.
class PlayingModeActionPlus : public AbstractGamePlayMode {
public:
    PlayingModeActionPlus(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

    const std::vector<int>& cubesLeftPerColor() const { return vectorCubesLeftPerColor; }

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    bool canMoveHorizontal() override { return false; }
    bool canAddNewBrickonExplode() override { return true; }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override { countByColour(vectorCubesLeftPerColor, removed); }
    bool hasLevelFinished() override;
    bool isGameOver() override;

    std::vector<int> vectorCubesLeftPerColor;
};

} // namespace game
