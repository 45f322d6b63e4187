/*
 * Puts text fields on the stage of a headless runtime and judges them by their getters, by what
 * input sent through the driver does to them, and by the pixels of the frame. The fixture paints
 * the stage white, so that inkIn can pick glyphs by colour inside the rectangle that box gives. A
 * driver.step() stands between changing a field and reading its pixels, because the frame has to
 * be drawn again first.
 */
#include "platform/text/TextField.hpp"

#include "platform/display/Shape.hpp"
#include "platform/text/FontRegistry.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using testsupport::CapturedDebug;
using testsupport::framePixel;

namespace {

// Bounding box of the picked pixels, right and bottom inclusive. The limits start out crossed
// over, so the first pixel replaces all four; while count is 0 they mean nothing.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
};

// The pixels inside a stage rectangle that a predicate picks, on a white stage.
template <class Pred>
Ink inkIn(Runtime& rt, Rect r, Pred pick) {
    Ink ink;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            // framePixel gives 0 outside the frame, which dark would take for black ink, so the
            // rectangle has to lie within the frame.
            std::uint32_t p = framePixel(rt, x, y);
            int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            if (!pick(red, green, blue)) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    return ink;
}

// Pure red and the paler pixels at glyph edges do not count, as each channel must be below half.
bool dark(int r, int g, int b) { return r < 128 && g < 128 && b < 128; }

class TextFieldTest : public testsupport::HeadlessTest {
protected:
    TextFieldTest() { stage().color = 0xFFFFFF; }

    TextFieldPtr addField(double x, double y, double w, double h) {
        auto tf = std::make_shared<TextField>();
        tf->setPosition(x, y);
        tf->setSize(w, h);
        stage().addChild(tf);
        return tf;
    }

    TextFieldPtr addInput(double x, double y, double w, double h) {
        auto tf = addField(x, y, w, h);
        tf->setType(TextFieldType::INPUT);
        return tf;
    }

    Rect box(const TextFieldPtr& tf) { return tf->getBounds(&stage()); }
};

} // namespace

TEST_F(TextFieldTest, LineBreaksReadBackAsNewlinesAndAddLines) {
    auto tf = addField(0, 0, 300, 200);
    tf->setHtmlText("one");
    double oneLine = tf->textHeight();
    EXPECT_GT(oneLine, 10);

    // The paragraph starts a line of its own and leaves no newline at the end, so one br and one p
    // make three lines.
    tf->setHtmlText("one<br>two<p align=\"center\">three</p>");
    EXPECT_EQ(tf->text(), "one\ntwo\nthree");
    EXPECT_NEAR(tf->textHeight(), 3 * oneLine, 1.0);
    EXPECT_EQ(tf->visibleText(), "one\ntwo\nthree");

    // A carriage return with its line feed is one break, so this gives three lines, not four.
    tf->setText("a\r\nb\rc");
    EXPECT_EQ(tf->text(), "a\nb\nc");
    EXPECT_NEAR(tf->textHeight(), 3 * oneLine, 1.0);
}

TEST_F(TextFieldTest, EntitiesAndUnknownTagsShowAsText) {
    auto tf = addField(0, 0, 400, 100);
    // Entities must be decoded after tags are recognised: the b tag spelled with entities ends up
    // as plain characters and turns nothing bold. The lone ampersand in AT&T starts no entity and
    // stays.
    tf->setHtmlText("&lt;b&gt; &amp; &#65;&#x42; AT&T <script>x()</script><img src='a'>");
    EXPECT_EQ(tf->text(), "<b> & AB AT&T <script>x()</script><img src='a'>");
    EXPECT_FALSE(tf->getTextFormat().bold);
    EXPECT_TRUE(driver.isTextVisible("<script>x()</script>"));
}

TEST_F(TextFieldTest, ColourSizeAndAlignmentReachThePixels) {
    TextFormat fmt;
    fmt.size = 40;
    auto red = addField(20, 20, 300, 60);
    red->setHtmlText("<font color=\"#FF0000\">MMM</font>");
    auto small = addField(20, 100, 300, 60);
    small->setDefaultTextFormat(fmt);
    small->setHtmlText("<font size=\"10\">MMM</font>");
    auto big = addField(20, 180, 300, 60);
    big->setDefaultTextFormat(fmt);
    big->setHtmlText("MMM");

    std::vector<TextFieldPtr> aligned;
    for (const char* a : {"left", "center", "right"}) {
        // Rows start at 260, 330 and 400; being 60 high they leave 10 pixels between them, so a
        // scan meets no neighbour's ink.
        auto tf = addField(20, 260 + 70 * double(aligned.size()), 300, 60);
        tf->setDefaultTextFormat(fmt);
        tf->setHtmlText(std::string("<p align=\"") + a + "\">II</p>");
        aligned.push_back(tf);
    }
    driver.step();

    Ink r = inkIn(*rt, box(red), [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    EXPECT_GT(r.count, 50);
    Ink s = inkIn(*rt, box(small), dark), b = inkIn(*rt, box(big), dark);
    ASSERT_GT(s.count, 0);
    ASSERT_GT(b.count, 0);
    // Sizes 40 and 10 should differ about fourfold; asking for three leaves room for whole-pixel
    // rounding.
    EXPECT_GT(b.bottom - b.top, 3 * (s.bottom - s.top));
    EXPECT_EQ(small->getTextFormat().size, 10);

    // Left sits at the gutter, centre in the middle, right against the far gutter.
    Ink left = inkIn(*rt, box(aligned[0]), dark), mid = inkIn(*rt, box(aligned[1]), dark),
        right = inkIn(*rt, box(aligned[2]), dark);
    // The box runs from x 20 to 320, so its middle is 170. The 12 pixels allow for the gutter and
    // the blank beside the letter.
    EXPECT_LT(left.left - 20, 12);
    EXPECT_NEAR((mid.left + mid.right) / 2.0, 20 + 150, 4);
    EXPECT_LT(320 - right.right, 12);
    EXPECT_EQ(aligned[1]->getTextFormat().align, "center");
}

TEST_F(TextFieldTest, TextFormatOverTheWholeTextAndDefaultFormatForNewText) {
    auto tf = addField(0, 0, 300, 100);
    tf->setHtmlText("<font color=\"#FF0000\" size=\"30\" face=\"BankGothic\"><b>red</b></font> rest");
    // The text has two looks, and getTextFormat answers with that of its start, the bold 30 of the
    // first word.
    TextFormat first = tf->getTextFormat();
    EXPECT_EQ(first.color, 0xFF0000u);
    EXPECT_EQ(first.size, 30);
    EXPECT_EQ(first.font, "BankGothic");
    EXPECT_TRUE(first.bold);

    // What setHtmlText gives back through htmlText comes back the same.
    std::string html = tf->htmlText();
    double height = tf->textHeight();
    tf->setHtmlText(html);
    EXPECT_EQ(tf->text(), "red rest");
    EXPECT_EQ(tf->getTextFormat(), first);
    EXPECT_DOUBLE_EQ(tf->textHeight(), height);

    TextFormat blue;
    blue.color = 0x0000FF;
    blue.size = 10;
    blue.align = TextFormatAlign::RIGHT;
    // Given no range, this replaces the format of the whole text, bold and face included, so the
    // result equals blue in full.
    tf->setTextFormat(blue);
    EXPECT_EQ(tf->getTextFormat(), blue);
    EXPECT_LT(tf->textHeight(), height / 2);
    EXPECT_EQ(tf->htmlText(), "red rest");

    // The default format is for text set later; the text already there keeps its look.
    TextFormat big;
    big.size = 24;
    tf->setDefaultTextFormat(big);
    EXPECT_EQ(tf->getTextFormat(), blue);
    tf->setHtmlText("next");
    EXPECT_EQ(tf->getTextFormat(), big);

    // Format kept across a change of text, as the text helpers do it.
    TextFormat kept = tf->getTextFormat();
    tf->setHtmlText("<font size=\"8\">other</font>");
    // The default format alone would leave the word at size 8, as it does not touch text already
    // set; setTextFormat brings it to 24.
    tf->setDefaultTextFormat(kept);
    tf->setTextFormat(kept);
    EXPECT_EQ(tf->getTextFormat().size, 24);
}

TEST_F(TextFieldTest, BoxSizeAutoSizeAndWordWrap) {
    auto tf = addField(100, 0, 200, 50);
    tf->setScale(2);
    // The call goes through the base type and must still end in the field's own resizing, not in a
    // change of scale. A width of 300 at scale 2 is a box of 150 in the field's own units.
    DisplayObject& asObject = *tf;
    asObject.setWidth(300); // resizes the box; the scale stays
    EXPECT_DOUBLE_EQ(tf->scaleX(), 2);
    EXPECT_DOUBLE_EQ(tf->width(), 300);
    EXPECT_DOUBLE_EQ(tf->getBounds().width, 150);
    tf->setScale(1);

    tf->setText("some words");
    double w = tf->textWidth();
    tf->setAutoSize(TextFieldAutoSize::CENTER);
    EXPECT_DOUBLE_EQ(tf->width(), w + 4);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    // With the scale back at 1 the box ran from 100 to 250, so its centre is 175.
    EXPECT_NEAR(tf->x() + tf->width() / 2, 100 + 75, 1e-9); // the centre stayed
    tf->setAutoSize(TextFieldAutoSize::RIGHT);
    tf->setText("some words and more");
    // The box centred on 175 was w + 4 wide, which puts its right edge at 175 + (w + 4) / 2;
    // longer text now moves x instead.
    EXPECT_NEAR(tf->x() + tf->width(), 100 + 75 + (w + 4) / 2, 1e-9); // the right edge stayed

    auto wrap = addField(0, 300, 120, 20);
    wrap->setWordWrap(true);
    wrap->setAutoSize(TextFieldAutoSize::LEFT);
    wrap->setText("a long sentence that cannot fit on one line of this box");
    // Word wrap holds the width at 120 and leaves autosize the height alone. Less the 4 pixels of
    // gutter, 116 remain for a line.
    EXPECT_DOUBLE_EQ(wrap->width(), 120);
    EXPECT_GT(wrap->textHeight(), 3 * 12);
    EXPECT_LE(wrap->textWidth(), 116);
    EXPECT_DOUBLE_EQ(wrap->height(), wrap->textHeight() + 4);

    CapturedDebug log;
    tf->setAutoSize("sideways");
    EXPECT_EQ(tf->autoSize(), "right");
    EXPECT_TRUE(log.contains("sideways"));
}

TEST_F(TextFieldTest, FontsByTheArtsNamesWithAFallback) {
    auto& fonts = FontRegistry::getInstance();
    // The flag says that the face brings bold with it, which is why BankGothic without bold
    // measures like League Spartan with bold below.
    EXPECT_EQ(fonts.resolve("BankGothic"), (FontRegistry::Resolved{"League Spartan", true}));
    EXPECT_EQ(fonts.resolve("Cooper Black"), (FontRegistry::Resolved{"DejaVu Serif", true}));
    EXPECT_EQ(fonts.resolve("Nope, DejaVu Sans Mono"), (FontRegistry::Resolved{"DejaVu Sans Mono", false}));
    EXPECT_TRUE(fonts.hasFont("bankgothic"));
    EXPECT_FALSE(fonts.hasFont("No Such Face"));

    // The art's face really draws in League Spartan Bold.
    auto measure = [&](const std::string& font, bool bold) {
        TextField tf;
        TextFormat f;
        f.font = font;
        f.bold = bold;
        f.size = 30;
        tf.setDefaultTextFormat(f);
        tf.setText("Tessarix 123");
        return tf.textWidth();
    };
    EXPECT_DOUBLE_EQ(measure("BankGothic", false), measure("League Spartan", true));
    EXPECT_NE(measure("BankGothic", false), measure("DejaVu Sans", false));

    CapturedDebug log;
    // The unknown face is asked for three times, twice by format and once by tag, yet one line in
    // total may name it. The hasFont call above must not use up that report.
    double unknown = measure("No Such Face", false);
    measure("No Such Face", false);
    TextField html;
    html.setHtmlText("<font face=\"No Such Face\">Tessarix 123</font>");
    EXPECT_EQ(unknown, measure("DejaVu Sans", false));
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](auto& l) { return l.find("No Such Face") != std::string::npos; }),
              1);
}

TEST_F(TextFieldTest, TypingThroughTheDriverWithEditingKeys) {
    auto tf = addInput(100, 100, 300, 30);
    int changes = 0;
    tf->addEventListener(EventType::CHANGE, [&](Event&) { ++changes; });
    std::vector<int> keys;
    stage().addEventListener(EventType::KEY_DOWN, [&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode); });

    driver.type("ignored"); // no focus yet
    EXPECT_EQ(tf->text(), "");
    driver.tap(150, 115);
    EXPECT_EQ(stage().focus(), tf);
    driver.type("Alice");
    driver.key(Keyboard::BACKSPACE);
    EXPECT_EQ(tf->text(), "Alic");
    // The caret goes from 4 to 2, so the accented letter lands after Al and the caret ends at 3.
    // Indexes count characters; in bytes it would be 4.
    driver.key(Keyboard::LEFT);
    driver.key(Keyboard::LEFT);
    driver.type("\xC3\xA9"); // é
    EXPECT_EQ(tf->text(), "Al\xC3\xA9ic");
    EXPECT_EQ(tf->caretIndex(), 3);
    driver.key(Keyboard::BACKSPACE); // removes the whole two-byte character
    driver.key(Keyboard::HOME);
    driver.key(Keyboard::DELETE);
    driver.key(Keyboard::END);
    driver.type("e!");
    EXPECT_EQ(tf->text(), "lice!");
    driver.key(Keyboard::RIGHT); // at the end already
    driver.key(Keyboard::ENTER); // single line: no newline, but listeners see the key
    driver.type("a\nb");         // pasted lines join
    EXPECT_EQ(tf->text(), "lice!ab");
    // One change per edit, not per character: Alice, Backspace, the accented letter, Backspace,
    // Delete, e! and the pasted text make 7. Caret moves and Enter on a single line add none.
    EXPECT_EQ(changes, 7);
    EXPECT_NE(std::find(keys.begin(), keys.end(), Keyboard::ENTER), keys.end());

    tf->setMultiline(true);
    // Enter now inserts a newline, and Home goes to the start of the caret's line, so the next
    // mark lands before the c.
    driver.key(Keyboard::ENTER);
    driver.type("c");
    driver.key(Keyboard::HOME);
    driver.type(">");
    EXPECT_EQ(tf->text(), "lice!ab\n>c");

    // A dynamic field neither takes the focus nor edits.
    auto label = addField(100, 200, 300, 30);
    label->setText("label");
    driver.tap(150, 215);
    EXPECT_EQ(stage().focus(), nullptr);
    label->handleTextInput("x");
    EXPECT_EQ(label->text(), "label");
}

TEST_F(TextFieldTest, MaxCharsLimitsTypedAndPastedText) {
    auto tf = addInput(0, 0, 300, 30);
    tf->setMaxChars(5);
    stage().setFocus(tf);
    driver.type("Alexander");
    EXPECT_EQ(tf->text(), "Alexa");
    driver.type("x");
    EXPECT_EQ(tf->text(), "Alexa");
    driver.key(Keyboard::BACKSPACE);
    driver.key(Keyboard::HOME);
    // Backspace left four characters and Home put the caret in front of them. The limit and
    // length() count characters: the result is 5 long but takes 6 bytes.
    driver.type("\xC3\xA9\xC3\xA9\xC3\xA9"); // three two-byte characters, room for one
    EXPECT_EQ(tf->text(), "\xC3\xA9" "Alex");
    EXPECT_EQ(tf->length(), 5);

    // Code may set any text; the limit is for the user.
    tf->setText("longer than five");
    EXPECT_EQ(tf->text(), "longer than five");
    // 0 means no limit. The mark lands at the end, so setText must have moved the caret there from
    // its place after the accented letter.
    tf->setMaxChars(0);
    driver.type("!");
    EXPECT_EQ(tf->text(), "longer than five!");
}

TEST_F(TextFieldTest, FocusInAndOutThroughTheStage) {
    auto a = addInput(0, 0, 200, 30), b = addInput(0, 50, 200, 30);
    std::vector<std::string> seen;
    for (auto& [tf, name] : {std::pair{a, "a"}, std::pair{b, "b"}})
        for (const char* type : {EventType::FOCUS_IN, EventType::FOCUS_OUT})
            tf->addEventListener(type, [&seen, n = std::string(name)](Event& e) { seen.push_back(n + ":" + e.type()); });

    driver.tap(10, 10);
    driver.tap(10, 60);
    driver.tap(400, 400); // empty stage
    // A field's focusOut comes before the next one's focusIn, and the tap on empty stage adds a
    // focusOut alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:focusIn", "a:focusOut", "b:focusIn", "b:focusOut"}));

    EXPECT_FALSE(a->requestSoftKeyboard());
    a->setNeedsSoftKeyboard(true);
    EXPECT_TRUE(a->needsSoftKeyboard());
}

TEST_F(TextFieldTest, CaretAndTranslucencyAreDrawn) {
    auto tf = addInput(10, 10, 200, 40);
    TextFormat f;
    f.size = 24;
    tf->setDefaultTextFormat(f);
    driver.step();
    Rect r = box(tf);
    // Empty and unfocused, the field shows no dark pixel, so what is dark after the focus is the
    // caret.
    EXPECT_EQ(inkIn(*rt, r, dark).count, 0);
    stage().setFocus(tf);
    driver.step();
    Ink caret = inkIn(*rt, r, dark);
    EXPECT_GT(caret.count, 15);
    EXPECT_LE(caret.right - caret.left, 1);

    auto faded = addField(10, 100, 200, 60);
    TextFormat red;
    red.size = 40;
    red.color = 0xFF0000;
    faded->setDefaultTextFormat(red);
    faded->setText("MMM");
    // Half red over white keeps red at 255 and brings green and blue to about 128, inside the band
    // picked for half. Finding no solid red shows that the alpha was not ignored.
    faded->setAlpha(0.5);
    driver.step();
    Ink full = inkIn(*rt, box(faded), [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    Ink half = inkIn(*rt, box(faded), [](int r, int g, int b) { return r > 200 && g > 100 && g < 150 && b > 100 && b < 150; });
    EXPECT_EQ(full.count, 0);
    EXPECT_GT(half.count, 50);
}

TEST_F(TextFieldTest, ScreenshotOfSomeFields) {
    stage().color = 0x1B1640;
    auto add = [&](double x, double y, double w, double h, const TextFormat& f, const std::string& html) {
        auto tf = addField(x, y, w, h);
        // The default format goes first, as it applies to text set afterwards and not to text
        // already there.
        tf->setDefaultTextFormat(f);
        tf->setHtmlText(html);
        return tf;
    };
    TextFormat title;
    title.font = "BankGothic";
    title.size = 56;
    title.color = 0xF2C14E;
    title.align = TextFormatAlign::CENTER;
    add(0, 40, 640, 80, title, "TESSARIX");

    TextFormat body;
    body.font = "BankGothic";
    body.size = 26;
    body.color = 0xFFFFFF;
    body.align = TextFormatAlign::CENTER;
    add(40, 150, 560, 120, body,
        "Clear groups of <font color=\"#4FA3FF\">blue</font>, <font color=\"#FF5A5A\">red</font> and "
        "<font color=\"#FFE14D\">yellow</font> cubes<br><font size=\"18\">before the rows reach the top</font>");

    TextFormat plain;
    plain.size = 20;
    plain.color = 0xDDDDFF;
    auto wrapped = add(40, 290, 270, 150, plain,
                       "<p align=\"left\">Left aligned text that wraps over <b>several</b> <i>lines</i> "
                       "&amp; <u>keeps</u> &lt;tags&gt;</p>");
    wrapped->setWordWrap(true);
    auto right = add(330, 290, 270, 150, plain,
                     "<p align=\"right\">Right aligned<br>Score: <font color=\"#F2C14E\">12 345</font></p>"
                     "<p align=\"center\"><font face=\"Cooper Black\" size=\"24\">Cooper Black</font></p>");
    right->setBorder(true);
    right->setBorderColor(0x6A5ACD);

    TextFormat input;
    input.font = "BankGothic";
    input.size = 28;
    input.color = 0x1B1640;
    auto name = addInput(120, 480, 400, 38);
    name->setDefaultTextFormat(input);
    name->setBackground(true);
    name->setBorder(true);
    name->setBorderColor(0xF2C14E);
    name->setMaxChars(15);
    // This point is inside the input field, which spans 120 to 520 by 480 to 518, so the typing
    // reaches it.
    driver.tap(320, 500);
    driver.type("Alice");

    driver.step();
    ASSERT_TRUE(driver.shot(testsupport::screensDir() + "/text_fields.png"));
    EXPECT_TRUE(driver.isTextVisible("TESSARIX"));
    EXPECT_EQ(name->text(), "Alice");
}
