/*
 * Paints a shared BitmapData at the object's own origin through cairo and reports the data's size
 * as its content bounds.
 */
#include "platform/display/Bitmap.hpp"

#include <cairo.h>

namespace platform {

void Bitmap::renderContent(RenderContext& ctx) const {
    if (!data_ || data_->disposed()) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_set_source_surface(cr, data_->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             (smoothing_ || ctx.smoothing) ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    cairo_clip(cr);
    // The paint covers the whole clip, so the rectangle set above is what limits it.
    cairo_paint_with_alpha(cr, ctx.alpha);
    cairo_restore(cr);
}

Rect Bitmap::contentBounds(bool) const {
    if (!data_) return {};
    return data_->rect();
}

} // namespace platform
