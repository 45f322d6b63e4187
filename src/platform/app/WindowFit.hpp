#pragma once
#include "platform/display/Geometry.hpp"

#include <cstdint>
#include <optional>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// How a desktop window holds the portrait stage: the window's size at start, and where the stage shows
// in the window once it is resized or full screen. The stage keeps its start size, as a phone's screen
// does; only the picture is scaled.

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The window's size when none is asked for: the largest 9:16 size that fits in 90 % of the display's
// usable area, from 270x480 up to 720x1280.
PixelSize fittedWindowSize(int usableWidth, int usableHeight);

// The stage scaled to fit a window, aspect kept and centred; the rest of the window is bars.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0; // the picture, in window pixels
    int stageWidth = 0, stageHeight = 0;

    bool operator==(const Letterbox&) const = default;
    // The picture fills the window at the stage's own size.
    bool identity() const { return x == 0 && y == 0 && width == stageWidth && height == stageHeight; }
    // A window pixel position in stage coordinates; nothing on a bar.
    std::optional<Point> toStage(double wx, double wy) const;
    // The same, also beyond the picture (a drag or a release that leaves it).
    Point toStageUnclipped(double wx, double wy) const;
    // A stage point in window pixels.
    Point toWindow(double sx, double sy) const;
};
Letterbox letterbox(int windowWidth, int windowHeight, int stageWidth, int stageHeight);

// Draws a stage frame into a window-sized ARGB32 surface as the letterbox places it: the bars in
// barColor (RGB), the picture scaled with bilinear filtering.
void drawLetterboxed(cairo_surface_t* window, cairo_surface_t* frame, const Letterbox& box, std::uint32_t barColor);

} // namespace platform
