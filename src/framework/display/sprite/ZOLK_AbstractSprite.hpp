#pragma once
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "platform/display/Geometry.hpp"

#include <memory>

// A game object that can take part in pointer capture. So far only the stage bounds that the
// pointer input hit-tests.
class ZOLK_AbstractSprite : public ZOLK_GameObject {
public:
    // The container's bounds (strokes included) in stage space.
    static platform::Rect getBoundsFromObject(const std::shared_ptr<platform::DisplayContainer>& container);
};
