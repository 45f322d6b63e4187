/*
 * Plain value types for points, rectangles and affine transforms. Rectangles with no area count as
 * empty and are left out of unions and transforms. Matrices chain with concat, first step on the
 * left, and map points or the boxes around them.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the left and top edges are inside, the right and bottom edges are not, so
    // adjoining rectangles do not both claim a point on their shared edge.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // Union that ignores empty rectangles, so an empty container does not pull bounds to the origin.
    Rect united(const Rect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give an empty result at the origin, not a zero-width strip
        // at the shared edge.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

// Affine 2D transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this followed by `then`: the result maps p to then.apply(apply(p)).
    Matrix concat(const Matrix& then) const {
        // Order matters: scaling by 2 then moving by (10, 0) takes (1, 1) to (12, 2), while moving
        // first and scaling second gives (22, 2).
        return {a * then.a + b * then.c,      a * then.b + b * then.d,
                c * then.a + d * then.c,      c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        // A transform that flattens an axis, such as a scale of 0, has no inverse. The all-zero
        // matrix returned instead sends every finite point to (0, 0), which avoids dividing by
        // zero.
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone through the inverted linear part: for scale 2 and tx 10, the
        // inverse has scale 0.5 and tx -5, so 12 maps back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect applyToRect(const Rect& r) const {
        if (r.isEmpty()) return {};
        // All four corners are needed because rotation or skew can make any of them the extreme. A
        // quarter turn (a=0, b=1, c=-1, d=0) turns {0, 0, 10, 20} into {-20, 0, 20, 10}.
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

} // namespace platform
