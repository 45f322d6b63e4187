#pragma once
#include "platform/display/DisplayObject.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Stage;

// The one renderer, for the window and for BitmapData::draw.
class Renderer {
public:
    // Draws `obj` and everything below it; `m` maps the object's own space to the context's
    // space (the object's own transform is not applied, as in BitmapData::draw).
    static void renderObject(cairo_t* cr, const DisplayObject& obj, const Matrix& m, bool smoothing);
    // Paints the stage colour, then the whole tree, into an image surface of the stage's size.
    static void renderStage(cairo_surface_t* target, const Stage& stage);

private:
    static void renderNode(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha,
                           bool smoothing);
    static void renderWithGlow(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha,
                               bool smoothing);
    static void renderInside(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha,
                             bool smoothing);
};

} // namespace platform
