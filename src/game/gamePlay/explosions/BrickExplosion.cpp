#include "game/gamePlay/explosions/BrickExplosion.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/TypeAnimations.hpp"

namespace game {

// The callback runs only from this sprite's own update, which keeps the sprite alive meanwhile.
BrickExplosion::BrickExplosion(const ZOLK_CreateKey& key) : ZOLK_AnimatedSprite(key, [this] { endAnimationCallback(); }) {
    addAnimationFromLibrary(TypeAnimations::EXPLOSION, TypeAnimations::PACKAGE_BALLS, TypeAnimations::EXPLOSION);
    playAnimation(TypeAnimations::EXPLOSION, false);
    stop();
}

void BrickExplosion::finishConstruction() {
    ZOLK_AnimatedSprite::finishConstruction();
    // The sprite base put it on the frame loop; a free explosion stays off it.
    inUse(false);
}

std::shared_ptr<BrickExplosion> BrickExplosion::self() {
    return std::static_pointer_cast<BrickExplosion>(weak_from_this().lock());
}

void BrickExplosion::inUse(bool value) {
    auto me = self();
    if (value) {
        if (!_inUse && me) ZOLK_AbstractGameLoop::suscribeElement(me);
    } else if (me) {
        ZOLK_AbstractGameLoop::unsuscribeElement(me);
    }
    _inUse = value;
}

void BrickExplosion::start(int x, int y) {
    // Without its animation (logged when it was made), or with one of a single frame, which never
    // reaches its end, it would never free its slot.
    if (!currentAnimation() || currentAnimation()->frameCount() < 2) return;
    inUse(true);
    ZOLK_Stage::getInstance()->addElement(self(), ZOLK_StageLayerTypes::FOREGROUND);
    gotoFrameAndPlay(1);
    setPosition(x, y);
}

void BrickExplosion::destroy() {
    ZOLK_AnimatedSprite::destroy();
    if (_inUse) {
        _inUse = false;
        ZOLK_Stage::getInstance()->removeElement(self(), ZOLK_StageLayerTypes::FOREGROUND);
    }
}

void BrickExplosion::endAnimationCallback() {
    inUse(false);
    ZOLK_Stage::getInstance()->removeElement(self(), ZOLK_StageLayerTypes::FOREGROUND);
    stop();
}

} // namespace game
