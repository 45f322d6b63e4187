/*
 * Checks that encoded PNG and JPEG bytes decode to the right pixels, sizes and errors. Pictures
 * are generated in memory, passed to the decoder with or without a size to fit, and read back
 * pixel by pixel with a tolerance that suits the format. Further tests feed it oversized headers,
 * truncated files and foreign bytes, each of which must give a failed result with an error text.
 * The last one runs the decoder over the fuzzer's seed files on disk.
 */
#include "platform/net/ImageDecoder.hpp"

#include "support/TestImages.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using namespace platform;
using namespace imagetest;

namespace {

// Channels of two unpremultiplied colours within `tol` of each other.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tol) {
    // Compares one 8-bit channel per turn, blue first and alpha last. The values are converted to
    // int so that a negative difference does not wrap round.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        if (std::abs(a - b) > tol)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

// Pixels as cairo stores them: premultiplied, native-endian 0xAARRGGBB words.
std::uint32_t rawPixel(const BitmapData& b, int x, int y) {
    // The stride is in bytes and may be larger than four times the width, so the row is found by
    // byte offset before it is read as 32-bit words.
    const unsigned char* row = cairo_image_surface_get_data(b.surface()) + y * cairo_image_surface_get_stride(b.surface());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

} // namespace

TEST(ImageDecoder, PngFromCairoDecodesToPremultipliedArgb) {
    // The same picture is written with and without an alpha channel, and the two results must
    // differ only where transparency matters.
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
        SCOPED_TRACE(format == CAIRO_FORMAT_ARGB32 ? "ARGB32 (RGBA PNG)" : "RGB24 (RGB PNG)");
        DecodedImage img = ImageDecoder::decode(cairoPng(format));
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.info.width, 7);
        EXPECT_EQ(img.info.height, 5);
        EXPECT_EQ(img.info.format, "png");
        ASSERT_EQ(img.bitmap->width(), 7);
        ASSERT_EQ(img.bitmap->height(), 5);
        EXPECT_EQ(img.bitmap->getPixel32(1, 2), 0xFFFF0000u);
        if (format == CAIRO_FORMAT_ARGB32) {
            // Green at half alpha reads back as 0x8000FF00, but is stored as 0x80008000, since 255
            // * 128 / 255 = 128. Undoing that scaling rounds, hence the small tolerance.
            EXPECT_TRUE(near(img.bitmap->getPixel32(4, 1), 0x8000FF00u, 2));
            EXPECT_TRUE(near(rawPixel(*img.bitmap, 4, 1), 0x80008000u, 1)) << "stored premultiplied";
            EXPECT_EQ(img.bitmap->getPixel32(6, 4), 0u);
        } else {
            EXPECT_EQ(img.bitmap->getPixel32(6, 4), 0xFF000000u) << "opaque images get full alpha";
        }
    }
}

namespace {
struct PngCase {
    const char* name;
    PngLayout layout;
    std::string raw;
    std::vector<std::uint32_t> expected; // row-major, unpremultiplied
};

std::vector<PngCase> pngCases() {
    std::vector<std::uint32_t> grid;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) grid.push_back(0xFF000032u | std::uint32_t(x * 100) << 16 | std::uint32_t(y * 100) << 8);
    // Index 4 is the centre pixel (1, 1), made translucent. Red grows with x and green with y, so
    // no two pixels are alike and one put in the wrong place by the interlacing shows up; (2, 1),
    // for example, is 0xFFC86432.
    grid[4] = 0x80C0C0C0u;
    // Values with zero bytes inside are built with an explicit length, because a std::string made
    // from a bare literal ends at the first zero. The 16-bit cases expect their samples cut down
    // to 8-bit channels, and translucent colours are listed at full strength, as getPixel32
    // returns them.
    return {
        {"Gray1Bit", {2, 1, 1, 0}, rows({"\x80"}), {0xFFFFFFFFu, 0xFF000000u}},
        {"Gray8WithTransparentValue", {2, 1, 8, 0, false, "", std::string("\0\x40", 2)}, rows({"\x40\x80"}),
         {0x00000000u, 0xFF808080u}},
        {"GrayAlpha8", {2, 1, 8, 4}, rows({std::string("\xFF\x80\x00\xFF", 4)}), {0x80FFFFFFu, 0xFF000000u}},
        {"Palette2BitWithAlpha", {3, 1, 2, 3, false, std::string("\xFF\0\0\0\0\xFF\0\xFF\0", 9), "\x80"},
         rows({"\x18"}), {0x80FF0000u, 0xFF0000FFu, 0xFF00FF00u}},
        {"Rgb16", {1, 1, 16, 2}, rows({std::string("\xFF\xFF\0\0\x80\x80", 6)}), {0xFFFF0080u}},
        {"Rgba16", {1, 1, 16, 6}, rows({std::string("\xFF\xFF\0\0\0\0\x80\0", 8)}), {0x80FF0000u}},
        {"Rgba8Interlaced", {3, 3, 8, 6, true}, adam7Rgba(3, 3, grid), grid},
    };
}

class PngKinds : public ::testing::TestWithParam<PngCase> {};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PngCase.
// Without it a failure would dump the bytes of the struct instead of the case's name.
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }
} // namespace

TEST_P(PngKinds, BecomeArgb) {
    const PngCase& c = GetParam();
    DecodedImage img = ImageDecoder::decode(pngFile(c.layout, c.raw));
    ASSERT_TRUE(img.ok()) << img.error;
    ASSERT_EQ(img.bitmap->width(), int(c.layout.width));
    ASSERT_EQ(img.bitmap->height(), int(c.layout.height));
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // Turns the row-major index back into a position: in the 3 by 3 case, index 5 is x = 2, y
        // = 1.
        int x = int(i % c.layout.width), y = int(i / c.layout.width);
        EXPECT_TRUE(near(img.bitmap->getPixel32(x, y), c.expected[i], 2)) << "pixel " << x << "," << y;
    }
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, PngKinds, ::testing::ValuesIn(pngCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageDecoder, JpegDecodesRgbAndGrey) {
    for (const std::string& bytes : {rgbJpeg(), progressiveJpeg()}) {
        DecodedImage rgb = ImageDecoder::decode(bytes);
        ASSERT_TRUE(rgb.ok()) << rgb.error;
        EXPECT_EQ(rgb.info.format, "jpeg");
        EXPECT_EQ(rgb.bitmap->width(), 32);
        EXPECT_EQ(rgb.bitmap->height(), 16);
        // JPEG is lossy, so the colours get a wide margin and the samples sit near the two ends of
        // the 32-pixel row, away from where red meets blue. The grey picture below has no colour
        // channels to lose and is held to 4.
        EXPECT_TRUE(near(rgb.bitmap->getPixel32(4, 8), 0xFFFF0000u, 24));
        EXPECT_TRUE(near(rgb.bitmap->getPixel32(28, 8), 0xFF0000FFu, 24));
    }

    DecodedImage grey = ImageDecoder::decode(grayJpeg());
    ASSERT_TRUE(grey.ok()) << grey.error;
    EXPECT_TRUE(near(grey.bitmap->getPixel32(4, 8), 0xFF303030u, 4));
    EXPECT_TRUE(near(grey.bitmap->getPixel32(28, 8), 0xFFD0D0D0u, 4));
}

TEST(ImageDecoder, TheFittedSizeShrinksUniformlyAndNeverGrows) {
    struct Case {
        int w, h;
        ImageFit fit;
        int outW, outH;
    };
    for (const auto& c : {Case{2000, 2000, {432, 768}, 432, 432}, Case{640, 1200, {540, 222}, 118, 222},
                          Case{640, 100, {480, 800}, 480, 75}, Case{300, 300, {432, 768}, 300, 300},
                          Case{640, 100, {}, 640, 100}, Case{800, 400, {0, 100}, 200, 100},
                          Case{10, 4000, {100, 100}, 1, 100}}) {
        // The smaller of the two ratios scales both sides: 640x1200 into 540x222 uses 222 / 1200 =
        // 0.185, and 640 * 0.185 = 118.4 gives 118. A bound of 0 leaves that side free, so 800x400
        // with {0, 100} becomes 200x100. For 10x4000 the width would come to 0.25 and is held at 1
        // pixel.
        const PixelSize out = ImageDecoder::fittedSize(c.w, c.h, c.fit);
        EXPECT_EQ(out.width, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(out.height, c.outH) << c.w << "x" << c.h;
    }
}

TEST(ImageDecoder, AFitShrinksThePictureWhileItIsDecoded) {
    // The bands' colours as cairo wrote them (bandedPng): band k is (0.15 + 0.1k, 0.8 - 0.08k, 0.35 + 0.2 (k % 3)).
    auto band = [](int k) {
        // Adding 0.5 before the cut rounds to the nearest step: 0.15 * 255 = 38.25 gives 38, so
        // band 0 is 0xFF26CC59.
        auto c = [](double v) { return std::uint32_t(v * 255 + 0.5); };
        return 0xFF000000u | c(0.15 + 0.1 * k) << 16 | c(0.8 - 0.08 * k) << 8 | c(0.35 + 0.2 * (k % 3));
    };
    // With one colour throughout, any way of averaging must give that same colour back, so the
    // check does not depend on how an interlaced picture is reduced.
    std::vector<std::uint32_t> solid(16 * 16, 0xFF2040C0u);
    const std::string interlaced = pngFile({16, 16, 8, 6, true}, adam7Rgba(16, 16, solid));
    struct Case {
        const char* what;
        std::string bytes;
        ImageFit fit;
        int w, h;
        std::vector<std::pair<Point, std::uint32_t>> pixels;
    };
    // The pixel positions are in the shrunken picture. Samples near the top and the bottom tell
    // shrinking from cropping, since a cropped picture would not have band 7 in its last rows. The
    // 32x16 JPEG keeps its shape in both fits: 4x2 at an eighth, and 12x6 at 12 / 32.
    const Case cases[] = {
        {"a large PNG", bandedPng(800, 800), {100, 100}, 100, 100, {{{50, 6}, band(0)}, {{50, 93}, band(7)}}},
        {"bounded in height only", bandedPng(800, 800), {0, 40}, 40, 40, {{{20, 2}, band(0)}, {{20, 37}, band(7)}}},
        {"a PNG within the fit", bandedPng(80, 80), {100, 100}, 80, 80, {{{40, 5}, band(0)}}},
        {"an interlaced PNG", interlaced, {4, 4}, 4, 4, {{{1, 1}, 0xFF2040C0u}}},
        {"a JPEG at an eighth", rgbJpeg(), {4, 4}, 4, 2, {{{0, 1}, 0xFFFF0000u}, {{3, 1}, 0xFF0000FFu}}},
        {"a JPEG between the decoder's steps", rgbJpeg(), {12, 12}, 12, 6, {{{2, 3}, 0xFFFF0000u}, {{10, 3}, 0xFF0000FFu}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedImage img = ImageDecoder::decode(c.bytes, c.fit);
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.bitmap->width(), c.w);
        EXPECT_EQ(img.bitmap->height(), c.h);
        // The info keeps the size from before shrinking, so it equals the bitmap's width only
        // where the picture already fitted, as with the 80x80 PNG.
        EXPECT_GE(img.info.width, c.w) << "the picture's own size";
        for (const auto& [at, colour] : c.pixels)
            EXPECT_TRUE(near(img.bitmap->getPixel32(int(at.x), int(at.y)), colour, 24)) << at.x << "," << at.y;
    }
    DecodedImage whole = ImageDecoder::decode(bandedPng(800, 800), {100, 100});
    EXPECT_EQ(whole.info.width, 800);
    EXPECT_EQ(whole.info.height, 800);
}

TEST(ImageDecoder, OversizedImagesAreRefusedFromTheHeader) {
    std::int64_t before = BitmapData::liveBytes();
    struct Size { std::uint32_t w, h; };
    // Headers alone, with no image data: an error about the data would mean the pixels were tried.
    for (Size s : {Size{5000, 5000}, Size{4097, 1}, Size{1, 4097}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        std::string file = pngFile({s.w, s.h, 8, 0}, "");
        // A file this small cannot hide pixel data, so the size error has to come from the header.
        ASSERT_LT(file.size(), 100u);
        DecodedImage img = ImageDecoder::decode(file);
        EXPECT_FALSE(img.ok());
        EXPECT_NE(img.error.find("over the limit"), std::string::npos) << img.error;
        // The size is reported even though decoding was refused, so a caller can say how large the
        // picture was.
        EXPECT_EQ(img.info.width, int(s.w));
        EXPECT_EQ(img.info.height, int(s.h));
    }
    std::string jpeg = rgbJpeg();
    std::size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // The search finds the baseline frame header. Past its two marker bytes come a two-byte length
    // and one byte of precision, which puts the height at offset 5 and the width right after it;
    // 0x1388 is 5000.
    jpeg.replace(sof + 5, 4, "\x13\x88\x13\x88"); // height, width 5000
    DecodedImage big = ImageDecoder::decode(jpeg);
    EXPECT_FALSE(big.ok());
    EXPECT_NE(big.error.find("over the limit"), std::string::npos) << big.error;
    EXPECT_EQ(BitmapData::liveBytes(), before);

    // The limit itself is allowed.
    DecodedImage edge = ImageDecoder::decode(pngFile({4096, 1, 8, 0}, rows({std::string(4096, '\x7F')})));
    // 4097 was refused above in either direction, so accepting 4096 here fixes the boundary from
    // both sides.
    ASSERT_TRUE(edge.ok()) << edge.error;
    EXPECT_EQ(edge.bitmap->width(), 4096);
}

TEST(ImageDecoder, TruncatedAndForeignBytesFailCleanly) {
    for (const std::string& whole : {cairoPng(), rgbJpeg(), progressiveJpeg()}) {
        // Everything up to the end of the pixel data matters; only the trailer may go missing.
        std::size_t trailer = whole[1] == 'P' ? 12 : 2;
        // A PNG ends in a 12-byte closing chunk and a JPEG in a 2-byte end marker, and the second
        // byte of the file tells the two apart. For a 100-byte PNG the prefixes tried are 0 to 87
        // bytes long, because one of 88 already holds all the pixels.
        for (std::size_t n = 0; n + trailer < whole.size(); ++n) {
            DecodedImage img = ImageDecoder::decode(whole.substr(0, n));
            EXPECT_FALSE(img.ok()) << "prefix of " << n << " bytes decoded";
            EXPECT_FALSE(img.error.empty());
        }
    }
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(512, '\0');
    for (char& c : noise) c = char(rng());
    const std::string foreign[] = {
        "",
        "GIF89a\x01\x00\x01\x00",
        "\x89PNG\r\n\x1a\n",
        "\x89PNG\r\n\x1a\n" + noise,
        "\xFF\xD8\xFF" + noise,
        noise,
        pngFile({2, 2, 8, 6}, ""), // a header and no pixels
        pngFile({2, 2, 8, 6}, rows({"short"})),
    };
    for (const auto& bytes : foreign) {
        DecodedImage img = ImageDecoder::decode(bytes);
        EXPECT_FALSE(img.ok());
        EXPECT_FALSE(img.error.empty());
    }
}

// The fuzzer starts from these, so each must be a picture the decoder takes: a seed it refused would
// leave that kind of image unexplored.
TEST(ImageDecoder, EverySeedOfTheImageFuzzerDecodes) {
    namespace fs = std::filesystem;
    int pngs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TESSARIX_SOURCE_DIR) / "fuzz/seeds/fuzz_image")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DecodedImage img = ImageDecoder::decode(bytes);
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_GT(img.info.width, 0);
        if (img.info.format == "png") ++pngs;
    }
    // Without a minimum count, an empty seed directory would pass, as the loop would check
    // nothing.
    EXPECT_GE(pngs, 10);
}
