/*
 * Prepares what later screens share and then hands over to the logo state. create does it all in
 * one pass: layout metrics, animation library, state change. createLanguajes stands apart, since
 * create does not call it and it needs no state object.
 */
#include "game/states/StateInitApplication.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/lang/TextTable.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/StateShowLogo.hpp"

namespace game {

ZOLK_StateClass StateInitApplication::stateClass() {
    return ZOLK_StateClass::of<StateInitApplication>("StateInitApplication");
}

void StateInitApplication::createLanguajes() { TextTable::createLanguajes(); }

void StateInitApplication::create() {
    // Every asset getter sizes its clip from the metrics, so they come first.
    ScreenReferences::initScreenReferences();
    createAnimations();
    if (auto loop = _gameLoop.lock()) loop->changeState(StateShowLogo::stateClass());
}

void StateInitApplication::createAnimations() {
    auto library = ZOLK_AnimationLibrary::getInstance();
    auto assets = GetAssets::getInstance();
    // Each colour name serves twice, to choose the cube's clip and as the key the animation is
    // filed under.
    for (const std::string& colour : TypeAnimations::ColorsAnimations)
        library->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, assets->getBrickGeneral(colour), colour);
    library->addAnimationToKey(TypeAnimations::PACKAGE_INTERFACE, assets->getAssetStar(), TypeAnimations::MAGIC_HAND);

    auto explosion = assets->getAssetExplosion();
    // The inner container is scaled to the slot, so a slot width of 60 gives 1.5. This has to
    // precede the registration below, because the frames are rasterised once.
    if (explosion) {
        if (auto container = explosion->getChildByName("mcContainerExplosion"))
            container->setScale(ScreenReferences::PLYING_WIDTH_SLOT / 40.0);
    }
    library->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, explosion, TypeAnimations::EXPLOSION);
}

} // namespace game
