#pragma once
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/system/input/IMouseCapture.hpp"
#include "platform/display/Bitmap.hpp"

#include <cstdint>
#include <memory>

// A game object that shows one bitmap, takes part in pointer capture and is on the frame loop's
// per-frame list from its construction step to its destroy. Built with ZOLK_Create; the bitmap is
// there from the constructor on, and becomes the first child in the construction step.
class ZOLK_AbstractSprite : public ZOLK_GameObject, public IMouseCapture {
public:
    explicit ZOLK_AbstractSprite(const ZOLK_CreateKey& key);

    // Bounds in stage space (the space of the topmost ancestor).
    static platform::Rect getBoundsFromObject(const platform::DisplayContainer& container);

    void destroy() override;
    void update() override;

    std::shared_ptr<platform::DisplayContainer> objectColliderMouse() const override;
    void setObjectColliderMouse(const std::shared_ptr<platform::DisplayContainer>& container) override;
    bool useMouseWithBoundingBox() const override { return useMouseWithBoundingBox_; }
    void setUseMouseWithBoundingBox(bool v) override { useMouseWithBoundingBox_ = v; }
    bool useMouse() const override { return useMouse_; }
    void setUseMouse(bool v) override { useMouse_ = v; }

    void mouseDown() override {}
    void mouseUp() override {}
    void mouseOver() override {}
    void mouseOut() override {}
    void mouseMove(platform::Point) override {}
    void mouseWheel() override {}
    void doubleClick() override {}
    void mouseDownStage(platform::Point) override {}
    void mouseUpStage(platform::Point) override {}

    platform::Rect getObjectBounds() final;
    // ARGB of the bitmap under a stage point; 0 outside it or when the transform cannot be undone.
    std::uint32_t getPixel32(platform::Point stagePoint) override;
    void setAlphaOpacity(unsigned threshold) override { alphaThreshold_ = threshold; }
    unsigned getAlphaOpacity() const override { return alphaThreshold_; }

    const std::shared_ptr<platform::Bitmap>& bitmap() const { return _bitmap; }

protected:
    // Adds the bitmap and joins the per-frame list.
    void constructBase() override;

    std::shared_ptr<platform::Bitmap> _bitmap;
    bool useMouse_ = false;
    unsigned alphaThreshold_ = 255;
    bool useMouseWithBoundingBox_ = true;
    // Null while the collider is the sprite itself.
    std::shared_ptr<platform::DisplayContainer> objectColliderMouse_;

private:
    std::shared_ptr<ICommonBehaviour> selfBehaviour();
};

using ZOLK_AbstractSpritePtr = std::shared_ptr<ZOLK_AbstractSprite>;
