/*
 * Compares SVG art drawn through the raster cache with the same art rendered directly by librsvg,
 * and counts how often a new raster is made. Some tests draw into bitmaps and check pixels, the
 * others put art on a headless stage and also check which object the pointer hits. The
 * rasterisation counter is static, so it is read before an action and compared afterwards. A
 * raster depends on the size of the scale, not on position, rotation, mirroring or alpha, and art
 * too large to keep is drawn without raising the counter.
 */
#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SvgGraphic.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

using namespace platform;

namespace {
// A small panel with a gradient, a rim and a soft shadow, the kind of art that is dear to draw.
const std::string kPanel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100">
  <defs>
    <linearGradient id="f" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2E3382"/><stop offset="1" stop-color="#F5C542"/>
    </linearGradient>
    <filter id="s" x="-20%" y="-20%" width="140%" height="150%">
      <feGaussianBlur in="SourceAlpha" stdDeviation="5"/><feOffset dy="4" result="b"/>
      <feFlood flood-color="#000000" flood-opacity="0.7"/><feComposite in2="b" operator="in"/>
      <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <rect x="12" y="10" width="96" height="74" rx="14" fill="url(#f)" stroke="#FFFFFF" stroke-width="3"
        filter="url(#s)"/>
</svg>)svg";

// The same without the shadow: librsvg refuses filters under a mirroring or a quarter turn.
const std::string kPlainPanel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="100">
  <defs>
    <linearGradient id="f" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2E3382"/><stop offset="1" stop-color="#F5C542"/>
    </linearGradient>
  </defs>
  <rect x="12" y="10" width="96" height="74" rx="14" fill="url(#f)" stroke="#FFFFFF" stroke-width="3"/>
</svg>)svg";

// A ring: painted between radius 12 and 18, transparent in the middle and the corners.
const std::string kRing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <circle cx="20" cy="20" r="15" fill="none" stroke="#00ff00" stroke-width="6"/></svg>)";

// Fills the matrix in the order a, b, c, d, tx, ty, so 90 degrees sends (x, y) to (-y, x), which
// is clockwise on a screen whose y runs down.
Matrix rotation(double degrees) {
    double r = degrees * std::numbers::pi / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// The art drawn straight from its document through `m`, as it was before any caching.
BitmapDataPtr liveRendering(const std::string& svg, const Matrix& m, int w, int h, Rect viewport) {
    auto bits = BitmapData::create(w, h);
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
    // Cairo paints right into the bitmap's own surface, so the result can be read with getPixel32
    // and no copy is needed.
    cairo_t* cr = cairo_create(bits->surface());
    cairo_matrix_t cm;
    // Cairo takes xx, yx, xy, yy and then the offsets, which is the same order as a, b, c, d, tx,
    // ty.
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    // The viewport is in the coordinates before the matrix, so passing the document's own size
    // draws it unscaled and leaves all scaling to `m`.
    RsvgRectangle vp{viewport.x, viewport.y, viewport.width, viewport.height};
    rsvg_handle_render_document(handle, cr, &vp, nullptr);
    cairo_destroy(cr);
    g_object_unref(handle);
    return bits;
}

// `max` is the worst single channel and `mean` the average over the four channels of every pixel.
// A few bad edge pixels raise the first, and a slight shift of the whole picture shows in the
// second.
struct Difference {
    int max = 0;
    double mean = 0;
};

// The size of `a` sets the area walked, so both bitmaps should have the same size: pixels that
// only `b` has would go unnoticed.
Difference compare(const BitmapData& a, const BitmapData& b) {
    Difference d;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                // Colour only counts as far as the pixel is visible.
                int alpha = int(std::max(p >> 24, q >> 24));
                int ca = int((p >> shift) & 0xFF), cb = int((q >> shift) & 0xFF);
                // Alpha differences count in full, while colour is weighted by the larger alpha. A
                // colour gap of 100 at alpha 51 counts as 100 * 51 / 255 = 20, and under full
                // transparency as 0.
                int diff = shift == 24 ? std::abs(ca - cb) : std::abs(ca - cb) * alpha / 255;
                d.max = std::max(d.max, diff);
                sum += diff;
            }
        }
    d.mean = double(sum) / (4.0 * a.width() * a.height());
    return d;
}
} // namespace

// librsvg draws nothing at all for filtered art under these transforms; the raster still shows it.
TEST(SvgRasterCache, ShadowedArtShowsMirroredAndTurnedAQuarter) {
    SvgGraphic art(kPanel);
    auto plain = BitmapData::create(120, 100);
    plain->draw(art);
    auto mirrored = BitmapData::create(120, 100);
    // Mirroring sends x 0 to 120 onto -120 to 0, and the translation brings it back into the
    // bitmap. Pixel x then lands on 119 - x.
    mirrored->draw(art, Matrix::scaling(-1, 1).concat(Matrix::translation(120, 0)));
    auto turned = BitmapData::create(100, 120);
    // The turn sends (x, y) to (-y, x), and the shift by 100 makes that pixel (99 - y, x). The
    // art's height becomes the bitmap's width, hence 100x120.
    turned->draw(art, rotation(90).concat(Matrix::translation(100, 0)));
    int mismatches = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            // Each comparison adds 0 or 1, so up to 24000 differing pixels end in one failure and
            // not in thousands.
            mismatches += mirrored->getPixel32(119 - x, y) != plain->getPixel32(x, y);
            mismatches += turned->getPixel32(99 - y, x) != plain->getPixel32(x, y);
        }
    EXPECT_EQ(mismatches, 0);
    // Three blank bitmaps would also match, so one pixel inside the panel must be painted.
    EXPECT_NE(plain->getPixel32(60, 45), 0u);
}

class SvgGraphicTest : public testsupport::HeadlessTest {
protected:
    SvgGraphicTest() : HeadlessTest(300, 300) {}
};

TEST(SvgRasterCache, PixelsMatchTheArtDrawnStraightFromItsDocument) {
    struct Case {
        const char* name;
        // This is a reference, so a case must name a string that outlives the table, as the
        // constants above do.
        const std::string& svg;
        Matrix m;
        int maxDiff;      // worst channel
        double meanDiff;  // over the whole picture
    };
    const Case cases[] = {
        {"one to one", kPanel, Matrix::translation(40, 50), 1, 0.01},
        {"enlarged", kPanel, Matrix::scaling(1.5, 1.5).concat(Matrix::translation(30, 20)), 1, 0.01},
        {"reduced", kPanel, Matrix::scaling(0.5, 0.5).concat(Matrix::translation(31, 17)), 1, 0.01},
        {"stretched", kPanel, Matrix::scaling(2, 0.75).concat(Matrix::translation(20, 60)), 1, 0.01},
        // Cairo's edge coverage is not quite symmetric: a few edge pixels differ a little.
        {"mirrored", kPlainPanel, Matrix::scaling(-1, 1).concat(Matrix::translation(200, 40)), 24, 0.05},
        {"quarter turn", kPlainPanel,
         Matrix::scaling(1.25, 1.25).concat(rotation(90)).concat(Matrix::translation(200, 30)), 24, 0.05},
        // Resampled: only the edges soften, by a fraction of a pixel.
        {"turned", kPanel, rotation(30).concat(Matrix::translation(100, 20)), 128, 1.5},
        {"turned, plain", kPlainPanel, rotation(30).concat(Matrix::translation(100, 20)), 128, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SvgGraphic art(c.svg);
        // 260x240 holds each case whole. The stretched one fits exactly, reaching x = 20 + 120 * 2
        // = 260.
        auto cached = BitmapData::create(260, 240);
        cached->draw(art, c.m);
        auto live = liveRendering(c.svg, c.m, 260, 240, {0, 0, 120, 100});
        Difference d = compare(*cached, *live);
        EXPECT_LE(d.max, c.maxDiff);
        EXPECT_LE(d.mean, c.meanDiff);
        // The point (60, 45) lies inside the panel, and the matrix carries it to where it should
        // appear. Without this check, two empty pictures would pass the comparison.
        EXPECT_NE(cached->getPixel32(int(c.m.apply({60, 45}).x), int(c.m.apply({60, 45}).y)), 0u) << "drawn at all";
    }
}

TEST_F(SvgGraphicTest, OneRasterServesRedrawsHitTestsAndMovesUntilTheScaleChanges) {
    stage().color = 0x000000;
    auto holder = std::make_shared<Sprite>();
    holder->addChild(SvgGraphic::centred(kRing));
    holder->setPosition(100, 100);
    stage().addChild(holder);
    // This square moves along the top edge, away from the ring, so the frame changes while the
    // ring does not.
    auto other = std::make_shared<Shape>();
    other->graphics().beginFill(0xFFFFFF);
    other->graphics().drawRect(0, 0, 5, 5);
    stage().addChild(other);

    auto before = SvgGraphic::rasterisations();
    driver.step();
    EXPECT_EQ(SvgGraphic::rasterisations(), before + 1);
    before = SvgGraphic::rasterisations();

    for (int i = 0; i < 5; ++i) {
        other->setX(i * 7);
        driver.step();
        // The ring is centred on (100, 100) and painted from radius 12 to 18, so 15 to the right
        // hits it. Its centre is a hole and falls through to the stage.
        EXPECT_EQ(stage().pointerTargetAt(100 + 15, 100), holder);
        EXPECT_EQ(stage().pointerTargetAt(100, 100).get(), &stage());
    }
    holder->addChild(SvgGraphic::centred(kRing)); // the same art at the same size: the raster is shared
    driver.step();
    EXPECT_EQ(SvgGraphic::rasterisations(), before) << "redraws, hit tests and a second copy reuse the raster";

    struct Step {
        const char* name;
        std::function<void()> change;
        bool rasterises;
    };
    // The steps build on each other. The first four keep the scale at 1 by 1 in size, so the first
    // raster serves. setScale(2) and then scaleY 3 need one new raster each, and returning to 2 by
    // 2 finds the earlier one still kept.
    const Step steps[] = {
        {"moved by a fraction", [&] { holder->setPosition(120.4, 90.6); }, false},
        {"turned", [&] { holder->setRotation(33); }, false},
        {"mirrored", [&] { holder->setScaleX(-1); }, false},
        {"faded", [&] { holder->setAlpha(0.5); }, false},
        {"enlarged", [&] { holder->setScale(2); }, true},
        {"stretched", [&] { holder->setScaleY(3); }, true},
        {"back to the last scale", [&] { holder->setScaleY(2); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        before = SvgGraphic::rasterisations();
        s.change();
        driver.step();
        // Both points are worked out again after the change, since most steps move them on the
        // screen.
        Point onRing = holder->localToGlobal({15, 0}), hole = holder->localToGlobal({0, 0});
        EXPECT_EQ(stage().pointerTargetAt(onRing.x, onRing.y), holder);
        EXPECT_EQ(stage().pointerTargetAt(hole.x, hole.y).get(), &stage());
        EXPECT_EQ(SvgGraphic::rasterisations(), before + (s.rasterises ? 1 : 0));
    }
    Point onRing = holder->localToGlobal({15, 0});
    // The alpha of 0.5 is still set from the "faded" step, so full green over the black stage
    // comes out near 128. The shift by 8 picks the green channel.
    EXPECT_NEAR((testsupport::framePixel(*rt, int(onRing.x), int(onRing.y)) >> 8) & 0xFF, 128, 3)
        << "a faded graphic draws at its alpha";
}

TEST_F(SvgGraphicTest, HitTestsFollowThePaintedPixelsAtEveryTransform) {
    struct Case {
        const char* name;
        double scale, rotation;
    };
    const Case cases[] = {{"plain", 1, 0}, {"enlarged", 3, 0}, {"reduced", 0.5, 0}, {"turned", 2, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = std::make_shared<Sprite>();
        holder->addChild(SvgGraphic::centred(kRing));
        holder->setPosition(150, 150);
        holder->setScale(c.scale);
        holder->setRotation(c.rotation);
        stage().addChild(holder);
        // The points are in the ring's own coordinates. (-10.6, 10.6) is about 15 from the centre
        // and hits, (5, 4) is about 6.4 and falls in the hole, and the corners at about 27 lie
        // outside the ring but inside the 40x40 art.
        const struct {
            Point local;
            bool hits;
        } probes[] = {{{15, 0}, true}, {{0, -15}, true}, {{-10.6, 10.6}, true}, {{0, 0}, false}, {{5, 4}, false},
                      {{19, 19}, false}, {{-19, 19}, false}};
        for (auto& p : probes) {
            Point g = holder->localToGlobal(p.local);
            EXPECT_EQ(stage().pointerTargetAt(g.x, g.y) == holder, p.hits) << p.local.x << "," << p.local.y;
        }
        driver.step(); // hit tests before and after the first drawing agree
        for (auto& p : probes) {
            Point g = holder->localToGlobal(p.local);
            EXPECT_EQ(stage().pointerTargetAt(g.x, g.y) == holder, p.hits) << p.local.x << "," << p.local.y;
        }
        // The next holder stands on the same spot, so this one must go or it could answer that
        // case's probes.
        stage().removeChild(holder);
    }
}

TEST_F(SvgGraphicTest, BitmapDrawsShareTheCacheAndHugeScalesDrawStraight) {
    auto art = SvgGraphic::centred(kRing);
    stage().addChild(art);
    driver.step();
    auto before = SvgGraphic::rasterisations();
    auto same = BitmapData::create(40, 40);
    same->draw(*art, Matrix::translation(20, 20));
    EXPECT_EQ(SvgGraphic::rasterisations(), before) << "drawn at the stage's scale: the stage's raster";
    // The art's centre is drawn at (20, 20), so x 35 is at radius 15, in the middle of the stroke.
    EXPECT_EQ(same->getPixel32(35, 20), 0xFF00FF00u);
    auto doubled = BitmapData::create(80, 80);
    // The second draw repeats the first, so the two together may add only one raster at twice the
    // size.
    doubled->draw(*art, Matrix::scaling(2, 2).concat(Matrix::translation(40, 40)));
    doubled->draw(*art, Matrix::scaling(2, 2).concat(Matrix::translation(40, 40)));
    EXPECT_EQ(SvgGraphic::rasterisations(), before + 1);
    EXPECT_EQ(doubled->getPixel32(70, 40), 0xFF00FF00u);
    EXPECT_EQ(doubled->getPixel32(40, 40), 0u);

    // 8000 pixels across: too large to keep, so drawn and hit-tested from the document each time.
    before = SvgGraphic::rasterisations();
    auto holder = std::make_shared<Sprite>();
    auto big = SvgGraphic::centred(kRing);
    holder->addChild(big);
    holder->setScale(200);
    // The centre lies at y -2150 and the hole has a radius of 2400, so its lower edge crosses y
    // 250. Then y 280 is at 2430, inside the green band, and y 20 is at 2170, inside the hole.
    holder->setPosition(150, 250 - 12 * 200); // the inner edge of the ring across the screen at y 250
    stage().addChild(holder);
    driver.step();
    EXPECT_EQ((testsupport::framePixel(*rt, 150, 280) >> 8) & 0xFF, 255u);
    EXPECT_EQ(testsupport::framePixel(*rt, 150, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(stage().pointerTargetAt(150, 280), holder);
    EXPECT_EQ(stage().pointerTargetAt(150, 20).get(), &stage());
    EXPECT_EQ(SvgGraphic::rasterisations(), before);
}
