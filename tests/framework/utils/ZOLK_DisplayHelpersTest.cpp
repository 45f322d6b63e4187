/*
 * Checks the helpers for text fields, snapshots and clips on headless display objects. The tests
 * pass an object through a helper and read back the state it leaves; unusable input gives an empty
 * result or a line on the captured debug output, not an exception. That capture belongs to the
 * fixture, so line lists and counts hold within one test. The text callback is installed through a
 * static call and has to be removed by the test that sets it.
 */
#include "framework/utils/ZOLK_DisplayObjectTools.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

namespace {
// A field of 200 x 40 without a parent; the snapshot test relies on the width.
platform::TextFieldPtr field() {
    auto tf = std::make_shared<platform::TextField>();
    tf->setSize(200, 40);
    return tf;
}
} // namespace

class DisplayHelpersTest : public testsupport::HeadlessTest {
protected:
    testsupport::CapturedDebug debug;
};

TEST_F(DisplayHelpersTest, TextIsSetAsHtmlUnlessAnOverrideIsInstalled) {
    auto tf = field();
    // Here the text is read as HTML, so <br> becomes a line break and &amp; a plain &. The plain
    // variant below keeps tags as ordinary characters.
    ZOLK_FontTools::setTextInTextField(tf, "a<br>b &amp; c");
    EXPECT_EQ(tf->text(), "a\nb & c");
    ZOLK_FontTools::setTextInTextFieldPlain(tf, "<b>x</b>");
    EXPECT_EQ(tf->text(), "<b>x</b>");

    // A null field is reported and otherwise ignored. Both setters report under the same origin,
    // so the first two lines are equal.
    ZOLK_FontTools::setTextInTextField(nullptr, "x");
    ZOLK_FontTools::setTextInTextFieldPlain(nullptr, "x");
    ZOLK_FontTools::formatTextField(nullptr);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{"ZOLK_FontTools::setTextIntextField;TextField is null;Error",
                                                       "ZOLK_FontTools::setTextIntextField;TextField is null;Error",
                                                       "ZOLK_FontTools::formatTextField;TextField is null;Error"}));

    std::vector<std::string> seen;
    // An installed callback takes over completely: it receives the null field too, the real field
    // keeps its old text, and the debug output stays at the three lines from above.
    ZOLK_FontTools::callbackSetTextInTextField([&](const platform::TextFieldPtr& f, const std::string& t) {
        seen.push_back((f ? "field:" : "none:") + t);
    });
    ZOLK_FontTools::setTextInTextField(tf, "over");
    ZOLK_FontTools::setTextInTextField(nullptr, "none");
    EXPECT_EQ(seen, (std::vector<std::string>{"field:over", "none:none"}));
    EXPECT_EQ(tf->text(), "<b>x</b>");
    EXPECT_EQ(debug.lines().size(), 3u);
    // Passing nullptr brings the built-in behaviour back. It has to happen before the test ends,
    // because the callback holds a reference to the local seen.
    ZOLK_FontTools::callbackSetTextInTextField(nullptr);
    ZOLK_FontTools::setTextInTextField(tf, "back");
    EXPECT_EQ(tf->text(), "back");
}

TEST_F(DisplayHelpersTest, FormatAndFontLookup) {
    auto tf = field();
    tf->setText("hello");
    ZOLK_FontTools::formatTextField(tf);
    // Formatting reaches both the field's default format and the text already in it, so the two
    // are read separately.
    EXPECT_EQ(tf->defaultTextFormat().font, "Cooper Black");
    EXPECT_EQ(tf->getTextFormat().font, "Cooper Black");
    EXPECT_TRUE(ZOLK_FontTools::existFont("Cooper Black"));
    EXPECT_FALSE(ZOLK_FontTools::existFont("No Such Face 123"));
}

TEST_F(DisplayHelpersTest, RenderTextFieldInClipLeavesASnapshotAndHidesTheField) {
    auto tf = field();
    tf->setPosition(30, 40);
    platform::TextFormat format;
    format.size = 20;
    tf->setDefaultTextFormat(format);
    // The offsets are added to the field's own position: 30 + 5 and 40 - 5 put the clip at (35,
    // 35). The inner {} is one glow filter with default values.
    auto clip = ZOLK_FontTools::renderTextFieldInClip(tf, "Snap", nullptr, std::vector<platform::GlowFilter>{{}}, 5, -5);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->x(), 35);
    EXPECT_DOUBLE_EQ(clip->y(), 35);
    ASSERT_EQ(clip->numChildren(), 1);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(clip->getChildAt(0));
    ASSERT_TRUE(bitmap);
    // The bitmap is as wide as the field even though a glow was passed, and the field itself ends
    // up hidden, without filters and holding the new text.
    EXPECT_EQ(bitmap->bitmapData()->width(), 200);
    EXPECT_FALSE(tf->visible());
    EXPECT_TRUE(tf->filters().empty());
    EXPECT_EQ(tf->text(), "Snap");
    EXPECT_FALSE(ZOLK_FontTools::renderTextFieldInClip(nullptr, "x"));
}

TEST_F(DisplayHelpersTest, BitmapOfAnObjectIsDrawnAtItsOrigin) {
    auto shape = std::make_shared<platform::Shape>();
    shape->graphics().beginFill(0xFF0000);
    // The fractional width is cut, not rounded: 10.7 gives a bitmap 10 pixels wide.
    shape->graphics().drawRect(0, 0, 10.7, 6);
    shape->setPosition(100, 100); // ignored
    auto data = ZOLK_DisplayObjectTools::getBitmapDataFromDisplayObject(shape);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->width(), 10);
    EXPECT_EQ(data->height(), 6);
    // The pixel is in ARGB order, the red fill with full alpha. With the shape's position applied,
    // the drawing would start at (100, 100), outside the 10 x 6 bitmap, and this pixel would not
    // be red.
    EXPECT_EQ(data->getPixel32(2, 2), 0xFFFF0000u);
    // A shape with nothing drawn has no area, so there is no bitmap and the refusal is reported.
    EXPECT_FALSE(ZOLK_DisplayObjectTools::getBitmapDataFromDisplayObject(std::make_shared<platform::Shape>()));
    EXPECT_TRUE(debug.contains("ZOLK_DisplayObjectTools::getBitmapDataFromDisplayObject"));
    EXPECT_TRUE(ZOLK_DisplayObjectTools::getBitmapFromDisplayObject(shape));
}

TEST_F(DisplayHelpersTest, ClipHelpers) {
    auto root = std::make_shared<platform::Clip>();
    auto a = std::make_shared<platform::Clip>();
    auto b = std::make_shared<platform::Clip>();
    a->addChild(b);
    root->addChild(a);
    // b lies two levels below root, so its state shows that the walk goes past the direct
    // children.
    ZOLK_DisplayObjectTools::stopAllChildClips(root);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(root->isPlaying()); // only the clips below
    ZOLK_DisplayObjectTools::playAllChildClips(root);
    EXPECT_TRUE(b->isPlaying());

    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(5);
    // The same label sits on two frames and the lookup gives the first, 3. An unknown label gives
    // 0, which cannot be mistaken for a frame because frames count from 1.
    clip->addLabel("go", 3);
    clip->addLabel("go", 4);
    EXPECT_EQ(ZOLK_DisplayObjectTools::getFrameNumberFromLabel(clip, "go"), 3);
    EXPECT_EQ(ZOLK_DisplayObjectTools::getFrameNumberFromLabel(clip, "none"), 0);
    int runs = 0;
    // The clip is on frame 1 twice, at the start and after coming back from frame 2, and the
    // callback runs once for each; the moves to frame 2 add nothing.
    ZOLK_DisplayObjectTools::injectFrame(clip, 1, [&] { ++runs; });
    clip->gotoAndStop(2);
    clip->gotoAndStop(1);
    clip->gotoAndStop(2);
    EXPECT_EQ(runs, 2);

    auto shape = std::make_shared<platform::Shape>();
    shape->setPosition(3, 4);
    shape->setRotation(30);
    // The copy keeps the concrete type, position and rotation. The angle is compared with a
    // tolerance to allow for floating-point rounding.
    auto copy = ZOLK_DisplayObjectTools::duplicateDisplayObject(shape);
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::Shape>(copy));
    EXPECT_DOUBLE_EQ(copy->x(), 3);
    EXPECT_NEAR(copy->rotation(), 30, 1e-9);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Clip>(ZOLK_DisplayObjectTools::duplicateDisplayObject(clip)));
}
