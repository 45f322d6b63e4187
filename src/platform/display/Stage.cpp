/*
 * Turns pointer and key input into events on display objects, keeping hover, press, focus, last
 * click and drag state between calls. Pointer calls find their target by walking the tree, with
 * the stage as the fallback. A press records its target, and the release compares against it to
 * decide on a click. Those objects are held by weak pointers, so the stage keeps none of them
 * alive and must lock before use. The stage itself has to be owned by a shared_ptr, because the
 * fallback uses shared_from_this().
 */
#include "platform/display/Stage.hpp"

#include "platform/system/Clock.hpp"

#include <algorithm>

namespace platform {

Stage::Stage(int width, int height) : width_(width), height_(height), fullWidth_(width), fullHeight_(height) {}

void Stage::resize(int width, int height) {
    width_ = width;
    height_ = height;
    changed();
}

// Walks children top to bottom; the first object whose subtree covers the point decides:
// - a container open to the pointer is searched first, and takes the hit itself when nothing
//   inside does and it is pointer-enabled;
// - an interactive object that is not pointer-enabled lets the hit through to what lies below;
// - a plain shape, bitmap or SVG graphic belongs to its container (or the stage).
DisplayObjectPtr Stage::findTarget(const DisplayObjectPtr& node, double x, double y) {
    auto c = node->asContainer();
    if (!c) return nullptr;
    const auto kids = c->children();
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        const auto& child = kids[i];
        if (!child->visible() || !child->hitTestPoint(x, y)) continue;
        if (auto cc = child->asContainer(); cc && cc->mouseChildren())
            if (auto t = findTarget(child, x, y)) return t;
        if (child->isInteractive()) {
            if (child->mouseEnabled()) return child;
            continue;
        }
        // A plain child was hit, so its container takes the event. If that container is not
        // pointer-enabled, the loop goes on to the siblings below; the stage accepts whatever its
        // own flag says.
        if (node.get() == this || node->mouseEnabled()) return node;
    }
    return nullptr;
}

DisplayObjectPtr Stage::pointerTargetAt(double x, double y) {
    auto self = shared_from_this();
    auto t = findTarget(self, x, y);
    return t ? t : self;
}

DisplayObjectPtr Stage::targetOrStage(double x, double y) { return pointerTargetAt(x, y); }

void Stage::dispatchMouse(const DisplayObjectPtr& target, const char* type, double x, double y, int delta) {
    MouseEvent e(type, x, y);
    e.delta = delta;
    e.buttonDown = buttonDown_;
    target->dispatchEvent(e);
}

void Stage::updateOver(double x, double y) {
    auto now = targetOrStage(x, y);
    auto before = over_.lock();
    if (now == before) return;
    // Stored before dispatching, so a listener that causes another update compares against the new
    // target and does not repeat these events.
    over_ = now;
    if (before) dispatchMouse(before, EventType::MOUSE_OUT, x, y);
    dispatchMouse(now, EventType::MOUSE_OVER, x, y);
}

void Stage::pointerDown(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    buttonDown_ = true;
    updateOver(x, y);
    // Looked up again because the out and over listeners may have changed the tree.
    auto target = targetOrStage(x, y);
    pressed_ = target;
    // Pressing an editable field focuses it; pressing anything else takes focus away from one.
    if (target->acceptsFocus()) setFocus(target);
    else if (auto f = focus_.lock(); f && f->acceptsFocus()) setFocus(nullptr);
    dispatchMouse(target, EventType::MOUSE_DOWN, x, y);
}

void Stage::pointerUp(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    buttonDown_ = false;
    auto target = targetOrStage(x, y);
    dispatchMouse(target, EventType::MOUSE_UP, x, y);
    // Read after MOUSE_UP has been dispatched and cleared at once, so one press yields at most one
    // click, and releasing over a different object yields none.
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (pressed && pressed == target) {
        // The second click of a double click on an object that asks for them is a doubleClick instead.
        double now = Clock::nowMs();
        if (target->doubleClickEnabled() && lastClick_.lock() == target && now - lastClickTime_ <= DOUBLE_CLICK_MS) {
            dispatchMouse(target, EventType::DOUBLE_CLICK, x, y);
            // Forgetting the pair keeps a third quick click from doubling again: clicks at 0, 200
            // and 400 ms give CLICK, DOUBLE_CLICK, CLICK.
            lastClick_.reset();
            lastClickTime_ = -1e9;
        } else {
            dispatchMouse(target, EventType::CLICK, x, y);
            lastClick_ = target;
            lastClickTime_ = now;
        }
    }
}

void Stage::pointerMove(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    // The dragged object moves first, so the hover and move targets are found with it in its new
    // place.
    updateDrag(x, y);
    updateOver(x, y);
    dispatchMouse(targetOrStage(x, y), EventType::MOUSE_MOVE, x, y);
}

void Stage::pointerWheel(double x, double y, int delta) {
    dispatchMouse(targetOrStage(x, y), EventType::MOUSE_WHEEL, x, y, delta);
}

bool Stage::keyDown(int keyCode, unsigned charCode, bool ctrl, bool shift, bool alt) {
    KeyboardEvent e(EventType::KEY_DOWN, keyCode, charCode, true);
    e.ctrlKey = ctrl;
    e.shiftKey = shift;
    e.altKey = alt;
    DisplayObjectPtr target = focus_.lock();
    // A focused object that has left the stage gets no keys; the stage receives them instead.
    if (!target || !target->isOnStage()) target = shared_from_this();
    // The object's own handling comes before the listeners, so preventing the default there cannot
    // undo it; it only shows in the return value.
    target->handleKeyDown(e);
    return target->dispatchEvent(e);
}

bool Stage::keyUp(int keyCode, unsigned charCode, bool ctrl, bool shift, bool alt) {
    KeyboardEvent e(EventType::KEY_UP, keyCode, charCode, true);
    e.ctrlKey = ctrl;
    e.shiftKey = shift;
    e.altKey = alt;
    DisplayObjectPtr target = focus_.lock();
    if (!target || !target->isOnStage()) target = shared_from_this();
    return target->dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
    if (auto f = focus_.lock(); f && f->isOnStage()) f->handleTextInput(utf8);
}

void Stage::setFocus(const DisplayObjectPtr& obj) {
    auto before = focus_.lock();
    if (before == obj) return;
    // Set before any callback, so focus() already returns the new object inside the FOCUS_OUT
    // listeners.
    focus_ = obj;
    if (before) {
        before->focusChanged(false);
        FocusEvent e(EventType::FOCUS_OUT, obj);
        before->dispatchEvent(e);
    }
    if (obj) {
        obj->focusChanged(true);
        FocusEvent e(EventType::FOCUS_IN, before);
        obj->dispatchEvent(e);
    }
}

void Stage::startDrag(const DisplayObjectPtr& obj, bool lockCenter, std::optional<Rect> bounds) {
    if (!obj) return;
    drag_ = obj;
    dragBounds_ = bounds;
    auto parent = obj->parent();
    Point inParent = parent ? parent->globalToLocal({mouseX_, mouseY_}) : Point{mouseX_, mouseY_};
    // The offset from pointer to object, in the parent's space: an object at x 50 grabbed at 60
    // stores -10, and moving the pointer to 80 puts it at 70.
    dragOffset_ = lockCenter ? Point{0, 0} : Point{obj->x() - inParent.x, obj->y() - inParent.y};
    if (lockCenter) updateDrag(mouseX_, mouseY_);
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::updateDrag(double x, double y) {
    auto obj = drag_.lock();
    if (!obj) return;
    auto parent = obj->parent();
    // An object taken out of its parent ends its drag at the next move.
    if (!parent) { drag_.reset(); return; }
    Point p = parent->globalToLocal({x, y});
    double nx = p.x + dragOffset_.x, ny = p.y + dragOffset_.y;
    if (dragBounds_) {
        const Rect& b = *dragBounds_;
        // A negative width or height is put in order first, since std::clamp needs low <= high: x
        // 100 with width -40 allows 60 to 100.
        double l = std::min(b.x, b.x + b.width), r = std::max(b.x, b.x + b.width);
        double t = std::min(b.y, b.y + b.height), btm = std::max(b.y, b.y + b.height);
        nx = std::clamp(nx, l, r);
        ny = std::clamp(ny, t, btm);
    }
    obj->setPosition(nx, ny);
}

} // namespace platform
