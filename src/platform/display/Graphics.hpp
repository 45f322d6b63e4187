#pragma once
#include "platform/display/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

enum class GradientType { Linear, Radial };

struct GradientStop {
    double ratio;        // 0..1
    std::uint32_t color; // RGB
    double alpha;
};

// A vector drawing as a list of commands. Each fill or line style starts a new path;
// the path is filled, then stroked, when the next style begins or the drawing ends.
class Graphics {
public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    // A linear gradient runs from (x0, y0) to (x1, y1); a radial one from the centre (x0, y0) out to radius r.
    void beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1);
    void beginRadialGradientFill(std::vector<GradientStop> stops, double cx, double cy, double r,
                                 double fx = NAN, double fy = NAN);
    void endFill();
    // A thickness of NaN (or a call with no argument) turns lines off.
    void lineStyle(double thickness = NAN, std::uint32_t rgb = 0, double alpha = 1.0);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = NAN);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);
    void drawPolygon(const std::vector<Point>& points);

    bool empty() const { return paths_.empty(); }
    void render(cairo_t* cr, double alpha) const;
    Rect bounds(bool withStrokes) const;
    bool hitTest(Point p) const; // inside a filled area

private:
    enum class Op { Move, Line, Curve, Cubic, Close };
    struct Seg { Op op; double v[6]; };
    struct Fill {
        enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
        std::uint32_t rgb = 0;
        double alpha = 1;
        std::vector<GradientStop> stops;
        double g[6] = {0, 0, 0, 0, 0, 0};
    };
    struct Line { double thickness = NAN; std::uint32_t rgb = 0; double alpha = 1; };
    struct Path { Fill fill; Line line; std::vector<Seg> segs; };

    Path& current();
    void startPath();
    void replay(cairo_t* cr, const Path& p) const;
    void setFillSource(cairo_t* cr, const Fill& f, double alpha) const;
    void touched();

    std::vector<Path> paths_;
    Fill fill_;
    Line line_;
    mutable std::optional<Rect> cachedBounds_[2];
};

} // namespace platform
