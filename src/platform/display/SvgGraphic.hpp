#pragma once
#include "platform/display/DisplayObject.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SvgDocument;
struct SvgRaster;

// One piece of SVG art, drawn through librsvg into the rectangle (originX, originY, width, height)
// of its own space. Documents are parsed once per distinct source and shared.
//
// The art is rasterised once per scale (the scale of its whole transform to the target) into a
// cached bitmap, which redraws and hit tests then use: moving or turning the art reuses it, only
// a new scale rasterises again. Graphics of the same source and size share their rasters.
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
    // Painted pixels only, as drawn at the scale the art stands at: transparent parts of the art
    // let the pointer through.
    bool hitTestLocal(Point local) const override;

    // Rasterisations of SVG art so far in this process, for tests and benchmarks.
    static std::uint64_t rasterisations();

private:
    // The raster at a scale, made when missing; null when it would be too large to keep.
    std::shared_ptr<SvgRaster> rasterAt(double sx, double sy) const;
    void renderLive(RenderContext& ctx) const;
    bool hitTestLive(Point local) const;

    std::shared_ptr<SvgDocument> doc_;
    double w_ = 0, h_ = 0, ox_ = 0, oy_ = 0;
    // The rasters drawn from lately, newest first: two, so a graphic shown on the stage and also
    // drawn into a bitmap at another scale does not rasterise on every frame.
    mutable std::vector<std::shared_ptr<SvgRaster>> rasters_;
};

} // namespace platform
