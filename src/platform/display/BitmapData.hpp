#pragma once
#include "platform/display/Geometry.hpp"

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// Pixels in a cairo ARGB32 image surface (premultiplied in memory; the accessors speak
// unpremultiplied 0xAARRGGBB). After dispose() the object is empty and every read answers 0.
class BitmapData {
public:
    // A fill of 0 is fully transparent; an opaque bitmap ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillARGB = 0);
    // Takes over an existing surface (decoded images).
    explicit BitmapData(cairo_surface_t* adopt);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillARGB = 0) {
        return std::make_shared<BitmapData>(width, height, transparent, fillARGB);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return surface_ == nullptr; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }

    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);

    // Renders `source` (and everything below it) into these pixels through `m`, which maps the
    // source's own space to the bitmap's.
    void draw(const DisplayObject& source, const Matrix& m = {}, bool smoothing = false);
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint);

    // Pixel overlap of this bitmap placed at `firstPoint` (alpha >= firstAlphaThreshold counts)
    // with `other` placed at `secondPoint` (alpha >= secondAlphaThreshold counts).
    bool hitTest(Point firstPoint, unsigned firstAlphaThreshold, const BitmapData& other, Point secondPoint,
                 unsigned secondAlphaThreshold = 1) const;
    // Whether the pixel at a point (in the same placed space) reaches the threshold.
    bool hitTestPoint(Point firstPoint, unsigned alphaThreshold, Point p) const;

    // Frees the pixels at once. Safe to call more than once.
    void dispose();

    cairo_surface_t* surface() const { return surface_; }
    // Call after writing to the surface directly.
    void markDirty();

    // Live pixel memory in all bitmaps, for tests and benchmarks.
    static std::int64_t liveBytes();

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

} // namespace platform
