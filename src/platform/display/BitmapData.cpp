/*
 * Keeps an image in one owned cairo surface and offers pixel access, fills, copies, rendering of
 * display objects and alpha hit tests on it. The surface pointer is the state everything hangs on:
 * a failed constructor leaves it null, dispose() makes it null again, and the pixel operations
 * check it first. Code that touches pixel memory directly flushes the surface before and marks it
 * dirty after a write, while drawing through a cairo context needs neither. Writes bump
 * ChangeCounter, and the constructors and dispose() keep a process-wide byte count in step.
 */
#include "platform/display/BitmapData.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/system/DebugOutput.hpp"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace platform {

namespace {
// Counted as stride times height, so any padding at the end of a row is included.
std::atomic<std::int64_t> g_liveBytes{0};

// Adding 127 before the division rounds to the nearest value: for 0x80FF0000 red becomes (255 *
// 128 + 127) / 255 = 128, giving 0x80800000.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Dimensions that cairo cannot hold become an empty bitmap rather than a failed surface.
bool sane(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillARGB) : transparent_(transparent) {
    if (!sane(width, height)) {
        debugLine("BitmapData: a size of " + std::to_string(width) + "x" + std::to_string(height) +
                  " cannot be held; the bitmap is empty");
        return;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status, not a null pointer, so the error surface
    // still has to be destroyed.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        debugLine("BitmapData: no memory for " + std::to_string(width) + "x" + std::to_string(height) +
                  " pixels; the bitmap is empty");
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    // The size is set only once the surface exists, and before the fill, because rect() reads it.
    width_ = width;
    height_ = height;
    g_liveBytes += std::int64_t(cairo_image_surface_get_stride(surface_)) * height;
    // fillRect() forces the alpha too, but the test below needs it here: an opaque bitmap with a
    // fill of 0 must be painted black, while a fully transparent fill can rely on the new surface
    // being cleared.
    if (!transparent) fillARGB |= 0xFF000000;
    if (fillARGB >> 24) fillRect(rect(), fillARGB);
}

BitmapData::BitmapData(cairo_surface_t* adopt) {
    // Ownership passes in even when the surface is in error, so it is destroyed here and the
    // bitmap stays empty.
    if (!adopt || cairo_surface_status(adopt) != CAIRO_STATUS_SUCCESS) {
        if (adopt) cairo_surface_destroy(adopt);
        return;
    }
    surface_ = adopt;
    width_ = cairo_image_surface_get_width(adopt);
    height_ = cairo_image_surface_get_height(adopt);
    g_liveBytes += std::int64_t(cairo_image_surface_get_stride(surface_)) * height_;
}

BitmapData::~BitmapData() { dispose(); }

void BitmapData::dispose() {
    if (!surface_) return;
    // The stride comes from the surface and height_ is cleared below, so the count has to be
    // lowered first.
    g_liveBytes -= std::int64_t(cairo_image_surface_get_stride(surface_)) * height_;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    ChangeCounter::bump();
}

std::int64_t BitmapData::liveBytes() { return g_liveBytes.load(); }

void BitmapData::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
    ChangeCounter::bump();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Undoes the premultiplication with rounding: at alpha 128 a stored 64 reads as (64 * 255 +
    // 64) / 128 = 128. The cap covers a stored channel larger than its alpha. Low alpha loses
    // detail; at alpha 1 a channel reads as 0 or 255.
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000;
    cairo_surface_flush(surface_);
    unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    reinterpret_cast<std::uint32_t*>(row)[x] = premultiply(argb);
    markDirty();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!surface_) return;
    if (!transparent_) argb |= 0xFF000000;
    cairo_t* cr = cairo_create(surface_);
    // SOURCE replaces the pixels, alpha included, so a transparent colour erases; the default
    // operator would leave them as they were.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    ChangeCounter::bump();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, bool smoothing) {
    if (!surface_) return;
    cairo_t* cr = cairo_create(surface_);
    Renderer::renderObject(cr, source, m, smoothing);
    cairo_destroy(cr);
    ChangeCounter::bump();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint) {
    if (!surface_ || !source.surface_) return;
    Rect src = sourceRect.intersected(source.rect());
    if (src.isEmpty()) return;
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Whatever was cut off the left or top of sourceRect moves the destination by the same amount:
    // a rectangle from x = -3, 10 wide, sent to x = 20 copies 7 columns to x = 23.
    double dx = destPoint.x + (src.x - sourceRect.x), dy = destPoint.y + (src.y - sourceRect.y);
    cairo_set_source_surface(cr, source.surface_, dx - src.x, dy - src.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, dx, dy, src.width, src.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    ChangeCounter::bump();
}

bool BitmapData::hitTestPoint(Point firstPoint, unsigned alphaThreshold, Point p) const {
    // Floor, not truncation: an offset of -0.5 must become -1 and miss, where a cast alone would
    // give column 0.
    int x = int(std::floor(p.x - firstPoint.x)), y = int(std::floor(p.y - firstPoint.y));
    std::uint32_t px = getPixel32(x, y);
    return px != 0 && (px >> 24) >= std::max(1u, alphaThreshold);
}

bool BitmapData::hitTest(Point firstPoint, unsigned firstAlphaThreshold, const BitmapData& other, Point secondPoint,
                         unsigned secondAlphaThreshold) const {
    if (!surface_ || !other.surface_) return false;
    // Both positions are floored so that one x or y names one whole pixel in each bitmap: with the
    // first at 10 and the second at 14.7, x = 14 is column 4 of the first and column 0 of the
    // second.
    Rect a{std::floor(firstPoint.x), std::floor(firstPoint.y), double(width_), double(height_)};
    Rect b{std::floor(secondPoint.x), std::floor(secondPoint.y), double(other.width_), double(other.height_)};
    Rect overlap = a.intersected(b);
    if (overlap.isEmpty()) return false;
    cairo_surface_flush(surface_);
    cairo_surface_flush(other.surface_);
    const unsigned char* da = cairo_image_surface_get_data(surface_);
    const unsigned char* db = cairo_image_surface_get_data(other.surface_);
    int sa = cairo_image_surface_get_stride(surface_), sb = cairo_image_surface_get_stride(other.surface_);
    // A threshold of 0 is raised to 1, or fully transparent pixels would count as a hit.
    unsigned ta = std::max(1u, firstAlphaThreshold), tb = std::max(1u, secondAlphaThreshold);
    for (int y = int(overlap.y); y < int(overlap.bottom()); ++y) {
        auto ra = reinterpret_cast<const std::uint32_t*>(da + (y - int(a.y)) * sa);
        auto rb = reinterpret_cast<const std::uint32_t*>(db + (y - int(b.y)) * sb);
        for (int x = int(overlap.x); x < int(overlap.right()); ++x)
            if ((ra[x - int(a.x)] >> 24) >= ta && (rb[x - int(b.x)] >> 24) >= tb) return true;
    }
    return false;
}

} // namespace platform
