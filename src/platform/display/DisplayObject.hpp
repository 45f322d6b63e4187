#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class Clip;
class DisplayContainer;
class Stage;
class KeyboardEvent;

// An outer glow drawn under the object from its own alpha.
struct GlowFilter {
    std::uint32_t color = 0xFF0000; // RGB
    double alpha = 1.0;
    double blurX = 6.0;
    double blurY = 6.0;
    double strength = 2.0;
    bool inner = false;
    bool knockout = false;
};

// What the renderer hands to each object that draws itself.
struct RenderContext {
    cairo_t* cr = nullptr;
    double alpha = 1.0;     // product of the alphas down to this object
    bool smoothing = false; // smooth every bitmap; otherwise only those that ask for it
};

// Every visual change bumps one process-wide counter, so a frame can tell whether
// anything needs redrawing without walking the tree.
class ChangeCounter {
public:
    static std::uint64_t value() { return value_; }
    static void bump() { ++value_; }
private:
    static inline std::uint64_t value_ = 1;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    std::shared_ptr<DisplayContainer> parent() const { return parent_.lock(); }
    // The stage this object is on, or null when it is not on a stage.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root();
    bool isOnStage() const { return stage() != nullptr; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    double rotation() const { return rotation_; } // degrees, clockwise
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // The transform towards the parent, built from position, scale and rotation.
    Matrix matrix() const;
    // Sets the transform directly; position, scale and rotation are recovered from it.
    void setMatrix(const Matrix& m);
    // From this object's space to the space of its topmost ancestor.
    Matrix concatenatedMatrix() const;

    // Size as the parent sees it (bounds with strokes, transformed). Setting one scales the object,
    // except where a subclass has a box of its own (text fields).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds with strokes (getBounds) and without (getRect), in the space of `target`;
    // a null target means the object's own space.
    Rect getBounds(const DisplayObject* target = nullptr) const;
    Rect getRect(const DisplayObject* target = nullptr) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The upright box, in stage space, around the object's bounds with strokes: what a pointer hits.
    Rect stageBoundingBox() const;

    const std::vector<GlowFilter>& filters() const { return filters_; }
    void setFilters(std::vector<GlowFilter> f);

    // Pointer flags. Only interactive objects (containers, text fields) can be pointer targets;
    // shapes, bitmaps and SVG art pass their hits to the nearest interactive ancestor.
    virtual bool isInteractive() const { return false; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }

    // Whether the object's own content (not its children) covers a point of its own space.
    virtual bool hitTestLocal(Point local) const;
    // Whether this object or anything below it covers a stage point (ignores pointer flags).
    bool hitTestPoint(double stageX, double stageY) const;

    // Dragging: the object follows the pointer until stopDrag, optionally held inside `bounds`
    // (in the parent's space; a zero width or height pins that axis).
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // Own content drawing and bounds; containers add their children on top.
    virtual void renderContent(RenderContext&) const {}
    virtual Rect contentBounds(bool withStrokes) const { (void)withStrokes; return {}; }

    // Keyboard focus and typing, for editable text.
    virtual bool acceptsFocus() const { return false; }
    virtual void handleKeyDown(KeyboardEvent&) {}
    virtual void handleTextInput(const std::string&) {}
    virtual void focusChanged(bool) {}
    // The text this object shows, for tests and scripts that look for visible text.
    virtual std::string visibleText() const { return {}; }

    virtual Stage* asStage() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }
    virtual DisplayContainer* asContainer() { return nullptr; }
    virtual const DisplayContainer* asContainer() const { return nullptr; }
    virtual Clip* asClip() { return nullptr; }

    // Display objects bubble: the event runs at the target, then at each ancestor up to the stage.
    bool dispatchEvent(Event& event) override;

    // Bounds in own space including children: used by getBounds/getRect.
    virtual Rect localBounds(bool withStrokes) const { return contentBounds(withStrokes); }

protected:
    void changed() { ChangeCounter::bump(); }
    void onListenerAdded(const std::string& type) override;

private:
    friend class DisplayContainer;
    Rect boundsIn(const DisplayObject* target, bool withStrokes) const;

    std::string name_;
    std::weak_ptr<DisplayContainer> parent_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool buttonMode_ = false;
    bool tabEnabled_ = false;
    std::vector<GlowFilter> filters_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace platform
