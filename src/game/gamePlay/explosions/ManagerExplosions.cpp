/*
 * Hands removed cubes to a pool of reusable explosions, turning board positions into stage points
 * on the way. A playing explosion marks itself in use and frees itself when its animation ends, so
 * nothing is returned to the pool by hand.
 */
#include "game/gamePlay/explosions/ManagerExplosions.hpp"

#include "game/resources/ScreenReferences.hpp"

namespace game {

ManagerExplosions::ManagerExplosions() {
    _vectorBrickExplosions.reserve(CANT_BRICKS_BUFFER);
    for (int i = 0; i < CANT_BRICKS_BUFFER; ++i) _vectorBrickExplosions.push_back(ZOLK_Create<BrickExplosion>());
}

void ManagerExplosions::addBrick(int x, int y, int offsetX, int offsetY) {
    if (auto explosion = getFreeBrick())
        explosion->start(x + offsetX + ScreenReferences::PLYING_INIT_GRIDX,
                         y + offsetY + ScreenReferences::PLYING_INIT_GRIDY);
}

void ManagerExplosions::addBrickFromStruct(const std::vector<ZOLK_BallPtr>* cubes, int offsetX, int offsetY) {
    if (!cubes) return;
    for (const auto& cube : *cubes)
        if (cube) addBrick(static_cast<int>(cube->x()), static_cast<int>(cube->y()), offsetX, offsetY);
}

BrickExplosionPtr ManagerExplosions::getFreeBrick() {
    for (const auto& explosion : _vectorBrickExplosions)
        if (!explosion->inUse()) return explosion;
    return nullptr;
}

// The destructor calls this too; after an explicit call the pool is empty, so the second pass does
// nothing and addBrick finds no free explosion.
void ManagerExplosions::destroy() {
    for (const auto& explosion : _vectorBrickExplosions) explosion->destroy();
    _vectorBrickExplosions.clear();
}

} // namespace game
