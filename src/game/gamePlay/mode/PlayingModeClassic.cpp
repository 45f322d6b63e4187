/*
 * Runs the mode in which the board must be emptied, with a limited stock of single-cube removals
 * shown as a row of icons. The icons are built in callInitLevel_1 and staged in callInitLevel_2,
 * so that order matters. The stock itself lives in SettingsGamePlay, and the icons only mirror it:
 * each gain or loss updates both.
 */
#include "game/gamePlay/mode/PlayingModeClassic.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"

namespace game {

using SR = ScreenReferences;

AbstractLevelPtr PlayingModeClassic::getLevelManager() { return GetLevelsData::getInstance()->classicLevel(); }

bool PlayingModeClassic::canDestroyOneBall() { return SettingsGamePlay::getInstance()->magicHands() > 0; }

void PlayingModeClassic::callInitLevel_1() {
    _maxMagicHands = SR::PLYING_MAGIC_HAND_MAX;
    for (int i = 0; i < _maxMagicHands; ++i) {
        auto hand = ZOLK_Create<ZOLK_AnimatedSprite>();
        hand->addAnimationFromLibrary(TypeAnimations::MAGIC_HAND, TypeAnimations::PACKAGE_INTERFACE,
                                      TypeAnimations::MAGIC_HAND);
        hand->playAnimation(TypeAnimations::MAGIC_HAND, true);
        _magicHandsSprites.push_back(std::move(hand));
    }
}

void PlayingModeClassic::callInitLevel_2() {
    auto stage = ZOLK_Stage::getInstance();
    const int hands = SettingsGamePlay::getInstance()->magicHands();
    for (std::size_t i = 0; i < _magicHandsSprites.size(); ++i) {
        auto& hand = _magicHandsSprites[i];
        stage->addElement(hand, ZOLK_StageLayerTypes::FOREGROUND);
        hand->setPosition(SR::PLYING_MAGIC_HAND_X0 + SR::PLYING_MAGIC_HAND_DELTAX * int(i), SR::PLYING_MAGIC_HAND_Y0);
        // With 6 hands, icons 0 to 5 show and the others stay on the stage, hidden until a hand is
        // earned.
        hand->setVisible(int(i) < hands);
    }
}

void PlayingModeClassic::showHand(int index, bool visible) {
    // The count comes from the run record; an icon it names may not exist.
    if (index >= 0 && index < int(_magicHandsSprites.size())) _magicHandsSprites[std::size_t(index)]->setVisible(visible);
}

void PlayingModeClassic::addMagicHand() {
    auto settings = SettingsGamePlay::getInstance();
    settings->magicHands(settings->magicHands() + 1);
    // The count has already grown here: going from 3 to 4 lights index 3.
    showHand(settings->magicHands() - 1, true);
    playSoundAddMagicHand();
}

void PlayingModeClassic::delMagicHand() {
    auto settings = SettingsGamePlay::getInstance();
    // The icon is hidden before the count drops: with 4 hands that is index 3, the last one lit.
    showHand(settings->magicHands() - 1, false);
    settings->magicHands(settings->magicHands() - 1);
    playSoundMagicHand();
}

void PlayingModeClassic::score(int value) {
    // The old band has to be read before the base class takes the new score. From 9990 to 10020
    // the band goes from 0 to 1, which earns a hand.
    const int before = score() / SCORE_NEW_LIVE;
    AbstractGamePlayMode::score(value);
    const int after = value / SCORE_NEW_LIVE;
    // One hand at most per change, however many bands the change crosses.
    if (before != after && SettingsGamePlay::getInstance()->magicHands() < _maxMagicHands) {
        addMagicHand();
        playSoundAddMagicHand();
    }
}

bool PlayingModeClassic::hasLevelFinished() { return !checkIfThereIsAnyBallMoving() && !checkIfThereIsAnyBallInMatrix(); }

// A remaining hand keeps the game alive even with no group on the board, since it can still remove
// a single cube.
bool PlayingModeClassic::isGameOver() {
    return !checkIfThereIsAnyBallMoving() && SettingsGamePlay::getInstance()->magicHands() == 0 &&
           !checkIfThereIsAnyBallWithFreeMatching();
}

void PlayingModeClassic::destroy() {
    AbstractGamePlayMode::destroy();
    auto stage = ZOLK_Stage::getInstance();
    for (auto& hand : _magicHandsSprites) {
        stage->removeElement(hand, ZOLK_StageLayerTypes::FOREGROUND);
        hand->destroy();
    }
    // callInitLevel_1 appends to this list, so leftovers would shift the indices of the next set.
    _magicHandsSprites.clear();
}

} // namespace game
