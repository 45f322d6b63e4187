#include "platform/app/WindowFit.hpp"
#include "support/TestImages.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

using namespace platform;

// The window's size at start follows the display: the largest 9:16 size in 90 % of the usable area,
// never outside 270x480 to 720x1280.
TEST(WindowFit, FittedSizeForDisplays) {
    struct Case { int w, h; PixelSize want; };
    Case cases[] = {
        {1366, 768, {387, 688}},   {1920, 1080, {540, 960}}, {1280, 1024, {513, 912}},
        {2560, 1440, {720, 1280}}, {800, 600, {297, 528}},
        // A tall display is held by its width; the limits hold on tiny and huge displays.
        {480, 1920, {432, 768}},   {640, 480, {270, 480}},   {0, 0, {270, 480}},   {3840, 2160, {720, 1280}},
    };
    for (auto& c : cases) {
        PixelSize got = fittedWindowSize(c.w, c.h);
        EXPECT_EQ(got, c.want) << c.w << "x" << c.h << " gave " << got.width << "x" << got.height;
        EXPECT_EQ(got.width * 16, got.height * 9) << "9:16 exactly";
        if (got.width > 270) {
            EXPECT_LE(got.width, c.w * 0.9);
            EXPECT_LE(got.height, c.h * 0.9);
        }
    }
}

// A 540x960 stage in windows of every shape: centred, aspect kept, one side filled; window points map
// back to stage points, and a point on a bar maps to nothing.
TEST(WindowFit, LetterboxPlacesTheStageAndMapsThePointerBack) {
    struct Case { int w, h; Letterbox want; };
    Case cases[] = {
        {540, 960, {0, 0, 540, 960, 540, 960}},      // the start size: shown as it is
        {800, 700, {203, 0, 394, 700, 540, 960}},    // wide: bars left and right
        {300, 500, {9, 0, 281, 500, 540, 960}},
        {1000, 1000, {218, 0, 563, 1000, 540, 960}},
        {1280, 1440, {235, 0, 810, 1440, 540, 960}}, // full screen on a 1280x1440 display
        {1080, 1920, {0, 0, 1080, 1920, 540, 960}},  // twice the size: no bars
        {540, 2000, {0, 520, 540, 960, 540, 960}},   // tall: bars above and below
        {400, 960, {0, 124, 400, 711, 540, 960}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Letterbox box = letterbox(c.w, c.h, 540, 960);
        EXPECT_EQ(box, c.want) << box.x << "," << box.y << " " << box.width << "x" << box.height;
        EXPECT_EQ(box.identity(), c.w == 540 && c.h == 960);

        // The picture's corners are the stage's; its centre the stage's centre.
        auto topLeft = box.toStage(box.x, box.y);
        ASSERT_TRUE(topLeft);
        EXPECT_EQ(*topLeft, (Point{0, 0}));
        auto centre = box.toStage(c.w / 2.0, c.h / 2.0);
        ASSERT_TRUE(centre);
        EXPECT_NEAR(centre->x, 270, 1.0);
        EXPECT_NEAR(centre->y, 480, 1.0);
        auto bottomRight = box.toStage(box.x + box.width - 0.5, box.y + box.height - 0.5);
        ASSERT_TRUE(bottomRight);
        EXPECT_GT(bottomRight->x, 539);
        EXPECT_LT(bottomRight->x, 540);
        EXPECT_GT(bottomRight->y, 959);
        EXPECT_LT(bottomRight->y, 960);
        // There and back.
        Point play = box.toWindow(270, 330);
        auto back = box.toStage(play.x, play.y);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, 270, 1e-9);
        EXPECT_NEAR(back->y, 330, 1e-9);

        // Bars, and the window's edges beyond the picture, reach nothing; unclipped, they lie off the stage.
        for (Point bar : {Point{box.x - 1.0, c.h / 2.0}, Point{double(box.x + box.width), c.h / 2.0},
                          Point{c.w / 2.0, box.y - 1.0}, Point{c.w / 2.0, double(box.y + box.height)}}) {
            EXPECT_FALSE(box.toStage(bar.x, bar.y)) << bar.x << "," << bar.y;
            Point off = box.toStageUnclipped(bar.x, bar.y);
            EXPECT_FALSE(off.x >= 0 && off.x < 540 && off.y >= 0 && off.y < 960) << off.x << "," << off.y;
        }
    }
    // A window with no area shows nothing and maps nothing.
    Letterbox none = letterbox(0, 0, 540, 960);
    EXPECT_EQ(none.width, 0);
    EXPECT_FALSE(none.toStage(0, 0));
}

using imagetest::pixel;

// The picture in the window: bars of the bar colour, the frame scaled smoothly, its rim its own colour.
TEST(WindowFit, DrawsTheFrameScaledBetweenBars) {
    // A 4x8 frame: red left half, blue right half.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 8);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 2, 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2, 0, 2, 8);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Four times larger, in a window with 10-pixel bars left and right.
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 36, 32);
    Letterbox box = letterbox(36, 32, 4, 8);
    ASSERT_EQ(box, (Letterbox{10, 0, 16, 32, 4, 8}));
    drawLetterboxed(window, frame, box, 0x15173F);
    cairo_surface_flush(window);

    for (int y : {0, 16, 31}) {
        EXPECT_EQ(pixel(window, 0, y), 0x15173Fu);
        EXPECT_EQ(pixel(window, 9, y), 0x15173Fu);
        EXPECT_EQ(pixel(window, 26, y), 0x15173Fu);
        EXPECT_EQ(pixel(window, 35, y), 0x15173Fu);
        // The rim keeps the frame's own colours: no blend with the bars or with nothing.
        EXPECT_EQ(pixel(window, 10, y), 0xFF0000u);
        EXPECT_EQ(pixel(window, 25, y), 0x0000FFu);
    }
    // Smooth: the red-blue edge passes through blends, where nearest-neighbour would jump.
    for (int x : {17, 18}) {
        std::uint32_t blend = pixel(window, x, 16);
        EXPECT_GT(blend >> 16, 0u) << x;
        EXPECT_GT(blend & 0xFF, 0u) << x;
    }
    cairo_surface_destroy(window);
    cairo_surface_destroy(frame);
}
