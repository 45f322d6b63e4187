#pragma once
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

#include <vector>

namespace game {

// Clear the whole board. A magic hand removes a cube that has no group; the hands left live in the
// run record and carry from level to level, and every change of the score into another band of
// 10000 earns one more, up to 9.
class PlayingModeClassic : public AbstractGamePlayMode {
public:
    static constexpr int SCORE_NEW_LIVE = 10000;

    PlayingModeClassic(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
        : AbstractGamePlayMode(key, statePlaying) {}

    using AbstractGamePlayMode::score;
    void score(int value) override;
    void destroy() override;

    const std::vector<ZOLK_AnimatedSpritePtr>& magicHandsSprites() const { return _magicHandsSprites; }

protected:
    AbstractLevelPtr getLevelManager() override;
    bool canClick() override { return !checkIfThereIsAnyBallMoving(); }
    bool canDestroyOneBall() override;
    void callInitLevel_1() override;
    void callInitLevel_2() override;
    void callDestroyOneBall() override { delMagicHand(); }
    bool hasLevelFinished() override;
    bool isGameOver() override;

private:
    void addMagicHand();
    void delMagicHand();
    void showHand(int index, bool visible);

    std::vector<ZOLK_AnimatedSpritePtr> _magicHandsSprites;
};

} // namespace game
