/*
 * Renders small scenes into a headless frame and reads single pixels back to check transforms,
 * alpha, filters, vector art and clip playback, along with when a frame is redrawn and what the
 * pointer hits. The tests build display objects, add them to the stage and call step to tick and
 * draw; a pixel has to be sampled after the step that draws it. The last test writes a picture and
 * compares no pixels.
 */
#include "platform/display/Bitmap.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/SvgGraphic.hpp"
#include "support/Headless.hpp"
#include "support/Shapes.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

using testsupport::filledRect;

namespace {
// Shift 16 gives red, 8 green and 0 blue: 0xFF8040 with shift 8 gives 0x80.
unsigned channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }
} // namespace

class Rendering : public testsupport::HeadlessTest {
protected:
    Rendering() : HeadlessTest(200, 200) {}
};

TEST_F(Rendering, AlphaScaleRotationAndVisibility) {
    stage().color = 0x000000;
    auto red = filledRect(20, 20, 0xFF0000);
    red->setPosition(10, 10);
    red->setScale(2);
    stage().addChild(red);

    auto faded = filledRect(20, 20, 0x00FF00);
    faded->setPosition(100, 10);
    faded->setAlpha(0.5);
    stage().addChild(faded);

    auto turned = filledRect(20, 20, 0x0000FF);
    turned->setPosition(150, 100);
    turned->setRotation(90); // now covers x 130..150
    stage().addChild(turned);

    auto hidden = filledRect(20, 20, 0xFFFFFF);
    hidden->setPosition(10, 150);
    hidden->setVisible(false);
    stage().addChild(hidden);

    driver.step();
    // Scaled by 2 from (10, 10), the red square reaches 50, so 45 is inside and 55 outside;
    // unscaled it would end at 30.
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 45, 45), 16), 255u);
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 55, 55), 16), 0u);
    // Half of 255 over black is 127.5, hence the tolerance.
    EXPECT_NEAR(channel(testsupport::framePixel(*rt, 110, 20), 8), 128, 2);
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 140, 110), 0), 255u);
    // Without the rotation the square would cover x 150 to 170 and this point would be blue.
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 155, 110), 0), 0u);
    EXPECT_EQ(testsupport::framePixel(*rt, 20, 160) & 0xFFFFFF, 0u);
}

TEST_F(Rendering, TranslucentContainerFadesAsOnePicture) {
    auto group = std::make_shared<Sprite>();
    auto a = filledRect(40, 40, 0xFF0000);
    auto b = filledRect(40, 40, 0xFF0000);
    b->setX(20);
    group->addChild(a);
    group->addChild(b);
    // The squares cover x 0 to 40 and 20 to 60. Faded one by one, the shared part would let a
    // quarter of the background through instead of half, and x 30 would differ from x 10.
    group->setAlpha(0.5);
    stage().addChild(group);
    driver.step();
    // Where the two overlap, the result is the same as where only one lies.
    EXPECT_EQ(testsupport::framePixel(*rt, 30, 20), testsupport::framePixel(*rt, 10, 20));
}

TEST_F(Rendering, RedrawsOnlyWhenSomethingChanged) {
    auto s = filledRect(10, 10, 0xFFFFFF);
    stage().addChild(s);
    driver.step();
    // Taken after the first draw, so the ten idle ticks must add nothing and the move exactly one.
    auto renders = rt->renderCount();
    driver.step(10);
    EXPECT_EQ(rt->renderCount(), renders) << "an idle stage is not redrawn";
    s->setX(5);
    driver.step();
    EXPECT_EQ(rt->renderCount(), renders + 1);
    EXPECT_TRUE(rt->renderedLastTick());
}

TEST_F(Rendering, GlowLightsTheSurroundings) {
    auto s = filledRect(40, 40, 0x000000);
    s->setPosition(80, 80);
    stage().addChild(s);
    driver.step();
    EXPECT_EQ(testsupport::framePixel(*rt, 75, 100) & 0xFFFFFF, 0u);
    s->setFilters({GlowFilter{0xFFFF00, 1.0, 12, 12, 2, false, false}});
    driver.step();
    // This is 3 units left of the square's edge at 80. Yellow has no blue, so red and green rise
    // while blue stays 0; the 40 is a floor, not an exact falloff.
    std::uint32_t near = testsupport::framePixel(*rt, 77, 100);
    EXPECT_GT(channel(near, 16), 40u);
    EXPECT_GT(channel(near, 8), 40u);
    EXPECT_EQ(channel(near, 0), 0u);
    EXPECT_EQ(testsupport::framePixel(*rt, 100, 100) & 0xFFFFFF, 0u) << "the object stays on top";
    EXPECT_EQ(testsupport::framePixel(*rt, 20, 20) & 0xFFFFFF, 0u);
}

TEST_F(Rendering, SvgArtDrawsAndHitsOnlyItsPaintedPixels) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
        <circle cx="20" cy="20" r="15" fill="#00ff00"/></svg>)";
    auto art = SvgGraphic::centred(svg);
    ASSERT_TRUE(art->valid());
    EXPECT_DOUBLE_EQ(art->artWidth(), 40);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(art);
    holder->setPosition(100, 100);
    stage().addChild(holder);
    driver.step();
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 100, 100), 8), 255u);
    // 18 off the centre on both axes is about 25 away, beyond the circle's radius of 15 but still
    // within the 40 by 40 art.
    EXPECT_EQ(testsupport::framePixel(*rt, 82, 82) & 0xFFFFFF, 0u);
    EXPECT_EQ(stage().pointerTargetAt(100, 100), holder);
    EXPECT_EQ(stage().pointerTargetAt(82, 82).get(), &stage()) << "a transparent corner lets the pointer through";

    testsupport::CapturedDebug debug;
    SvgGraphic broken("<svg");
    EXPECT_FALSE(broken.valid());
    EXPECT_TRUE(debug.contains("SVG"));
}

TEST_F(Rendering, PlayingClipsAdvanceOnStage) {
    auto clip = std::make_shared<Clip>();
    clip->placeChild(filledRect(50, 50, 0xFF0000), 1, 1);
    clip->placeChild(filledRect(50, 50, 0x0000FF), 2, 2);
    stage().addChild(clip);
    driver.step();
    // The first step already lands on frame 2 and draws it; the next one wraps back to 1.
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 10, 10), 0), 255u);
    driver.step();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(channel(testsupport::framePixel(*rt, 10, 10), 16), 255u);
}

// A picture of what the renderer can draw, left in the screens directory for people to look at.
TEST_F(Rendering, ShowcaseScreenshot) {
    // A driver is built on one runtime, so the larger one that replaces the fixture's gets its own
    // driver, d.
    rt = std::make_unique<Runtime>(320, 240, true);
    HeadlessDriver d(*rt);
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginLinearGradientFill({{0, 0x2A1E6B, 1}, {1, 0x07041A, 1}}, 0, 0, 0, 240);
    backdrop->graphics().drawRect(0, 0, 320, 240);
    rt->stage().addChild(backdrop);

    auto pill = std::make_shared<Shape>();
    pill->graphics().lineStyle(3, 0xFFFFFF, 0.8);
    pill->graphics().beginLinearGradientFill({{0, 0xFFD34D, 1}, {1, 0xE08A00, 1}}, 0, 0, 0, 44);
    pill->graphics().drawRoundRect(0, 0, 160, 44, 44);
    pill->setPosition(80, 30);
    pill->setFilters({GlowFilter{0xFFE38A, 0.8, 10, 10, 1.5, false, false}});
    rt->stage().addChild(pill);

    auto cube = std::make_shared<Shape>();
    cube->graphics().beginRadialGradientFill({{0, 0xA8C8FF, 1}, {1, 0x1846B0, 1}}, 18, 14, 40);
    cube->graphics().drawRoundRect(0, 0, 48, 48, 14);
    auto cubeBits = BitmapData::create(48, 48);
    // Drawn once into a bitmap that the five copies share; cube itself never joins the stage.
    cubeBits->draw(*cube);
    for (int i = 0; i < 5; ++i) {
        auto b = std::make_shared<Bitmap>(cubeBits);
        b->setPosition(30 + i * 54, 110);
        b->setAlpha(1.0 - i * 0.15);
        rt->stage().addChild(b);
    }
    auto star = std::make_shared<Shape>();
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) {
        // Even points lie 28 out and odd ones 12, 36 degrees apart, starting at -90 degrees so
        // that the first, (0, -28), points up.
        double r = i % 2 ? 12 : 28, a = i * 3.14159265 / 5 - 3.14159265 / 2;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star->graphics().beginFill(0xFFD700);
    star->graphics().drawPolygon(pts);
    star->setPosition(160, 200);
    star->setRotation(10);
    rt->stage().addChild(star);
    d.step();
    ASSERT_TRUE(d.shot(testsupport::screensDir() + "/platform_showcase.png"));
}
