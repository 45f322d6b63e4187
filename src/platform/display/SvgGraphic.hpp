#pragma once
#include "platform/display/DisplayObject.hpp"

#include <memory>
#include <string>

namespace platform {

class SvgDocument;

// One piece of SVG art, drawn through librsvg into the rectangle (originX, originY, width, height)
// of its own space. Documents are parsed once per distinct source and shared.
class SvgGraphic : public DisplayObject {
public:
    // `width`/`height` of 0 take the document's own size.
    explicit SvgGraphic(const std::string& svgSource, double width = 0, double height = 0, double originX = 0,
                        double originY = 0);
    // Centred on (0, 0).
    static std::shared_ptr<SvgGraphic> centred(const std::string& svgSource, double width = 0, double height = 0);

    bool valid() const;
    double artWidth() const { return w_; }
    double artHeight() const { return h_; }

    void renderContent(RenderContext& ctx) const override;
    Rect contentBounds(bool) const override { return {ox_, oy_, w_, h_}; }
    // Painted pixels only: transparent parts of the art let the pointer through.
    bool hitTestLocal(Point local) const override;

private:
    std::shared_ptr<SvgDocument> doc_;
    double w_ = 0, h_ = 0, ox_ = 0, oy_ = 0;
};

} // namespace platform
