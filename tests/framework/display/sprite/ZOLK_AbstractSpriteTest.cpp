/*
 * Checks how the base sprite lives on the frame loop, what its mouse-capture settings start as,
 * and how pixel reads and bounds follow scale, rotation and parent offsets. The loop tests step a
 * running loop and count calls to update, while the others create a sprite without that fixture.
 * The transform tests give the sprite a picture whose colours encode their own coordinates, so a
 * single read at a stage point shows which source pixel the transform led to.
 */
#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"

#include <gtest/gtest.h>

using namespace spritetest;

namespace {

class CountingSprite : public ZOLK_AbstractSprite {
public:
    using ZOLK_AbstractSprite::ZOLK_AbstractSprite;
    void update() override {
        ZOLK_AbstractSprite::update();
        ++updates;
    }
    int updates = 0;
};

// A 40 x 30 picture whose pixel (x, y) is 0xFF, x, y, 0x99 (so a read names its coordinates).
platform::BitmapDataPtr coordinatePicture() {
    auto data = platform::BitmapData::create(40, 30, true, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) data->setPixel32(x, y, 0xFF000099u | (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8));
    return data;
}

// Must build the colour exactly as coordinatePicture does, or the expected values stop matching.
// For example, pixelAt(5, 10) is 0xFF050A99.
std::uint32_t pixelAt(int x, int y) { return 0xFF000099u | (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8); }

} // namespace

class SpriteOnLoop : public FrameworkTest {};

TEST_F(SpriteOnLoop, UpdatedEveryTickWhileItLivesAndNeverAfterDestroy) {
    auto sprite = ZOLK_Create<CountingSprite>();
    // A weak pointer lets the test see who else holds the sprite without becoming an owner itself.
    std::weak_ptr<CountingSprite> watch = sprite;
    ASSERT_EQ(sprite->bitmap(), sprite->getChildAt(0)); // the picture is the first child
    driver.step(3);
    EXPECT_EQ(sprite->updates, 3);
    {
        testsupport::CapturedDebug debug;
        // Creation alone has already subscribed the sprite, which is why it was ticked above and
        // why a second subscription is refused.
        EXPECT_FALSE(ZOLK_AbstractGameLoop::suscribeElement(sprite)); // already on the list
        EXPECT_TRUE(debug.contains("The Element already exists"));
    }
    // The per-frame list keeps a sprite alive while it is subscribed.
    sprite.reset();
    driver.step();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->updates, 4);

    // The locked pointer is a temporary, so the test holds nothing afterwards and expiry shows
    // that the loop has let go as well.
    watch.lock()->destroy();
    driver.step(3);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SpriteOnLoop, DestroyedSpriteIsOffTheList) {
    auto sprite = ZOLK_Create<CountingSprite>();
    // The local pointer stays, so the counter can still be read once the sprite is destroyed.
    sprite->destroy();
    driver.step(2);
    EXPECT_EQ(sprite->updates, 0);
    EXPECT_FALSE(ZOLK_AbstractGameLoop::unsuscribeElement(sprite));
    sprite->update(); // safe after destroy
}

TEST(SpriteDefaults, CaptureSwitchesAndNullColliderIsIgnored) {
    auto sprite = ZOLK_Create<ZOLK_AbstractSprite>();
    EXPECT_FALSE(sprite->useMouse());
    EXPECT_TRUE(sprite->useMouseWithBoundingBox());
    EXPECT_EQ(sprite->getAlphaOpacity(), 255u);
    EXPECT_EQ(sprite->objectColliderMouse().get(), sprite.get());
    auto other = std::make_shared<platform::DisplayContainer>();
    sprite->setObjectColliderMouse(other);
    // Null must leave the earlier collider in place rather than clear it or fall back to the
    // sprite itself.
    sprite->setObjectColliderMouse(nullptr);
    EXPECT_EQ(sprite->objectColliderMouse(), other);
    sprite->setAlphaOpacity(128);
    EXPECT_EQ(sprite->getAlphaOpacity(), 128u);
    sprite->setUseMouse(true);
    EXPECT_TRUE(sprite->useMouse());
    sprite->destroy();
}

// One scale setting with its expected bounds and one stage point to read. The name doubles as the
// test's suffix, so it must be unique and hold no spaces.
struct MirrorCase {
    const char* name;
    double scaleX, scaleY;
    platform::Rect bounds;
    platform::Point probe;
    std::uint32_t expected;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class SpriteMirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(SpriteMirror, BoundsAndPixelReadsOfAScaledSprite) {
    const MirrorCase& c = GetParam();
    auto sprite = ZOLK_Create<ZOLK_AbstractSprite>();
    sprite->bitmap()->setBitmapData(coordinatePicture());
    sprite->setPosition(100, 50);
    sprite->setScaleX(c.scaleX);
    sprite->setScaleY(c.scaleY);
    // With a zero scale the bounds are not compared, so the flat cases leave them empty and check
    // the pixel read alone.
    if (c.scaleX != 0 && c.scaleY != 0) {
        EXPECT_EQ(sprite->getObjectBounds(), c.bounds);
    }
    EXPECT_EQ(sprite->getPixel32(c.probe), c.expected) << std::hex << sprite->getPixel32(c.probe);
    sprite->destroy();
}

// The sprite stands at (100, 50). Mirrored in x it spans 60 to 100, and probe 95 gives (95 - 100)
// / -1 = column 5. Doubled, probe (111, 71) gives (5.5, 10.5), which falls in pixel (5, 10). In
// "outside", 140 - 100 = 40 is one past the last column, 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteMirror,
    ::testing::Values(MirrorCase{"plain", 1, 1, {100, 50, 40, 30}, {105, 60}, pixelAt(5, 10)},
                      MirrorCase{"outside", 1, 1, {100, 50, 40, 30}, {140, 60}, 0},
                      MirrorCase{"mirroredX", -1, 1, {60, 50, 40, 30}, {95, 60}, pixelAt(5, 10)},
                      MirrorCase{"mirroredY", 1, -1, {100, 20, 40, 30}, {110, 45}, pixelAt(10, 5)},
                      MirrorCase{"doubled", 2, 2, {100, 50, 80, 60}, {111, 71}, pixelAt(5, 10)},
                      MirrorCase{"flatX", 0, 1, {}, {100, 60}, 0},
                      MirrorCase{"flatY", 1, 0, {}, {105, 50}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRotated, PixelReadAndBoundsGoThroughEveryTransformToTheStage) {
    auto holder = std::make_shared<platform::DisplayContainer>();
    holder->setPosition(30, 0); // an offset ancestor must count
    auto sprite = ZOLK_Create<ZOLK_AbstractSprite>();
    holder->addChild(sprite);
    sprite->bitmap()->setBitmapData(coordinatePicture());
    sprite->setPosition(70, 50);
    sprite->setRotation(90); // local (x, y) shows at stage (100 - y, 50 + x)
    // The origin is at stage x 30 + 70 = 100, so local y = 100 - 89.5 = 10.5 and local x = 55.5 -
    // 50 = 5.5. Aiming at pixel centres keeps rounding in the rotation from tipping the read into
    // a neighbour.
    EXPECT_EQ(sprite->getPixel32({89.5, 55.5}), pixelAt(5, 10));
    platform::Rect b = sprite->getObjectBounds();
    // The quarter turn swaps the sides: 30 rows reach left from 100 to 70, and 40 columns reach
    // down from 50 to 90.
    EXPECT_NEAR(b.x, 70, 1e-9);
    EXPECT_NEAR(b.y, 50, 1e-9);
    EXPECT_NEAR(b.width, 30, 1e-9);
    EXPECT_NEAR(b.height, 40, 1e-9);

    // A rotation with a flattened axis cannot be undone.
    sprite->setScaleX(0);
    EXPECT_EQ(sprite->getPixel32({89.5, 55.5}), 0u);
    sprite->destroy();
}

TEST(SpritePixels, MissingPictureIsLoggedAndReadsZero) {
    testsupport::CapturedDebug debug;
    auto sprite = ZOLK_Create<ZOLK_AbstractSprite>();
    EXPECT_EQ(sprite->getPixel32({0, 0}), 0u);
    EXPECT_EQ(countLines(debug, logLine("ZOLK_AbstractSprite::getPixel32", "bitmapData is null", "Framework Error")), 1);

    // A half-transparent pixel reads with its own alpha, below a threshold of 255.
    auto data = platform::BitmapData::create(4, 4, true, 0x80FF0000);
    // The alpha is the top byte: 0x80 is 128, under the default opacity threshold of 255.
    sprite->bitmap()->setBitmapData(data);
    EXPECT_EQ(sprite->getPixel32({1, 1}) >> 24, 0x80u);
    EXPECT_LT(sprite->getPixel32({1, 1}) >> 24, sprite->getAlphaOpacity());
    sprite->destroy();
}
