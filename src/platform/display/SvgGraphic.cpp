#include "platform/display/SvgGraphic.hpp"

#include "platform/display/BitmapData.hpp"
#include "platform/system/DebugOutput.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

// The art of one size drawn at one scale: pixel (i, j) covers the art's own point
// (i / sx, j / sy) from its top-left corner.
struct SvgRaster {
    SvgRaster(double width, double height, double scaleX, double scaleY, int pixelsW, int pixelsH)
        : w(width), h(height), sx(scaleX), sy(scaleY), bits(pixelsW, pixelsH) {}
    double w, h, sx, sy;
    BitmapData bits;
};

namespace {
std::uint64_t g_rasterisations = 0;

// Scales this close draw the same picture; the rest is rounding in the concatenated transforms.
bool sameScale(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); }

// A larger raster is not kept: such art is drawn straight from its document.
constexpr double MAX_RASTER_PIXELS = 4096.0 * 4096.0;

// The lengths of the images of the unit axes: rotation and translation leave them alone.
void scaleOf(const Matrix& m, double& sx, double& sy) {
    sx = std::hypot(m.a, m.b);
    sy = std::hypot(m.c, m.d);
}

bool usableScale(double sx, double sy) { return sx > 0 && sy > 0 && std::isfinite(sx) && std::isfinite(sy); }

// Within rounding of -1, 0 or 1: the entry is set to that value.
bool snapUnit(double& v) {
    double r = std::round(v);
    if (std::abs(r) > 1 || std::abs(v - r) > 1e-5) return false;
    v = r;
    return true;
}
} // namespace

class SvgDocument {
public:
    explicit SvgDocument(const std::string& source) {
        GError* err = nullptr;
        // No external references: the art is self-contained.
        GInputStream* in = g_memory_input_stream_new_from_data(source.data(), gssize(source.size()), nullptr);
        handle = rsvg_handle_new_from_stream_sync(in, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
        g_object_unref(in);
        if (!handle) {
            debugLine(std::string("SvgGraphic: cannot parse SVG art: ") + (err ? err->message : "unknown error"));
            if (err) g_error_free(err);
            return;
        }
        gdouble w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
            RsvgRectangle ink{}, logical{};
            rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr);
            w = logical.width;
            h = logical.height;
        }
        width = w;
        height = h;
    }
    ~SvgDocument() {
        if (handle) g_object_unref(handle);
    }

    // The shared raster of this art at a size and scale, rasterised when no graphic holds one.
    std::shared_ptr<SvgRaster> raster(double w, double h, double sx, double sy) {
        std::erase_if(rasters_, [](const std::weak_ptr<SvgRaster>& r) { return r.expired(); });
        for (auto& weak : rasters_) {
            auto r = weak.lock();
            if (r->w == w && r->h == h && sameScale(r->sx, sx) && sameScale(r->sy, sy)) return r;
        }
        double pw = std::ceil(w * sx - 1e-6), ph = std::ceil(h * sy - 1e-6);
        if (!(pw * ph <= MAX_RASTER_PIXELS && pw <= 16384 && ph <= 16384)) return nullptr;
        auto r = std::make_shared<SvgRaster>(w, h, sx, sy, int(std::max(1.0, pw)), int(std::max(1.0, ph)));
        if (r->bits.disposed()) return nullptr;
        cairo_t* cr = cairo_create(r->bits.surface());
        cairo_scale(cr, sx, sy);
        RsvgRectangle viewport{0, 0, w, h};
        rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        cairo_destroy(cr);
        cairo_surface_flush(r->bits.surface());
        ++g_rasterisations;
        rasters_.push_back(r);
        return r;
    }

    RsvgHandle* handle = nullptr;
    double width = 0;
    double height = 0;

private:
    std::vector<std::weak_ptr<SvgRaster>> rasters_;
};

namespace {
std::shared_ptr<SvgDocument> documentFor(const std::string& source) {
    static std::map<std::string, std::weak_ptr<SvgDocument>> cache;
    auto& slot = cache[source];
    if (auto d = slot.lock()) return d;
    auto d = std::make_shared<SvgDocument>(source);
    slot = d;
    return d;
}
} // namespace

SvgGraphic::SvgGraphic(const std::string& svgSource, double width, double height, double originX, double originY)
    : doc_(documentFor(svgSource)), ox_(originX), oy_(originY) {
    w_ = width > 0 ? width : doc_->width;
    h_ = height > 0 ? height : doc_->height;
}

std::shared_ptr<SvgGraphic> SvgGraphic::centred(const std::string& svgSource, double width, double height) {
    auto g = std::make_shared<SvgGraphic>(svgSource, width, height);
    g->ox_ = -g->w_ / 2;
    g->oy_ = -g->h_ / 2;
    return g;
}

bool SvgGraphic::valid() const { return doc_->handle != nullptr; }

std::uint64_t SvgGraphic::rasterisations() { return g_rasterisations; }

std::shared_ptr<SvgRaster> SvgGraphic::rasterAt(double sx, double sy) const {
    for (std::size_t i = 0; i < rasters_.size(); ++i) {
        if (!sameScale(rasters_[i]->sx, sx) || !sameScale(rasters_[i]->sy, sy)) continue;
        std::rotate(rasters_.begin(), rasters_.begin() + std::ptrdiff_t(i), rasters_.begin() + std::ptrdiff_t(i) + 1);
        return rasters_.front();
    }
    auto r = doc_->raster(w_, h_, sx, sy);
    if (!r) return nullptr;
    rasters_.insert(rasters_.begin(), r);
    if (rasters_.size() > 2) rasters_.pop_back();
    return r;
}

void SvgGraphic::renderContent(RenderContext& ctx) const {
    if (!doc_->handle || !(w_ > 0 && h_ > 0)) return;
    cairo_matrix_t cm;
    cairo_get_matrix(ctx.cr, &cm);
    const Matrix m{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
    double sx, sy;
    scaleOf(m, sx, sy);
    if (!usableScale(sx, sy)) return;
    auto raster = rasterAt(sx, sy);
    if (!raster) {
        renderLive(ctx);
        return;
    }
    // Raster pixels to the target: what is left of the transform once the scale is taken out.
    Point corner = m.apply({ox_, oy_});
    Matrix place{m.a / raster->sx, m.b / raster->sx, m.c / raster->sy, m.d / raster->sy, corner.x, corner.y};
    // Without rotation or skew the raster lands on whole target pixels, copied one to one (the art
    // moves by under half a pixel); otherwise it is resampled.
    Matrix snapped = place;
    bool aligned = snapUnit(snapped.a) && snapUnit(snapped.b) && snapUnit(snapped.c) && snapUnit(snapped.d);
    if (aligned) {
        snapped.tx = std::round(snapped.tx);
        snapped.ty = std::round(snapped.ty);
        place = snapped;
    }
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_matrix_t pm;
    cairo_matrix_init(&pm, place.a, place.b, place.c, place.d, place.tx, place.ty);
    cairo_set_matrix(cr, &pm);
    cairo_set_source_surface(cr, raster->bits.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), aligned ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    if (ctx.alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, ctx.alpha);
    cairo_restore(cr);
}

void SvgGraphic::renderLive(RenderContext& ctx) const {
    RsvgRectangle viewport{ox_, oy_, w_, h_};
    if (ctx.alpha >= 1.0) {
        rsvg_handle_render_document(doc_->handle, ctx.cr, &viewport, nullptr);
        return;
    }
    cairo_push_group(ctx.cr);
    rsvg_handle_render_document(doc_->handle, ctx.cr, &viewport, nullptr);
    cairo_pop_group_to_source(ctx.cr);
    cairo_paint_with_alpha(ctx.cr, ctx.alpha);
}

bool SvgGraphic::hitTestLocal(Point local) const {
    if (!contentBounds(false).contains(local.x, local.y) || !doc_->handle) return false;
    // The scale the art is drawn at on its stage, so the hit test reads the raster the frame shows.
    double sx, sy;
    scaleOf(concatenatedMatrix(), sx, sy);
    if (!usableScale(sx, sy)) sx = sy = 1;
    auto raster = rasterAt(sx, sy);
    if (!raster) return hitTestLive(local);
    int px = int(std::floor((local.x - ox_) * raster->sx)), py = int(std::floor((local.y - oy_) * raster->sy));
    return (raster->bits.getPixel32(px, py) >> 24) > 0;
}

// Renders the one pixel under the point and looks at its alpha.
bool SvgGraphic::hitTestLive(Point local) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -local.x, -local.y);
    RenderContext ctx{cr, 1.0, true};
    renderLive(ctx);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::uint32_t px = *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    cairo_surface_destroy(s);
    return (px >> 24) > 0;
}

} // namespace platform
