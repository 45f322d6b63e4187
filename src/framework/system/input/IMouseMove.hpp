#pragma once
#include "platform/display/Geometry.hpp"

// Receives the latest pointer move once per frame, in stage coordinates.
class IMouseMove {
public:
    virtual ~IMouseMove() = default;
    virtual void mouseMove(platform::Point point) = 0;
};
