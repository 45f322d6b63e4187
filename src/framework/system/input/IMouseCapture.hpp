#pragma once
#include "framework/system/input/IMouseMove.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <cstdint>
#include <memory>

// An object that takes part in the framework's own pointer capture: the topmost one under the
// pointer holds the focus and gets the hooks below.
class IMouseCapture : public IMouseMove, public IMouseStage {
public:
    virtual void mouseDown() = 0;
    virtual void mouseUp() = 0;
    virtual void mouseOver() = 0;
    virtual void mouseOut() = 0;
    virtual void mouseWheel() = 0;
    virtual void doubleClick() = 0;
    // ARGB of the object's picture at a stage point.
    virtual std::uint32_t getPixel32(platform::Point stagePoint) = 0;
    // Bounds in stage coordinates.
    virtual platform::Rect getObjectBounds() = 0;
    // Smallest alpha (0 to 255) a pixel needs to count as hit.
    virtual void setAlphaOpacity(unsigned threshold) = 0;
    virtual unsigned getAlphaOpacity() const = 0;
    virtual void setUseMouse(bool value) = 0;
    virtual bool useMouse() const = 0;
    // Hit by bounds alone, without looking at pixels.
    virtual void setUseMouseWithBoundingBox(bool value) = 0;
    virtual bool useMouseWithBoundingBox() const = 0;
    // The container whose bounds are hit-tested.
    virtual std::shared_ptr<platform::DisplayContainer> objectColliderMouse() const = 0;
    virtual void setObjectColliderMouse(const std::shared_ptr<platform::DisplayContainer>& container) = 0;
};
