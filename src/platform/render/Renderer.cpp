/*
 * Paints a tree of display objects onto cairo surfaces. Drawing goes down recursively: a node is
 * checked and its alpha worked out, then its content and children are drawn straight onto the
 * target or, when it has filters, into an offscreen layer first. Each node sets its whole
 * object-to-device matrix anew, so nothing relies on the matrix a sibling left behind.
 */
#include "platform/render/Renderer.hpp"

#include "platform/display/DisplayContainer.hpp"
#include "platform/display/Stage.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Cairo puts a context into an error state when it is given a matrix without an inverse, and later
// drawing on it is lost. An object scaled to zero width has determinant 0; the finite test also
// catches NaN, which passes != 0.
bool invertible(const Matrix& m) {
    double det = m.determinant();
    return det != 0 && std::isfinite(det);
}

// Three box blurs approximate a gaussian; radius in pixels along one axis.
void boxBlur(std::vector<float>& a, int w, int h, int rx, int ry) {
    std::vector<float> tmp(a.size());
    auto pass = [&](int r, bool horizontal) {
        if (r <= 0) return;
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        float inv = 1.0f / float(2 * r + 1);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& { return horizontal ? a[l * w + i] : a[i * w + l]; };
            auto out = [&](int i) -> float& { return horizontal ? tmp[l * w + i] : tmp[i * w + l]; };
            float sum = 0;
            // The sum covers a window of 2r + 1 values, and those beyond the ends count as 0. With
            // r = 2, going from i to i + 1 adds value i + 3 and drops i - 2, so the cost per value
            // does not grow with the radius.
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0;
            for (int i = 0; i < n; ++i) {
                out(i) = sum * inv;
                int add = i + r + 1, sub = i - r;
                if (add < n) sum += at(add);
                if (sub >= 0) sum -= at(sub);
            }
        }
        a.swap(tmp);
    };
    for (int k = 0; k < 3; ++k) {
        pass(rx, true);
        pass(ry, false);
    }
}
} // namespace

// Starts at renderInside(), so the object's own visibility, alpha and filters do not count, while
// its children's do. m must have an inverse, as renderNode() tests that only for the children.
void Renderer::renderObject(cairo_t* cr, const DisplayObject& obj, const Matrix& m, bool smoothing) {
    cairo_save(cr);
    renderInside(cr, obj, m, 1.0, smoothing);
    cairo_restore(cr);
}

void Renderer::renderStage(cairo_surface_t* target, const Stage& stage) {
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, ((stage.color >> 16) & 0xFF) / 255.0, ((stage.color >> 8) & 0xFF) / 255.0,
                         (stage.color & 0xFF) / 255.0);
    cairo_paint(cr);
    for (auto& child : stage.children()) renderNode(cr, *child, child->matrix(), 1.0, false);
    cairo_destroy(cr);
}

void Renderer::renderNode(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha,
                          bool smoothing) {
    if (!obj.visible()) return;
    double a = alpha * obj.alpha();
    if (a <= 0 || !invertible(toDevice)) return;
    if (!obj.filters().empty()) {
        renderWithGlow(cr, obj, toDevice, a, smoothing);
        return;
    }
    renderInside(cr, obj, toDevice, a, smoothing);
}

// Draws the object's content and children, ignoring its own filters.
void Renderer::renderInside(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double a,
                            bool smoothing) {
    auto container = obj.asContainer();
    // A translucent container fades as one picture, so overlapping children do not show through each other.
    bool group = container && a < 1.0 && container->numChildren() > 0;
    if (group) cairo_push_group(cr);
    // With alpha 0.5 on the container and on a child, the child goes into the group at 0.5 and the
    // group is painted at 0.5, which gives 0.25. Passing a down as well would fade it twice.
    double inner = group ? 1.0 : a;
    setMatrix(cr, toDevice);
    RenderContext ctx{cr, inner, smoothing};
    obj.renderContent(ctx);
    if (container)
        for (auto& child : container->children())
            renderNode(cr, *child, child->matrix().concat(toDevice), inner, smoothing);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_paint_with_alpha(cr, a);
    }
}

void Renderer::renderWithGlow(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double a,
                              bool smoothing) {
    double maxBlur = 0;
    for (auto& f : obj.filters()) maxBlur = std::max({maxBlur, f.blurX, f.blurY});
    Rect dev = toDevice.applyToRect(obj.localBounds(true));
    if (dev.isEmpty()) return;
    // Only the part of the object that can reach the target needs the offscreen pass.
    double cx1, cy1, cx2, cy2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    cairo_restore(cr);
    // The three box passes spread the glow by 3 * int(blur / 2) pixels, which the pad exceeds: a
    // blur of 10 spreads 15 and gets 22.
    double pad = std::ceil(maxBlur * 2 + 2);
    // The target's area is widened by the pad too, since a part just outside it can still glow
    // into it.
    Rect area = Rect{dev.x - pad, dev.y - pad, dev.width + 2 * pad, dev.height + 2 * pad}.intersected(
        {cx1 - pad, cy1 - pad, cx2 - cx1 + 2 * pad, cy2 - cy1 + 2 * pad});
    int w = int(std::ceil(area.width)), h = int(std::ceil(area.height));
    // The product is taken as a double because it could overflow an int. Beyond 16777216 pixels
    // the object is drawn without its glow.
    if (w <= 0 || h <= 0 || double(w) * h > 4096.0 * 4096.0) {
        renderInside(cr, obj, toDevice, a, smoothing);
        return;
    }
    double ox = std::floor(area.x), oy = std::floor(area.y);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    // renderNode() would see the filters again and come back here without end. Alpha is 1 because
    // a is applied when the layer and the glows are painted.
    renderInside(lc, obj, toDevice.concat(Matrix::translation(-ox, -oy)), 1.0, smoothing);
    cairo_destroy(lc);
    cairo_surface_flush(layer);

    const unsigned char* src = cairo_image_surface_get_data(layer);
    int stride = cairo_image_surface_get_stride(layer);
    auto ownAlpha = [&](int x, int y) {
        return float(reinterpret_cast<const std::uint32_t*>(src + y * stride)[x] >> 24) / 255.0f;
    };
    auto paintGlow = [&](const GlowFilter& f) {
        std::vector<float> alpha(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) alpha[std::size_t(y) * w + x] = f.inner ? 1.0f - ownAlpha(x, y) : ownAlpha(x, y);
        boxBlur(alpha, w, h, int(f.blurX / 2), int(f.blurY / 2));
        cairo_surface_t* glow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(glow);
        unsigned char* gd = cairo_image_surface_get_data(glow);
        int gs = cairo_image_surface_get_stride(glow);
        double r = ((f.color >> 16) & 0xFF) / 255.0, g = ((f.color >> 8) & 0xFF) / 255.0, b = (f.color & 0xFF) / 255.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double v = alpha[std::size_t(y) * w + x];
                // An outer glow lies outside the shape, an inner one inside it.
                v = f.inner ? v * ownAlpha(x, y) : v * (1.0 - ownAlpha(x, y));
                // Strength is clamped before alpha applies: 0.4 at strength 3 gives 1, and alpha
                // 0.5 then makes it 0.5. ARGB32 holds premultiplied colours, so each channel is
                // multiplied by ga as well.
                double ga = std::clamp(v * f.strength, 0.0, 1.0) * f.alpha;
                auto c = [&](double ch) { return std::uint32_t(std::lround(ch * ga * 255)); };
                reinterpret_cast<std::uint32_t*>(gd + y * gs)[x] =
                    (std::uint32_t(std::lround(ga * 255)) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
            }
        cairo_surface_mark_dirty(glow);
        cairo_set_source_surface(cr, glow, ox, oy);
        cairo_paint_with_alpha(cr, a);
        cairo_surface_destroy(glow);
    };
    // One filter with knockout is enough to hide the object itself; the glows of all its filters
    // are still painted.
    bool knockout = std::any_of(obj.filters().begin(), obj.filters().end(), [](auto& f) { return f.knockout; });
    cairo_save(cr);
    cairo_identity_matrix(cr);
    for (auto& f : obj.filters())
        if (!f.inner) paintGlow(f);
    if (!knockout) {
        cairo_set_source_surface(cr, layer, ox, oy);
        cairo_paint_with_alpha(cr, a);
    }
    for (auto& f : obj.filters())
        if (f.inner) paintGlow(f);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

} // namespace platform
