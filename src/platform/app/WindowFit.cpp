#include "platform/app/WindowFit.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {

PixelSize fittedWindowSize(int usableWidth, int usableHeight) {
    // Whole multiples of 9x16 keep the shape exact: 90 % of the width holds width/10 ninths, 90 % of the
    // height 9*height/160 sixteenths.
    int k = std::min(std::max(usableWidth, 0) / 10, 9 * std::max(usableHeight, 0) / 160);
    k = std::clamp(k, 30, 80);
    return {9 * k, 16 * k};
}

Letterbox letterbox(int windowWidth, int windowHeight, int stageWidth, int stageHeight) {
    Letterbox box;
    box.stageWidth = stageWidth;
    box.stageHeight = stageHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return box;
    double scale = std::min(double(windowWidth) / stageWidth, double(windowHeight) / stageHeight);
    // The side that limits the scale is filled exactly; the other is rounded and centred.
    box.width = std::clamp(int(std::lround(stageWidth * scale)), 0, windowWidth);
    box.height = std::clamp(int(std::lround(stageHeight * scale)), 0, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Point Letterbox::toStageUnclipped(double wx, double wy) const {
    if (width <= 0 || height <= 0) return {-1, -1};
    return {(wx - x) * stageWidth / width, (wy - y) * stageHeight / height};
}

std::optional<Point> Letterbox::toStage(double wx, double wy) const {
    if (!Rect{double(x), double(y), double(width), double(height)}.contains(wx, wy)) return std::nullopt;
    return toStageUnclipped(wx, wy);
}

Point Letterbox::toWindow(double sx, double sy) const {
    if (stageWidth <= 0 || stageHeight <= 0) return {double(x), double(y)};
    return {x + sx * width / stageWidth, y + sy * height / stageHeight};
}

void drawLetterboxed(cairo_surface_t* window, cairo_surface_t* frame, const Letterbox& box, std::uint32_t barColor) {
    cairo_t* cr = cairo_create(window);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((barColor >> 16) & 0xFF) / 255.0, ((barColor >> 8) & 0xFF) / 255.0,
                         (barColor & 0xFF) / 255.0);
    cairo_paint(cr);
    if (box.width > 0 && box.height > 0) {
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        cairo_translate(cr, box.x, box.y);
        cairo_scale(cr, double(box.width) / box.stageWidth, double(box.height) / box.stageHeight);
        cairo_set_source_surface(cr, frame, 0, 0);
        cairo_pattern_t* p = cairo_get_source(cr);
        cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        // The picture's edge pixels are repeated outward, so its rim is not blended with nothing.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
}

} // namespace platform
