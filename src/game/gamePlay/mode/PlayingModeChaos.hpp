#pragma once
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

#include <vector>

namespace game {

// Cubes drop in from the top every few frames, column after column; clear a number of cubes of
// every colour before a cube comes to rest in the top row. Taps are taken while cubes move.
class PlayingModeChaos : public AbstractGamePlayMode {
public:
    PlayingModeChaos(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

    int cantBallsCreated() const { return _cantBallsCreated; }
    const std::vector<int>& cubesLeftPerColor() const { return _vectorCubesLeftPerColor; }

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canMoveHorizontal() override { return false; }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override { countByColour(_vectorCubesLeftPerColor, removed); }
    void callUpdate() override;
    bool hasLevelFinished() override;
    bool isGameOver() override { return checkIfThereIsAnyIdleBallInRow(_rowLoose); }

private:
    int _cantBallsCreated = 0;
    std::vector<int> _vectorCubesLeftPerColor;
    int _cont = 0;
    int _cant = 1;
    int _rowLoose = 1;
};

} // namespace game
