#pragma once
#include "framework/progressBar/ZOLK_ProgressBar.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

#include <memory>

namespace game {

// Keep a draining bar up by clearing cubes until it is full; lost when it runs empty. The bar moves
// 0.4 of the way to its target each frame, and the target drains while it is below full.
class PlayingModeArcade : public AbstractGamePlayMode {
public:
    PlayingModeArcade(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

    void update() override;
    void destroy() override;

    int toSourmeter() const { return _toSourmeter; }
    int currentSourmeter() const { return _currentSourmeter; }
    const platform::ClipPtr& mcSourmeter() const { return _mcSourmeter; }

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    bool canMoveHorizontal() override { return false; }
    bool canAddNewBrickonExplode() override { return true; }
    void callInitLevel_2() override;
    void callDestroyVectorOfBalls(const Balls& removed) override;
    bool hasLevelFinished() override;
    bool isGameOver() override { return _currentSourmeter == 0; }

private:
    platform::ClipPtr _mcSourmeter;
    int _toSourmeter = 0;
    int _currentSourmeter = 0;
    std::unique_ptr<ZOLK_ProgressBar> _sourmeter;
};

} // namespace game
