#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Library.hpp"

#include <gtest/gtest.h>

namespace {

class DefaultLoaderProgressTest : public spritetest::FrameworkTest {
protected:
    std::shared_ptr<platform::DisplayContainer> loaderLayer() { return layer(ZOLK_StageLayerTypes::LOADER); }
    testsupport::CapturedDebug debug;
};

const std::string missingArtLine = spritetest::logLine(
    "ZOLK_DefaultLoaderProgress::create",
    "The art ZOLK_DefaultLoaderProgress__preloadDefault is missing; a plain bar stands in", "Warning");

} // namespace

TEST_F(DefaultLoaderProgressTest, TheFrameFollowsThePercentEachFrameWhileShown) {
    auto window = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    auto picture = window->picture();
    ASSERT_TRUE(picture);
    EXPECT_GE(picture->totalFrames(), 100);
    EXPECT_EQ(picture->currentFrame(), 1);
    EXPECT_FALSE(picture->parent()) << "made, not shown";

    window->show();
    ASSERT_EQ(loaderLayer()->numChildren(), 1);
    EXPECT_EQ(loaderLayer()->getChildAt(0), picture);
    EXPECT_FALSE(picture->mouseEnabled());
    EXPECT_EQ(picture->x(), 320);
    EXPECT_EQ(picture->y(), 480);

    struct Step {
        unsigned percent;
        int frame;
    };
    // 101 leaves the frame shown before.
    for (auto [percent, frame] : {Step{37, 37}, Step{0, 1}, Step{100, 100}, Step{101, 100}, Step{5, 5}}) {
        window->percent(percent);
        driver.step(1);
        EXPECT_EQ(picture->currentFrame(), frame) << percent << " %";
    }

    window->hide();
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
    window->percent(60);
    driver.step(2);
    EXPECT_EQ(picture->currentFrame(), 5) << "a hidden window is off the per-frame list";

    window->show();
    EXPECT_EQ(picture->currentFrame(), 1) << "shown again from the first frame";
    window->destroy();
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
    EXPECT_EQ(window->picture(), nullptr);
    window->show();
    EXPECT_EQ(loaderLayer()->numChildren(), 0) << "a destroyed window is not shown again";
    driver.step(1);
    window->update();
    EXPECT_EQ(spritetest::countLines(debug, missingArtLine), 1);
}

TEST_F(DefaultLoaderProgressTest, DestroyingAWindowNeverShownTouchesNothing) {
    auto other = std::make_shared<platform::Sprite>();
    ZOLK_Stage::getInstance()->addElement(other, ZOLK_StageLayerTypes::LOADER);
    auto window = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    debug.clear();
    window->destroy();
    window->hide();
    EXPECT_EQ(loaderLayer()->numChildren(), 1);
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    EXPECT_FALSE(ZOLK_AbstractGameLoop::unsuscribeElement(window)) << "it never was on the per-frame list";
}

TEST_F(DefaultLoaderProgressTest, TheLibraryArtIsUsedWhenItExists) {
    platform::Library::define(ZOLK_DefaultLoaderProgress::ART, [] { return spritetest::colourClip(120); });
    auto window = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    ASSERT_TRUE(window->picture());
    EXPECT_EQ(window->picture()->totalFrames(), 120);
    window->show();
    window->percent(64);
    driver.step(1);
    EXPECT_EQ(window->picture()->currentFrame(), 64);
    EXPECT_EQ(spritetest::frameOfColour(testsupport::framePixel(*rt, 322, 482), 120), 64) << "frame 64 is drawn";
    EXPECT_EQ(spritetest::countLines(debug, missingArtLine), 0);
    window->destroy();
    platform::Library::undefine(ZOLK_DefaultLoaderProgress::ART);
}

TEST_F(DefaultLoaderProgressTest, TheStandInBarIsLoggedOnceAndFillsWithThePercent) {
    auto first = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    auto second = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    EXPECT_EQ(spritetest::countLines(debug, missingArtLine), 1);
    second->show();
    // The bar spans 320 pixels centred on the stage: at 50 % its left half is filled, its right not.
    second->percent(50);
    driver.step(1);
    std::uint32_t left = testsupport::framePixel(*rt, 320 - 80, 480);
    std::uint32_t right = testsupport::framePixel(*rt, 320 + 80, 480);
    EXPECT_NE(left, right);
    second->percent(100);
    driver.step(1);
    EXPECT_EQ(testsupport::framePixel(*rt, 320 + 80, 480), left);
    driver.shot(testsupport::screensDir() + "/loader_progress_default.png");
    second->destroy();
    first->destroy();
}
