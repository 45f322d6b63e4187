/*
 * Gives display objects a vector drawing of their own, with rendering, bounds and hit tests all
 * forwarded to one Graphics member.
 */
#pragma once
#include "platform/display/DisplayContainer.hpp"
#include "platform/display/Graphics.hpp"

namespace platform {

class Shape : public DisplayObject {
public:
    // Drawing through graphics() marks the object changed.
    Graphics& graphics() { changed(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void renderContent(RenderContext& ctx) const override;
    Rect contentBounds(bool withStrokes) const override { return graphics_.bounds(withStrokes); }
    bool hitTestLocal(Point local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_;
};

// A container with its own vector drawing under its children.
class Sprite : public DisplayContainer {
public:
    // changed() runs when the reference is fetched, before the edit is made, so fetch it again for
    // each later round of drawing. Code that only reads should go through the const overload,
    // which marks nothing.
    Graphics& graphics() { changed(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void renderContent(RenderContext& ctx) const override;
    Rect contentBounds(bool withStrokes) const override { return graphics_.bounds(withStrokes); }
    bool hitTestLocal(Point local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;
using SpritePtr = std::shared_ptr<Sprite>;

} // namespace platform
