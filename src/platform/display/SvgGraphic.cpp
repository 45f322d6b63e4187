#include "platform/display/SvgGraphic.hpp"

#include "platform/system/DebugOutput.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <map>

namespace platform {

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
    RsvgHandle* handle = nullptr;
    double width = 0;
    double height = 0;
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

void SvgGraphic::renderContent(RenderContext& ctx) const {
    if (!doc_->handle || w_ <= 0 || h_ <= 0) return;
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
    // Render the one pixel under the point and look at its alpha.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -local.x, -local.y);
    RenderContext ctx{cr, 1.0, true};
    renderContent(ctx);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::uint32_t px = *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    cairo_surface_destroy(s);
    return (px >> 24) > 0;
}

} // namespace platform
