#include "game/utils/Utils.hpp"

#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {
constexpr std::uint32_t kGold = 0xFFD040;

// A text clip as the art makes one: a centred, self-sizing field "tfText" around the clip's origin.
platform::ClipPtr textClip(const std::string& fieldName = Utils::TF_TEXT) {
    auto field = std::make_shared<platform::TextField>();
    field->setName(fieldName);
    field->setSize(300, 30);
    field->setPosition(-150, -15);
    field->setMultiline(true);
    field->setAutoSize(platform::TextFieldAutoSize::CENTER);
    platform::TextFormat format;
    format.font = "BankGothic";
    format.size = 12;
    format.color = kGold;
    format.align = platform::TextFormatAlign::CENTER;
    field->setDefaultTextFormat(format);
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(field);
    return clip;
}

platform::TextFieldPtr fieldOf(const platform::ClipPtr& clip) {
    return std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName(Utils::TF_TEXT));
}

// A container that already holds something, so "on top" means something.
platform::DisplayContainerPtr container() {
    auto c = std::make_shared<platform::Sprite>();
    auto under = std::make_shared<platform::Shape>();
    under->graphics().beginFill(0x202040);
    under->graphics().drawRect(0, 0, 10, 10);
    c->addChild(under);
    return c;
}

// What an object shows at its place, drawn through a container of its own.
std::shared_ptr<platform::BitmapData> drawn(const platform::DisplayObjectPtr& object) {
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(object);
    auto picture = platform::BitmapData::create(640, 400);
    picture->draw(*holder);
    return picture;
}

int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}
} // namespace

class UtilsTest : public testsupport::HeadlessTest {
protected:
    testsupport::CapturedDebug debug;
};

TEST_F(UtilsTest, LiveTextGoesOnTopInTheArtsLookCentredOnItsY) {
    auto box = container();
    auto clip = textClip();
    // The HTML's own colour and size give way to the art's look at the size asked for.
    auto field = Utils::addTextField(clip, box, "<font color='#00FF00' size='8'>Level 12</font><br>Score", 30, 100, 200);
    ASSERT_TRUE(field);
    EXPECT_EQ(field, fieldOf(clip));
    EXPECT_EQ(box->getChildAt(box->numChildren() - 1), clip);
    EXPECT_EQ(clip->x(), 100);
    EXPECT_EQ(clip->y(), 200);
    EXPECT_EQ(field->text(), "Level 12\nScore");
    for (const auto& format : {field->getTextFormat(), field->defaultTextFormat()}) {
        EXPECT_EQ(format.size, 30);
        EXPECT_EQ(format.color, kGold);
        EXPECT_EQ(format.font, "BankGothic");
        EXPECT_EQ(format.align, platform::TextFormatAlign::CENTER);
    }

    // Two lines at the new size: half of the text above the clip's origin, half below.
    auto single = Utils::addTextField(textClip(), container(), "Level 12", 30, 0, 0);
    ASSERT_TRUE(single);
    const double twoLines = field->textHeight();
    EXPECT_GT(twoLines, 1.8 * single->textHeight());
    EXPECT_LT(twoLines, 2.2 * single->textHeight());
    EXPECT_DOUBLE_EQ(field->y(), -twoLines / 2);
    EXPECT_DOUBLE_EQ(single->y(), -single->textHeight() / 2);
    EXPECT_TRUE(debug.lines().empty());
}

TEST_F(UtilsTest, NewTextKeepsTheLookOfThePresentText) {
    auto field = Utils::addTextField(textClip(), container(), "Score", 19, 0, 0);
    ASSERT_TRUE(field);
    Utils::setTextInTextField(field, "<font color='#FF0000' size='40'>1250</font><br>points");
    EXPECT_EQ(field->text(), "1250\npoints");
    EXPECT_EQ(field->getTextFormat().size, 19);
    EXPECT_EQ(field->getTextFormat().color, kGold);

    // The look is the present text's, even where it differs from the field's default format.
    platform::TextFormat larger = field->getTextFormat();
    larger.size = 26;
    field->setTextFormat(larger);
    Utils::setTextInTextField(field, "2000");
    EXPECT_EQ(field->getTextFormat().size, 26);
    EXPECT_EQ(field->defaultTextFormat().size, 26);

    // Formatting again brings back the default format over the whole text.
    platform::TextFormat smaller = larger;
    smaller.size = 10;
    field->setTextFormat(smaller);
    Utils::formatTextField(field);
    EXPECT_EQ(field->getTextFormat().size, 26);

    Utils::setTextInTextField(nullptr, "x");
    Utils::formatTextField(nullptr);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Utils::setTextInTextField;TextField is null;Error",
                                                       "Utils::formatTextField;TextField is null;Error"}));
    EXPECT_EQ(field->text(), "2000");
}

TEST_F(UtilsTest, BakedCaptionStandsWhereTheClipWouldAndAddsAMargin) {
    auto box = container();
    auto clip = textClip();
    // A fixed box keeps the clip's bounds on whole pixels, so the baked copy lands on the same pixels.
    fieldOf(clip)->setAutoSize(platform::TextFieldAutoSize::NONE);
    fieldOf(clip)->setSize(300, 80);
    auto bitmap = Utils::addBitmapTextToContainer(clip, box, "Choose<br>your level", 24, 320, 220);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_EQ(box->getChildAt(box->numChildren() - 1), bitmap);
    // The clip goes nowhere and its field is not moved.
    EXPECT_FALSE(clip->parent());
    EXPECT_EQ(fieldOf(clip)->y(), -15);
    EXPECT_EQ(fieldOf(clip)->getTextFormat().size, 24);

    const platform::Rect bounds = clip->getBounds(clip.get());
    EXPECT_EQ(bitmap->bitmapData()->width(), int(bounds.width + 6));
    EXPECT_EQ(bitmap->bitmapData()->height(), int(bounds.height + 6));
    EXPECT_DOUBLE_EQ(bitmap->x(), 320 + bounds.x - 3);
    EXPECT_DOUBLE_EQ(bitmap->y(), 220 + bounds.y - 3);

    // Pixel for pixel what the live clip would show at (320, 220).
    auto baked = drawn(bitmap);
    clip->setPosition(320, 220);
    auto live = drawn(clip);
    int inked = 0, worst = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            if (live->getPixel32(x, y) >> 24) ++inked;
            worst = std::max(worst, channelGap(live->getPixel32(x, y), baked->getPixel32(x, y)));
        }
    EXPECT_GT(inked, 200);
    EXPECT_LE(worst, 2);
}

TEST_F(UtilsTest, AClipWithoutItsTextFieldGivesNothingAndIsLogged) {
    auto box = container();
    auto clip = textClip("tfTitle");
    EXPECT_FALSE(Utils::addTextField(clip, box, "x", 20, 5, 5));
    EXPECT_FALSE(Utils::addBitmapTextToContainer(clip, box, "x", 20, 5, 5));
    EXPECT_FALSE(Utils::addTextField(nullptr, box, "x", 20, 5, 5));
    EXPECT_FALSE(Utils::addBitmapTextToContainer(textClip(), nullptr, "x", 20, 5, 5));
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_FALSE(clip->parent());
    EXPECT_EQ(debug.lines(),
              (std::vector<std::string>{"Utils::addTextField;The text clip has no text field tfText;Error",
                                        "Utils::addBitmapTextToContainer;The text clip has no text field tfText;Error",
                                        "Utils::addTextField;The text clip is null;Error",
                                        "Utils::addBitmapTextToContainer;The container is null;Error"}));
}
