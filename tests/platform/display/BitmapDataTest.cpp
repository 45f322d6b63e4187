/*
 * Checks the pixel store behind bitmaps through its own readers: what is filled, drawn or copied
 * in is read back with getPixel32. That call gives 0 outside the bitmap and after disposal, so a
 * zero pixel also serves as the sign that a clip, a disposed source or a refused size let nothing
 * through. The tests build their own bitmaps, but the live byte count and the debug sink belong to
 * the whole process, so the count is compared with a value taken at the start of its test.
 */
#include "platform/display/Bitmap.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/DebugOutput.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(BitmapData, PixelsAreUnpremultipliedAndZeroOutside) {
    auto bd = BitmapData::create(4, 3, true, 0x80FF0000);
    EXPECT_EQ(bd->width(), 4);
    std::uint32_t p = bd->getPixel32(1, 1);
    EXPECT_EQ(p >> 24, 0x80u);
    // The channel is read back through alpha 0x80, where conversion can round, so red may miss 255
    // by up to 2.
    EXPECT_NEAR(double((p >> 16) & 0xFF), 255, 2);
    EXPECT_EQ(p & 0xFFFF, 0u);
    EXPECT_EQ(bd->getPixel32(-1, 0), 0u);
    EXPECT_EQ(bd->getPixel32(4, 0), 0u);
    bd->setPixel32(0, 0, 0xFF00FF00);
    EXPECT_EQ(bd->getPixel32(0, 0), 0xFF00FF00u);

    auto opaque = BitmapData::create(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFF123456u) << "an opaque bitmap ignores the fill's alpha";

    auto empty = BitmapData::create(0, 10);
    EXPECT_TRUE(empty->disposed());
    EXPECT_EQ(empty->getPixel32(0, 0), 0u);
}

TEST(BitmapData, DrawThroughAMatrixWithNestedClipsAtTheirFrames) {
    auto clip = std::make_shared<Clip>();
    auto red = std::make_shared<Shape>();
    red->graphics().beginFill(0xFF0000);
    red->graphics().drawRect(0, 0, 4, 4);
    auto blue = std::make_shared<Shape>();
    blue->graphics().beginFill(0x0000FF);
    blue->graphics().drawRect(0, 0, 4, 4);
    clip->placeChild(red, 1, 1);
    clip->placeChild(blue, 2, 2);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(clip);
    clip->setX(2);
    holder->setPosition(500, 500); // the source's own transform is ignored

    auto bd = BitmapData::create(10, 10);
    clip->gotoAndStop(2);
    // The translation by 1 and the clip's x of 2 put the blue square at x 3 to 6 and y 1 to 4. The
    // probes sit just inside and just outside those edges.
    bd->draw(*holder, Matrix::translation(1, 1));
    EXPECT_EQ(bd->getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(bd->getPixel32(2, 3), 0u);
    EXPECT_EQ(bd->getPixel32(6, 4), 0xFF0000FFu);
    EXPECT_EQ(bd->getPixel32(7, 4), 0u);
    EXPECT_EQ(bd->getPixel32(6, 5), 0u);

    // Scale through the matrix, alpha of a child.
    auto scaled = BitmapData::create(10, 10);
    red->setAlpha(0.5);
    clip->gotoAndStop(1);
    scaled->draw(*clip, Matrix::scaling(2, 2));
    // The clip is now the source itself, so its x of 2 drops out. Red covers 0 to 4, doubled to 0
    // to 8: (7, 7) is inside and (9, 9) is not.
    std::uint32_t p = scaled->getPixel32(7, 7);
    EXPECT_NEAR(double(p >> 24), 128, 2);
    EXPECT_EQ(scaled->getPixel32(9, 9) >> 24, 0u);
}

TEST(BitmapData, CopyPixelsClipsToBothBitmaps) {
    auto src = BitmapData::create(4, 4, true, 0xFF112233);
    auto dst = BitmapData::create(4, 4);
    // The rectangle asks for x and y from 2 to 6, but the source ends at 4, so a 2x2 block lands
    // on (1, 1) to (2, 2).
    dst->copyPixels(*src, {2, 2, 4, 4}, {1, 1});
    EXPECT_EQ(dst->getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(dst->getPixel32(2, 2), 0xFF112233u);
    EXPECT_EQ(dst->getPixel32(3, 3), 0u) << "only the 2x2 that exists in the source is copied";
    EXPECT_EQ(dst->getPixel32(0, 0), 0u);
}

TEST(BitmapData, HitTestHonoursPlacementAndAlphaThresholds) {
    // Two 4x4 bitmaps with one opaque pixel in a corner each.
    auto a = BitmapData::create(4, 4);
    auto b = BitmapData::create(4, 4);
    a->setPixel32(3, 3, 0xFFFFFFFF);
    b->setPixel32(0, 0, 0x40FFFFFF);
    struct Case { Point pa; Point pb; unsigned ta; unsigned tb; bool hit; };
    // The opaque pixels stand at pa + (3, 3) and at pb, so they meet only when pb is pa + (3, 3).
    // A threshold equal to the pixel's alpha still hits, as the fourth row shows with 255 and
    // 0x40.
    Case cases[] = {
        {{0, 0}, {3, 3}, 1, 1, true},     // the two pixels meet
        {{0, 0}, {4, 4}, 1, 1, false},    // one pixel apart
        {{0, 0}, {3, 3}, 1, 0x41, false}, // b's pixel below its threshold
        {{10, 10}, {13, 13}, 255, 0x40, true},
        {{0, 0}, {-1, -1}, 1, 1, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(a->hitTest(c.pa, c.ta, *b, c.pb, c.tb), c.hit) << c.pb.x << "," << c.pb.y;
}

TEST(BitmapData, DisposeFreesAtOnceAndIsIdempotent) {
    auto before = BitmapData::liveBytes();
    auto bd = BitmapData::create(100, 100);
    EXPECT_GE(BitmapData::liveBytes() - before, 100 * 100 * 4);
    Bitmap shown(bd);
    bd->dispose();
    bd->dispose();
    // The count is back at its start while `bd` and `shown` are still alive, so the pixels go on
    // dispose and not with the last reference.
    EXPECT_EQ(BitmapData::liveBytes(), before);
    EXPECT_TRUE(bd->disposed());
    EXPECT_EQ(bd->width(), 0);
    EXPECT_EQ(bd->getPixel32(0, 0), 0u);
    auto other = BitmapData::create(2, 2);
    EXPECT_FALSE(bd->hitTest({0, 0}, 1, *other, {0, 0}));
    auto target = BitmapData::create(4, 4);
    target->draw(shown); // drawing a bitmap over disposed data draws nothing
    EXPECT_EQ(target->getPixel32(0, 0), 0u);
}

TEST(BitmapData, SizesThatCannotBeHeldAreReportedAndGiveAnEmptyBitmap) {
    std::vector<std::string> lines;
    auto previous = DebugOutput::setSink([&](const std::string& l) { lines.push_back(l); });
    // One side is bad in each pair: zero, negative, far too wide, and one above the 16384 limit.
    const int sizes[][2] = {{0, 10}, {10, -1}, {20000, 2}, {2, 16385}};
    for (auto& s : sizes) {
        lines.clear();
        auto bd = BitmapData::create(s[0], s[1], true, 0xFFFFFFFF);
        EXPECT_TRUE(bd->disposed());
        EXPECT_EQ(bd->width(), 0);
        ASSERT_EQ(lines.size(), 1u) << s[0] << "x" << s[1];
        // The message must name the size asked for, such as "20000x2".
        EXPECT_NE(lines[0].find(std::to_string(s[0]) + "x" + std::to_string(s[1])), std::string::npos) << lines[0];
        // Everything else on it answers as on a disposed bitmap.
        auto other = BitmapData::create(2, 2, true, 0xFFFFFFFF);
        EXPECT_FALSE(bd->hitTest({0, 0}, 1, *other, {0, 0}));
        Shape dot;
        dot.graphics().beginFill(0xFF0000);
        dot.graphics().drawRect(0, 0, 1, 1);
        bd->draw(dot);
        EXPECT_EQ(bd->getPixel32(0, 0), 0u);
    }
    lines.clear();
    BitmapData::create(16384, 1);
    EXPECT_TRUE(lines.empty()) << "the largest side that fits is quiet";
    DebugOutput::setSink(std::move(previous));
}
