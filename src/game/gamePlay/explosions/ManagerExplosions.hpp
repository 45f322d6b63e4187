#pragma once
#include "framework/matchLibrary/ZOLK_Ball.hpp"
#include "game/gamePlay/explosions/BrickExplosion.hpp"

#include <memory>
#include <vector>

namespace game {

// The explosions of one level: a fixed pool made with the level, so that play allocates nothing.
// Each removed cube takes the free explosion of lowest index; when all are playing, the cube gets none.
class ManagerExplosions {
public:
    static constexpr int CANT_BRICKS_BUFFER = 200;

    ManagerExplosions();
    ~ManagerExplosions() { destroy(); }
    ManagerExplosions(const ManagerExplosions&) = delete;
    ManagerExplosions& operator=(const ManagerExplosions&) = delete;

    // Starts one at stage point (x + offsetX + PLYING_INIT_GRIDX, y + offsetY + PLYING_INIT_GRIDY):
    // (x, y) is a cube's centre in board coordinates, the offsets the board's shift from its standard
    // place in pixels.
    void addBrick(int x, int y, int offsetX, int offsetY);
    // One addBrick per cube, in list order, at the cube's own position; no list, no explosions.
    void addBrickFromStruct(const std::vector<ZOLK_BallPtr>* cubes, int offsetX, int offsetY);
    // The first free explosion, or null.
    BrickExplosionPtr getFreeBrick();
    // Destroys every explosion, also those playing, and lets go of the pool.
    void destroy();

    const std::vector<BrickExplosionPtr>& explosions() const { return _vectorBrickExplosions; }

private:
    std::vector<BrickExplosionPtr> _vectorBrickExplosions;
};

} // namespace game
