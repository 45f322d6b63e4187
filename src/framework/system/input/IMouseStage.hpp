#pragma once
#include "platform/display/Geometry.hpp"

// Receives every press and release that reaches the stage, in stage coordinates.
class IMouseStage {
public:
    virtual ~IMouseStage() = default;
    virtual void mouseDownStage(platform::Point point) = 0;
    virtual void mouseUpStage(platform::Point point) = 0;
};
