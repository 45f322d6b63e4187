/*
 * Gives a display object its transform, its bounds in other spaces, its hit tests and the delivery
 * of events along its ancestors. Position, scale and rotation are stored apart; matrix() builds
 * the transform from them on demand, and concatenatedMatrix() chains it through the parents for
 * point conversion and bounds. Parents are weak links locked at each step, so the first object
 * without a living parent counts as the top. Changes to what is shown are reported through
 * changed().
 */
#include "platform/display/DisplayObject.hpp"

#include "platform/display/DisplayContainer.hpp"
#include "platform/display/EnterFrame.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/Snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Stage* DisplayObject::stage() const {
    const DisplayObject* node = this;
    while (true) {
        auto p = node->parent_.lock();
        if (!p) break;
        node = p.get();
    }
    // Only the topmost object is asked, so a detached tree gets the answer of its own top.
    return const_cast<DisplayObject*>(node)->asStage();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* node = this;
    while (auto p = node->parent_.lock()) node = p.get();
    return node;
}

// Here and in the similar setters below, an equal value is not reported as a change.
void DisplayObject::setX(double v) { if (v != x_) { x_ = v; changed(); } }
void DisplayObject::setY(double v) { if (v != y_) { y_ = v; changed(); } }
void DisplayObject::setPosition(double px, double py) { setX(px); setY(py); }
void DisplayObject::setScaleX(double v) { if (v != scaleX_) { scaleX_ = v; changed(); } }
void DisplayObject::setScaleY(double v) { if (v != scaleY_) { scaleY_ = v; changed(); } }
void DisplayObject::setRotation(double degrees) {
    // Kept in (-180, 180] as the runtime reports it.
    double r = std::fmod(degrees, 360.0);
    // So 270 becomes -90, -180 becomes 180, and 540 is first reduced to 180 and stays there.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r != rotation_) { rotation_ = r; changed(); }
}
void DisplayObject::setAlpha(double v) { if (v != alpha_) { alpha_ = v; changed(); } }
void DisplayObject::setVisible(bool v) { if (v != visible_) { visible_ = v; changed(); } }
void DisplayObject::setFilters(std::vector<GlowFilter> f) { filters_ = std::move(f); changed(); }

Matrix DisplayObject::matrix() const {
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    double rad = rotation_ * std::numbers::pi / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    // Scales first, then rotates, then moves: at 90 degrees with scaleX 2, the point (1, 0) lands
    // at (0, 2) plus the position.
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    // The scales are the lengths of the transformed axes: a = 0, b = 2, c = -3, d = 0 gives scales
    // 2 and 3 with a rotation of 90. Skew has no field here and is lost.
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    // A mirror image is always recorded in scaleY: a matrix mirrored in x alone comes back as
    // scaleY -1 with a rotation of 180, which builds the same matrix.
    if (m.determinant() < 0) scaleY_ = -scaleY_;
    rotation_ = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    changed();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // The object's own matrix applies first and each parent's after it, outwards.
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) m = m.concat(p->matrix());
    return m;
}

Rect DisplayObject::boundsIn(const DisplayObject* target, bool withStrokes) const {
    Rect local = localBounds(withStrokes);
    if (target == this || target == nullptr) return local;
    // Goes up to the top and back down into the target, so the two objects need a common top for
    // the result to mean anything.
    Matrix toTarget = concatenatedMatrix().concat(target->concatenatedMatrix().inverted());
    return toTarget.applyToRect(local);
}

Rect DisplayObject::getBounds(const DisplayObject* target) const { return boundsIn(target, true); }
Rect DisplayObject::getRect(const DisplayObject* target) const { return boundsIn(target, false); }

// The size as the parent sees it, with scale, rotation and strokes included.
double DisplayObject::width() const { return matrix().applyToRect(localBounds(true)).width; }
double DisplayObject::height() const { return matrix().applyToRect(localBounds(true)).height; }

void DisplayObject::setWidth(double w) {
    Rect lb = localBounds(true);
    // Content without width cannot be stretched, and dividing by it would give no usable scale.
    if (lb.width <= 0) return;
    // Worked out from the unscaled width, so the present scale has no effect: 50 units wide and a
    // request for 100 gives 2.
    setScaleX(w / lb.width);
}

void DisplayObject::setHeight(double h) {
    Rect lb = localBounds(true);
    if (lb.height <= 0) return;
    setScaleY(h / lb.height);
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::stageBoundingBox() const {
    const Rect b = getBounds(nullptr);
    const Matrix m = matrix();
    if (m.b == 0 && m.c == 0) {
        Point tl = localToGlobal({b.x, b.y});
        Point br = localToGlobal({b.right(), b.bottom()});
        // A negative scale swaps the corners; putting them back keeps the width and height from
        // being negative.
        if (br.x < tl.x) std::swap(tl.x, br.x);
        if (br.y < tl.y) std::swap(tl.y, br.y);
        return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
    // Rotated or skewed: the upright box around the corners, through every transform up to the
    // top so that the result is in stage space like the branch above.
    const Matrix toStage = concatenatedMatrix();
    // Any corner can be the outermost after a rotation, so all four are mapped.
    const Point c[4] = {toStage.apply({b.x, b.y}), toStage.apply({b.right(), b.y}),
                        toStage.apply({b.x, b.bottom()}), toStage.apply({b.right(), b.bottom()})};
    double l = c[0].x, t = c[0].y, r = c[0].x, btm = c[0].y;
    for (const auto& p : c) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        btm = std::max(btm, p.y);
    }
    return {l, t, r - l, btm - t};
}

bool DisplayObject::hitTestLocal(Point local) const {
    return contentBounds(false).contains(local.x, local.y);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    // An invisible object hides everything below it from the test as well.
    if (!visible_) return false;
    // Each object converts the stage point into its own space afresh, so children are passed the
    // original coordinates.
    if (hitTestLocal(globalToLocal({stageX, stageY}))) return true;
    if (auto c = asContainer())
        for (auto& child : c->children())
            if (child->hitTestPoint(stageX, stageY)) return true;
    return false;
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (auto s = stage()) s->startDrag(shared_from_this(), lockCenter, bounds);
}

void DisplayObject::stopDrag() {
    if (auto s = stage()) s->stopDrag();
}

void DisplayObject::onListenerAdded(const std::string& type) {
    // The registry is handed a weak reference, which is empty if no shared_ptr holds the object
    // yet.
    if (type == EventType::ENTER_FRAME) EnterFrameRegistry::add(weak_from_this());
}

bool DisplayObject::dispatchEvent(Event& event) {
    event.target_ = this;
    auto self = weak_from_this().lock();
    // An object not held by a shared_ptr runs only its own listeners: the event does not bubble
    // and mouse coordinates are not converted.
    if (!self) {
        invokeListeners(event);
        return !event.isDefaultPrevented();
    }
    // Hold the whole chain: a listener may remove or drop any of these objects.
    const Snapshot<std::shared_ptr<DisplayObject>> chain([&](auto& out) {
        out.push_back(self);
        // The route is settled before any listener runs, so moving an object midway does not
        // change who hears the event.
        if (event.bubbles())
            for (auto p = parent_.lock(); p; p = p->parent_.lock()) out.push_back(p);
    });
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto node = chain[i];
        if (mouse) {
            // Local coordinates are rewritten for each object on the route, while the target stays
            // the object first dispatched to.
            Point l = node->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = l.x;
            mouse->localY = l.y;
        }
        node->invokeListeners(event);
        // Stopping cuts off the ancestors still ahead; the return value depends only on whether
        // the default was prevented.
        if (event.propagationStopped()) break;
    }
    return !event.isDefaultPrevented();
}

} // namespace platform
