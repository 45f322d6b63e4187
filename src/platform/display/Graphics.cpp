/*
 * Records vector drawing as a list of paths and replays them through cairo to paint, measure and
 * hit test. Each path keeps a copy of the fill and line style in force when it began; a style call
 * opens a new path, and the drawing calls append segments to the last one. Measuring results are
 * cached, so whatever changes the paths must call touched().
 */
#include "platform/display/Graphics.hpp"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace platform {

namespace {
// Unpacks 0xRRGGBB into cairo's 0 to 1 range: 0xFF8000 becomes 1.0, about 0.502, and 0.
void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

// One scratch context for measuring and hit testing paths.
cairo_t* scratch() {
    // One pixel is enough, because cairo computes path extents and fill tests from the geometry,
    // regardless of the surface size. The context is created once and shared, so callers must not
    // destroy it or use it from several threads at once.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    // Clears what the previous user left in the path and transform. Other settings, such as line
    // width and fill rule, carry over, so callers set those they depend on.
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    return cr;
}
} // namespace

void Graphics::touched() {
    // Slot 0 holds the bounds without strokes, slot 1 those with strokes; both depend on the
    // segments.
    cachedBounds_[0].reset();
    cachedBounds_[1].reset();
}

void Graphics::clear() {
    paths_.clear();
    fill_ = {};
    line_ = {};
    touched();
}

void Graphics::startPath() {
    // The styles are copied, so later style calls leave paths already recorded as they were.
    paths_.push_back(Path{fill_, line_, {}});
    touched();
}

Graphics::Path& Graphics::current() {
    // Drawing before any style call still needs a path to append to. The returned reference is
    // good only until another path is pushed, since the vector may then move its elements.
    if (paths_.empty()) startPath();
    return paths_.back();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    // Starts from a blank fill so that no stops or coordinates of an earlier gradient remain.
    fill_ = {};
    fill_.kind = Fill::Kind::Solid;
    fill_.rgb = rgb;
    fill_.alpha = alpha;
    startPath();
}

void Graphics::beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1) {
    fill_ = {};
    fill_.kind = Fill::Kind::Linear;
    fill_.stops = std::move(stops);
    fill_.g[0] = x0; fill_.g[1] = y0; fill_.g[2] = x1; fill_.g[3] = y1;
    startPath();
}

void Graphics::beginRadialGradientFill(std::vector<GradientStop> stops, double cx, double cy, double r, double fx,
                                       double fy) {
    fill_ = {};
    fill_.kind = Fill::Kind::Radial;
    fill_.stops = std::move(stops);
    // Layout of g for a radial fill: centre x, centre y, radius, focus x, focus y. A NaN focus
    // coordinate falls back to the centre. setFillSource reads the same order.
    fill_.g[0] = cx; fill_.g[1] = cy; fill_.g[2] = r;
    fill_.g[3] = std::isnan(fx) ? cx : fx;
    fill_.g[4] = std::isnan(fy) ? cy : fy;
    startPath();
}

void Graphics::endFill() {
    // Only the fill ends; the line style stays in force for the path opened here.
    fill_ = {};
    startPath();
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    line_ = {thickness, rgb, alpha};
    startPath();
}

void Graphics::moveTo(double x, double y) { current().segs.push_back({Op::Move, {x, y}}); touched(); }
void Graphics::lineTo(double x, double y) { current().segs.push_back({Op::Line, {x, y}}); touched(); }
void Graphics::curveTo(double cx, double cy, double x, double y) {
    current().segs.push_back({Op::Curve, {cx, cy, x, y}});
    touched();
}
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    current().segs.push_back({Op::Cubic, {c1x, c1y, c2x, c2y, x, y}});
    touched();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    auto& s = current().segs;
    s.push_back({Op::Move, {x, y}});
    s.push_back({Op::Line, {x + w, y}});
    s.push_back({Op::Line, {x + w, y + h}});
    s.push_back({Op::Line, {x, y + h}});
    s.push_back({Op::Close, {}});
    touched();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    // The ew and eh arguments are full corner diameters, so they are halved, then limited to half
    // of each side. A 100 by 20 box with 30 for both gets rx 15 and ry 10.
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) { drawRect(x, y, w, h); return; }
    const double k = 0.5522847498; // cubic approximation of a quarter circle
    auto& s = current().segs;
    // Runs along the top edge first, then right, bottom and left, with one cubic per corner. Each
    // control point lies k times the radius from the arc's end towards the corner.
    s.push_back({Op::Move, {x + rx, y}});
    s.push_back({Op::Line, {x + w - rx, y}});
    s.push_back({Op::Cubic, {x + w - rx + rx * k, y, x + w, y + ry - ry * k, x + w, y + ry}});
    s.push_back({Op::Line, {x + w, y + h - ry}});
    s.push_back({Op::Cubic, {x + w, y + h - ry + ry * k, x + w - rx + rx * k, y + h, x + w - rx, y + h}});
    s.push_back({Op::Line, {x + rx, y + h}});
    s.push_back({Op::Cubic, {x + rx - rx * k, y + h, x, y + h - ry + ry * k, x, y + h - ry}});
    s.push_back({Op::Line, {x, y + ry}});
    s.push_back({Op::Cubic, {x, y + ry - ry * k, x + rx - rx * k, y, x + rx, y}});
    s.push_back({Op::Close, {}});
    touched();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    const double k = 0.5522847498;
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    auto& s = current().segs;
    // Four quarter arcs starting at the rightmost point, each ending where the next begins.
    s.push_back({Op::Move, {cx + rx, cy}});
    s.push_back({Op::Cubic, {cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry}});
    s.push_back({Op::Cubic, {cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy}});
    s.push_back({Op::Cubic, {cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry}});
    s.push_back({Op::Cubic, {cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy}});
    s.push_back({Op::Close, {}});
    touched();
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawPolygon(const std::vector<Point>& points) {
    // Without this check, points[0] below would read past the end of an empty list.
    if (points.empty()) return;
    auto& s = current().segs;
    s.push_back({Op::Move, {points[0].x, points[0].y}});
    for (std::size_t i = 1; i < points.size(); ++i) s.push_back({Op::Line, {points[i].x, points[i].y}});
    s.push_back({Op::Close, {}});
    touched();
}

void Graphics::replay(cairo_t* cr, const Path& p) const {
    cairo_new_path(cr);
    // The last end point is tracked because a quadratic segment needs its start point for the
    // conversion.
    double lastX = 0, lastY = 0;
    bool open = false;
    for (auto& s : p.segs) {
        switch (s.op) {
        case Op::Move: cairo_move_to(cr, s.v[0], s.v[1]); lastX = s.v[0]; lastY = s.v[1]; open = true; break;
        case Op::Line:
            // A path whose first segment is not a move starts at the origin, matching the initial
            // lastX and lastY.
            if (!open) { cairo_move_to(cr, 0, 0); open = true; }
            cairo_line_to(cr, s.v[0], s.v[1]); lastX = s.v[0]; lastY = s.v[1];
            break;
        case Op::Curve: {
            if (!open) { cairo_move_to(cr, 0, 0); open = true; }
            // Quadratic to cubic.
            double c1x = lastX + 2.0 / 3.0 * (s.v[0] - lastX), c1y = lastY + 2.0 / 3.0 * (s.v[1] - lastY);
            // Each cubic control point lies two thirds of the way from an end point to the
            // quadratic one. From (0, 0) through (30, 30) to (60, 0), they are (20, 20) and (40,
            // 20).
            double c2x = s.v[2] + 2.0 / 3.0 * (s.v[0] - s.v[2]), c2y = s.v[3] + 2.0 / 3.0 * (s.v[1] - s.v[3]);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, s.v[2], s.v[3]);
            lastX = s.v[2]; lastY = s.v[3];
            break;
        }
        case Op::Cubic:
            if (!open) { cairo_move_to(cr, 0, 0); open = true; }
            cairo_curve_to(cr, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
            lastX = s.v[4]; lastY = s.v[5];
            break;
        case Op::Close: cairo_close_path(cr); break;
        }
    }
}

void Graphics::setFillSource(cairo_t* cr, const Fill& f, double alpha) const {
    if (f.kind == Fill::Kind::Solid) {
        setRgb(cr, f.rgb, f.alpha * alpha);
        return;
    }
    // The radial gradient runs from a circle of radius 0 at the focus out to the full circle, so
    // the first stops appear at the focus.
    cairo_pattern_t* pat = f.kind == Fill::Kind::Linear
                               ? cairo_pattern_create_linear(f.g[0], f.g[1], f.g[2], f.g[3])
                               : cairo_pattern_create_radial(f.g[3], f.g[4], 0, f.g[0], f.g[1], f.g[2]);
    for (auto& st : f.stops)
        cairo_pattern_add_color_stop_rgba(pat, st.ratio, ((st.color >> 16) & 0xFF) / 255.0,
                                          ((st.color >> 8) & 0xFF) / 255.0, (st.color & 0xFF) / 255.0,
                                          st.alpha * alpha);
    // Beyond the ends of the gradient, the nearest end colour continues.
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pat);
    // cairo_set_source takes its own reference, so this releases only the one held here.
    cairo_pattern_destroy(pat);
}

void Graphics::render(cairo_t* cr, double alpha) const {
    for (auto& p : paths_) {
        // Consecutive style calls leave paths with no segments behind; these are skipped.
        if (p.segs.empty()) continue;
        // NaN thickness means no line at all, as distinct from 0, which is a hairline.
        bool stroke = !std::isnan(p.line.thickness);
        if (p.fill.kind == Fill::Kind::None && !stroke) continue;
        replay(cr, p);
        if (p.fill.kind != Fill::Kind::None) {
            setFillSource(cr, p.fill, alpha);
            // Shapes drawn under one fill share a path, so with the even-odd rule a rectangle
            // inside another cuts a hole in it.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // Filling normally consumes the path; it is preserved when the stroke still needs it.
            // The stroke comes second and so lies over the fill.
            if (stroke) cairo_fill_preserve(cr); else cairo_fill(cr);
        }
        if (stroke) {
            setRgb(cr, p.line.rgb, p.line.alpha * alpha);
            // A hairline of 0 is drawn one unit wide.
            cairo_set_line_width(cr, p.line.thickness <= 0 ? 1.0 : p.line.thickness);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
}

Rect Graphics::bounds(bool withStrokes) const {
    auto& cache = cachedBounds_[withStrokes ? 1 : 0];
    // Holds until touched() clears it, so repeated queries do not replay the paths.
    if (cache) return *cache;
    Rect r;
    cairo_t* cr = scratch();
    for (auto& p : paths_) {
        if (p.segs.empty()) continue;
        bool stroke = !std::isnan(p.line.thickness);
        // The same skip rule as in render, so paths that paint nothing do not enlarge the bounds.
        if (p.fill.kind == Fill::Kind::None && !stroke) continue;
        replay(cr, p);
        double x1, y1, x2, y2;
        if (withStrokes && stroke) {
            // Stroke extents depend on the line width, so the hairline rule of render is repeated
            // here.
            cairo_set_line_width(cr, p.line.thickness <= 0 ? 1.0 : p.line.thickness);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
            Rect sr{x1, y1, x2 - x1, y2 - y1};
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            r = r.united(sr).united({x1, y1, x2 - x1, y2 - y1});
        } else {
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            // A zero-width line still has an extent along the other axis.
            Rect pr{x1, y1, x2 - x1, y2 - y1};
            // united() ignores empty rectangles, so a line from (0, 0) to (100, 0), with height 0,
            // would drop out. A tiny extent keeps it in; a single point stays empty.
            if (pr.width <= 0 && pr.height > 0) pr.width = 1e-9;
            if (pr.height <= 0 && pr.width > 0) pr.height = 1e-9;
            r = r.united(pr);
        }
        cairo_new_path(cr);
    }
    cache = r;
    return r;
}

bool Graphics::hitTest(Point pt) const {
    cairo_t* cr = scratch();
    for (auto& p : paths_) {
        // Only fills can be hit; a path with just a line style does not count, even right on its
        // stroke.
        if (p.segs.empty() || p.fill.kind == Fill::Kind::None) continue;
        replay(cr, p);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // The point is taken in the drawing's own coordinates, as scratch() resets the transform.
        // Under the even-odd rule, a hole is a miss for that path.
        bool in = cairo_in_fill(cr, pt.x, pt.y);
        cairo_new_path(cr);
        if (in) return true;
    }
    return false;
}

} // namespace platform
