#pragma once
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"

#include <memory>

namespace game {

// One explosion of a removed cube: the shared "explosion" animation played once on the FOREGROUND
// layer, after which it takes itself off the stage and out of the frame loop, free for the next start.
// Made only by ManagerExplosions, through ZOLK_Create.
class BrickExplosion : public ZOLK_AnimatedSprite {
public:
    explicit BrickExplosion(const ZOLK_CreateKey& key);

    // Plays from frame 1 at the stage point (x, y); the first frame advances on the next tick.
    void start(int x, int y);
    // Whether it is playing. Setting it also puts it on (true) or takes it off (false) the frame loop,
    // so an idle explosion costs nothing per frame.
    bool inUse() const { return _inUse; }
    void inUse(bool value);

    void destroy() override;

protected:
    void finishConstruction() override;

private:
    void endAnimationCallback();
    std::shared_ptr<BrickExplosion> self();

    bool _inUse = false;
};

using BrickExplosionPtr = std::shared_ptr<BrickExplosion>;

} // namespace game
