/*
 * Builds window art in code, wraps it in the framework's window classes and drives it with a
 * simulated pointer. A window looks up the art's children by name, fills the text fields, makes
 * the buttons, and hooks up the close mark and drag handle. Closes, drags and button events land
 * in separate lists, so a test can tell which control reported what. Showing puts a window on a
 * stage layer and hiding takes it off. Several tests then destroy a window at awkward moments,
 * such as during a drag or from inside its own close callback.
 */
#include "UiTestSupport.hpp"

#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/display/ui/ZOLK_GenericCheckBoxWithText.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/display/ui/ZOLK_SystemWindow.hpp"

#include <gtest/gtest.h>

using Layers = ZOLK_StageLayerTypes;

namespace {
// The cast gives null when the child is missing or is not a text field, and callers dereference
// the result directly, so use it only for names the clip surely holds.
platform::TextFieldPtr text(const platform::ClipPtr& clip, const std::string& name) {
    return std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName(name));
}

// The height follows the font size and line count: size 22 gives 22 * 1.4 + 6 = 36.8 for one line
// and 67.6 for two.
platform::TextFieldPtr label(const std::string& name, const std::string& drawn, double x, double y, double w = 400,
                             double size = 22, std::uint32_t colour = 0xFFFFFF, int lines = 1,
                             const char* align = platform::TextFormatAlign::CENTER) {
    auto tf = uitest::field(name, "", w, size * 1.4 * lines + 6);
    tf->setMultiline(lines > 1);
    platform::TextFormat format;
    format.font = "BankGothic";
    format.size = size;
    format.color = colour;
    format.align = align;
    tf->setDefaultTextFormat(format);
    tf->setText(drawn);
    tf->setPosition(x, y);
    return tf;
}

// A pill button clip with normal, over and down looks and its own label field.
platform::ClipPtr pill(const std::string& name, double x, double y, bool withText) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setName(name);
    const std::uint32_t colours[] = {0x3B5BDB, 0x5C7CFA, 0x2B3F9E};
    const char* labels[] = {"mouse_normal", "mouse_over", "mouse_down"};
    // Frames count from 1 and the arrays from 0, hence f - 1: frame 2 gets the second colour and
    // the label "mouse_over". The buttons find their looks by these labels, so a renamed label
    // breaks them.
    for (int f = 1; f <= 3; ++f) {
        auto shape = std::make_shared<platform::Shape>();
        shape->graphics().beginFill(colours[f - 1]);
        shape->graphics().drawRoundRect(0, 0, 220, 60, 30, 30);
        clip->placeChild(shape, f, f);
        clip->addLabel(labels[f - 1], f);
    }
    if (withText) clip->addChild(label("tfText", "", 10, 13, 200, 24));
    clip->setPosition(x, y);
    return clip;
}

// A check box clip: a rounded box, lighter when the pointer is over it, with a tick when checked,
// and its label field to the right.
platform::ClipPtr checkBox(const std::string& name, double x, double y) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setName(name);
    const char* labels[] = {"mouse_normal", "mouse_over", "mouse_checked", "mouse_checked_over"};
    for (int f = 1; f <= 4; ++f) {
        auto box = std::make_shared<platform::Shape>();
        // Frames pair up as plain and over, first unchecked and then checked. Frame 2 is over
        // only, frame 3 checked only, and frame 4 both, which matches the order of the labels
        // above.
        const bool over = f % 2 == 0, checked = f > 2;
        box->graphics().lineStyle(3, 0xF5C542);
        box->graphics().beginFill(over ? 0x3B3F7A : 0x262A5E);
        box->graphics().drawRoundRect(0, 0, 36, 36, 10, 10);
        box->graphics().endFill();
        if (checked) {
            box->graphics().lineStyle(5, 0x69DB7C);
            box->graphics().moveTo(8, 19);
            box->graphics().lineTo(15, 27);
            box->graphics().lineTo(29, 9);
        }
        clip->placeChild(box, f, f);
        clip->addLabel(labels[f - 1], f);
    }
    clip->addChild(label("tfText", "", 50, 5, 200, 22, 0xFFFFFF, 1, platform::TextFormatAlign::LEFT));
    clip->setPosition(x, y);
    return clip;
}

// A panel 480×620 with a title, three texts, two text buttons, one plain button, a check box (the
// window leaves it to its owner), close and drag.
platform::ClipPtr panel() {
    // The tests work out their tap points from the positions given here, so moving a child means
    // changing them too. For instance, btnText00 stands at (130, 270) and is 220 by 60, so a tap
    // at (230, 300) in the window's own coordinates hits it.
    auto clip = std::make_shared<platform::Clip>();
    auto back = std::make_shared<platform::Shape>();
    back->graphics().beginFill(0x000000, 0.35);
    back->graphics().drawRoundRect(8, 10, 480, 620, 36, 36);
    back->graphics().beginFill(0x1B1E4B);
    back->graphics().drawRoundRect(0, 0, 480, 620, 36, 36);
    back->graphics().beginFill(0xF5C542);
    back->graphics().drawRect(40, 78, 400, 3);
    clip->addChild(back);
    clip->addChild(label("tfTitle", "drawn title", 40, 22, 400, 30, 0xF5C542));
    clip->addChild(label("tf00", "drawn 0", 40, 100));
    clip->addChild(label("tf01", "drawn 1", 40, 136, 400, 22, 0xFFFFFF, 2));
    clip->addChild(label("tf02", "drawn 2", 40, 210, 400, 18, 0xADB5BD));
    clip->addChild(pill("btnText00", 130, 270, true));
    clip->addChild(pill("btnText01", 130, 350, true));
    clip->addChild(pill("btn00", 130, 430, false));
    clip->addChild(checkBox("chkSound", 150, 512));
    auto close = std::make_shared<platform::Clip>();
    close->setName("btnClose");
    auto mark = std::make_shared<platform::Shape>();
    mark->graphics().beginFill(0xE03131);
    // The circle is centred on the clip's origin, so the clip's position (450, 30) is itself the
    // point to tap.
    mark->graphics().drawCircle(0, 0, 20);
    close->addChild(mark);
    close->setPosition(450, 30);
    clip->addChild(close);
    auto drag = std::make_shared<platform::Clip>();
    drag->setName("btnDrag");
    // With the position set below, the handle covers x 210 to 270 and y 596 to 608. The drag tests
    // press it at (240, 602), its middle.
    drag->addChild(testsupport::filledRect(60, 12, 0x495057));
    drag->setPosition(210, 596);
    clip->addChild(drag);
    return clip;
}
} // namespace

class WindowTest : public uitest::UiTest {
protected:
    // Builds the record the windows are made from, wired to this fixture's lists. An absent
    // optional means "leave the art as drawn", so tests pass nullopt to switch a part off. The
    // clip is taken by value, which lets a test keep its own pointer to inspect the art
    // afterwards. The lambdas hold this fixture, so a window must not report after the test has
    // ended.
    ZOLK_GenericWindowParams params(platform::ClipPtr clip, std::optional<std::string> title = "Paused",
                                    std::optional<std::vector<std::string>> texts = std::vector<std::string>{"one", "two<br>lines"},
                                    std::optional<std::vector<std::string>> buttonTexts = std::vector<std::string>{"Resume", "Quit"}) {
        return ZOLK_GenericWindowParams(
            "pause", std::move(title), std::move(clip), std::move(texts), std::move(buttonTexts),
            [this](const std::shared_ptr<ZOLK_GenericWindow>& w) { closes.push_back(w ? w->id() : "?"); }, recorder(),
            [this](bool on) { drags.push_back(on); });
    }
    std::shared_ptr<ZOLK_Layer> layer(int id) { return ZOLK_Stage::getInstance()->getLayerById(id); }

    std::vector<std::string> closes;
    // One entry for each report from the drag handle: true when a drag starts and false when it
    // ends.
    std::vector<bool> drags;
};

TEST_F(WindowTest, GenericWindowIsFilledFromItsRecordAndWorksOnTheInterfaceLayer) {
    auto clip = panel();
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(clip));
    EXPECT_EQ(window->id(), "pause");
    EXPECT_EQ(window->getChildAt(0), clip);
    EXPECT_EQ(text(clip, "tfTitle")->text(), "Paused");
    EXPECT_FALSE(text(clip, "tfTitle")->selectable());
    EXPECT_EQ(text(clip, "tf00")->text(), "one");
    // The <br> in the record's text becomes a line break in the field.
    EXPECT_EQ(text(clip, "tf01")->text(), "two\nlines");
    EXPECT_EQ(text(clip, "tf02")->text(), "drawn 2"); // beyond the list
    // Text buttons come first and plain ones after them, whatever else the art holds. The list
    // leaves out the check box, the close mark and the drag handle, so an index into buttons()
    // counts only these two groups.
    std::vector<std::string> ids;
    for (const auto& b : window->buttons()) ids.push_back(b->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"btnText00", "btnText01", "btn00"}));
    EXPECT_EQ(std::dynamic_pointer_cast<ZOLK_GenericButtonWithText>(window->buttons()[1])->text(), "Quit");

    auto backdrop = std::make_shared<platform::Sprite>();
    backdrop->graphics().beginFill(0x2B2F77);
    backdrop->graphics().drawRect(0, 0, 640, 960);
    ZOLK_Stage::getInstance()->addElement(backdrop, Layers::BACKGROUND);
    // The owner makes the check box of the window's art, as the playing screen does its sound switch.
    auto boxClip = std::dynamic_pointer_cast<platform::Clip>(clip->getChildByName("chkSound"));
    auto sound = ZOLK_Create<ZOLK_GenericCheckBoxWithText>("chkSound", boxClip, "Sound off", "mute", recorder());
    sound->checked(true);
    // Pointer positions below are stage coordinates: window position plus child position plus a
    // point inside the child. For btnText00 that is 80 + 130 + 100 = 310 across and 170 + 270 + 30
    // = 470 down.
    window->setPosition(80, 170);
    window->show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parent(), layer(Layers::INTERFACE));
    EXPECT_TRUE(window->mouseEnabled());
    EXPECT_TRUE(window->mouseChildren());
    driver.step();
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/framework_generic_window.png"));
    // The tick is drawn (green) and the label stands beside the box.
    EXPECT_EQ(testsupport::framePixel(*rt, 80 + 150 + 15, 170 + 512 + 27) & 0xFFFFFF, 0x69DB7Cu);
    EXPECT_EQ(sound->text(), "Sound off");
    // A tap on the box turns it over and reports it; the window's own buttons are not involved.
    driver.tap(80 + 150 + 18, 170 + 512 + 18);
    // The box began checked, so one tap clears it. The pointer still rests on it, which is why the
    // frame is "mouse_over" and not "mouse_normal".
    EXPECT_FALSE(sound->checked());
    EXPECT_EQ(boxClip->currentFrameLabel(), "mouse_over");
    EXPECT_EQ(events.back(), "mouseUp:chkSound");
    // The check box shares its recorder with the window's buttons, so its events have to go before
    // the buttons' exact sequence is compared.
    events.clear();
    sound->destroy();

    // The window's buttons take the pointer and report to the record's callback; the stage hears nothing.
    driver.tap(80 + 130 + 100, 170 + 270 + 30);
    driver.tap(80 + 130 + 100, 170 + 430 + 30);
    // The mouseOut of the first button comes from the second tap moving away from it. The second
    // button has no mouseOut yet, as the pointer is still over it.
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:btnText00", "mouseMove:btnText00", "mouseDown:btnText00",
                                                "mouseUp:btnText00", "mouseOut:btnText00", "mouseOver:btn00",
                                                "mouseMove:btn00", "mouseDown:btn00", "mouseUp:btn00"}));
    EXPECT_TRUE(watcher->seen.empty());

    // The drag handle moves the window with the pointer, the grab offset kept.
    events.clear();
    driver.move(80 + 240, 170 + 602);
    driver.press(80 + 240, 170 + 602);
    driver.move(80 + 240 + 30, 170 + 602 - 50);
    // The pointer moved by (30, -50), and so did the window: from 80 to 110 across and from 170 to
    // 120 down.
    EXPECT_DOUBLE_EQ(window->x(), 110);
    EXPECT_DOUBLE_EQ(window->y(), 120);
    driver.release(80 + 240 + 30, 170 + 602 - 50);
    // A move after the release must leave the window where it was dropped.
    driver.move(0, 0);
    EXPECT_DOUBLE_EQ(window->x(), 110);
    EXPECT_EQ(drags, (std::vector<bool>{true, false}));

    // A release on the close mark hides the window; the owner's buttons callback hears neither control.
    driver.tap(110 + 450, 120 + 30);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->parent());
    EXPECT_EQ(closes, (std::vector<std::string>{"pause"}));
    // Only the pointer leaving the plain button on its way to the handle.
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOut:btn00"}));
    EXPECT_TRUE(watcher->seen.empty());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    window->destroy();
}

// Fields tf00 to tf10 exist, tf11 does not, and tf12 does. The scan ends at the missing tf11, so
// tf12 keeps its drawn text although the list has an entry for it. Buttons follow the same rule:
// without btn00, the existing btn01 is not reached.
TEST_F(WindowTest, ScansStopAtTheFirstGapAndNamesUseTwoDigitsAtLeast) {
    auto clip = std::make_shared<platform::Clip>();
    for (int i = 0; i <= 10; ++i) clip->addChild(uitest::field(i < 10 ? "tf0" + std::to_string(i) : "tf10", "drawn"));
    clip->addChild(uitest::field("tf12", "drawn"));
    std::vector<std::string> texts;
    for (int i = 0; i <= 12; ++i) texts.push_back("t" + std::to_string(i));
    clip->addChild(pill("btnText00", 0, 0, true));
    clip->addChild(pill("btnText01", 0, 0, true)); // only one button text: stays art
    clip->addChild(pill("btn01", 0, 0, false));    // no btn00: no plain buttons
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(clip, "T", texts, std::vector<std::string>{"Only"}));
    EXPECT_EQ(text(clip, "tf09")->text(), "t9");
    EXPECT_EQ(text(clip, "tf10")->text(), "t10");
    EXPECT_EQ(text(clip, "tf12")->text(), "drawn");
    // The assert ends the test here if the list is empty, since the next line indexes into it.
    ASSERT_EQ(window->buttons().size(), 1u);
    EXPECT_EQ(window->buttons()[0]->id(), "btnText00");
    window->destroy();
}

TEST_F(WindowTest, BlankOrMissingTitleAndTextsLeaveTheDrawnContent) {
    // Runs the same checks for a title of one space and for no title at all, because both must
    // count as nothing to write.
    for (std::optional<std::string> title : {std::optional<std::string>(" "), std::optional<std::string>()}) {
        auto clip = panel();
        auto window = ZOLK_Create<ZOLK_GenericWindow>(params(clip, title, std::nullopt, std::nullopt));
        EXPECT_EQ(text(clip, "tfTitle")->text(), "drawn title");
        // Fields are made unselectable only when the window fills them, so an untouched title
        // keeps its setting.
        EXPECT_TRUE(text(clip, "tfTitle")->selectable());
        EXPECT_EQ(text(clip, "tf00")->text(), "drawn 0");
        EXPECT_EQ(window->buttons().size(), 1u); // only the plain button
        window->destroy();
    }
}

// The close callback is tied to the call of hide, not to a change of state. An owner that counts
// closes, or acts on them, has to cope with a repeat.
TEST_F(WindowTest, ShowAndHideAreIdempotentAndTheCloseCallbackFollowsEveryHide) {
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(panel()));
    window->show();
    window->show();
    EXPECT_EQ(layer(Layers::INTERFACE)->numChildren(), 1);
    window->hide();
    EXPECT_FALSE(window->parent());
    window->hide(); // hidden already: the callback still runs
    EXPECT_EQ(closes.size(), 2u);
    window->show();
    closes.clear();
    // Destroying a window hides it first, which accounts for the single close reported after the
    // list was cleared.
    window->destroy();
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_FALSE(window->parent());
    // Its buttons are gone with it.
    driver.tap(130 + 100, 270 + 30);
    EXPECT_TRUE(events.empty());
}

// The layer is picked when the window is shown, so a type set beforehand decides where it goes.
// The window stays at (0, 0) here, which makes the close mark's own position the tap point.
TEST_F(WindowTest, LayerTypeChoosesTheLayerOfTheNextShow) {
    auto window = ZOLK_Create<ZOLK_SimpleWindow>("saveError", panel());
    EXPECT_EQ(window->layerType(), Layers::INTERFACE);
    window->layerType(Layers::SYSTEM);
    window->show();
    EXPECT_EQ(window->parent(), layer(Layers::SYSTEM));
    // Its close mark works there too.
    driver.tap(450, 30);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->parent());
    EXPECT_TRUE(watcher->seen.empty());
    window->show();
    window->hide();
    EXPECT_FALSE(window->parent());
    window->destroy();
}

// This kind of window ignores the layer type it is given and does not track being shown. Its
// isVisible() is false even while it is on the layer, so code has to look at parent() to learn
// whether it is up.
TEST_F(WindowTest, SystemWindowAlwaysUsesTheSystemLayerAndKeepsNoShownFlag) {
    auto a = ZOLK_Create<ZOLK_SystemWindow>("console", panel());
    auto b = ZOLK_Create<ZOLK_SystemWindow>("watch", panel());
    a->layerType(Layers::MIDDLE);
    a->show();
    b->show();
    // The highest child index is the front, so with two windows index 1 is the one the pointer
    // meets first.
    EXPECT_EQ(layer(Layers::SYSTEM)->getChildAt(1), b);
    a->show(); // again: to the front
    EXPECT_EQ(layer(Layers::SYSTEM)->getChildAt(1), a);
    EXPECT_EQ(layer(Layers::SYSTEM)->numChildren(), 2);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(a->mouseEnabled());
    // It takes the pointer: its close mark, in front, takes it off the layer.
    driver.tap(450, 30);
    // Both windows lie at the same place with their close marks on top of each other. Only the
    // front one may react, and the other keeps its parent.
    EXPECT_FALSE(a->parent());
    EXPECT_EQ(b->parent(), layer(Layers::SYSTEM));
    EXPECT_TRUE(watcher->seen.empty());
    a->hide();
    a->hide();
    EXPECT_FALSE(a->parent());
    EXPECT_TRUE(debug.lines().empty());
    a->destroy();
    b->destroy();
    EXPECT_FALSE(b->parent());
}

TEST_F(WindowTest, WithoutAClipTheWindowIsEmptyAndSafe) {
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(nullptr));
    EXPECT_EQ(logCount("ZOLK_AbstractWindow::ZOLK_AbstractWindow;The source is null;Framework Error"), 1);
    EXPECT_EQ(window->id(), "");
    EXPECT_EQ(window->numChildren(), 0);
    EXPECT_TRUE(window->buttons().empty());
    window->destroy();
}

// Finding a child by name and finding it to be of the right kind are separate steps. A wrong kind
// does not end the scan as a missing name does.
TEST_F(WindowTest, ChildrenOfTheWrongKindAreSkippedOrGiveInertButtons) {
    auto clip = std::make_shared<platform::Clip>();
    auto notAClip = [](const std::string& name) {
        auto s = testsupport::filledRect(10, 10, 0x808080);
        s->setName(name);
        return s;
    };
    clip->addChild(notAClip("btnClose"));
    clip->addChild(notAClip("btn00"));
    clip->addChild(notAClip("tf00"));
    clip->addChild(uitest::field("tf01", "drawn"));
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(clip, std::nullopt, std::vector<std::string>{"a", "b"}));
    // The unusable tf00 still uses up "a", so the texts stay in step with the field numbers and
    // tf01 gets "b".
    EXPECT_EQ(text(clip, "tf01")->text(), "b");
    EXPECT_EQ(logCount("ZOLK_FontTools::setTextIntextField;TextField is null;Error"), 1);
    ASSERT_EQ(window->buttons().size(), 1u);
    // The button for the unusable btn00 is still in the list, but without a source. Code that
    // walks buttons() has to allow for that.
    EXPECT_FALSE(window->buttons()[0]->source());
    EXPECT_EQ(logCount("ZOLK_GenericButton::prepareButton;The source is null;Framework Error"), 1);
    window->show();
    window->hide(); // no close button was made, nothing to hide by it; still safe
    window->destroy();
}

// Whoever was told that a drag began must also be told that it ended, even when the window goes
// away with the pointer still down.
TEST_F(WindowTest, DestroyDuringADragStopsItAndReportsItsEnd) {
    auto window = ZOLK_Create<ZOLK_GenericWindow>(params(panel()));
    window->show();
    driver.move(240, 602);
    driver.press(240, 602);
    ASSERT_EQ(drags, (std::vector<bool>{true}));
    window->destroy();
    EXPECT_EQ(drags, (std::vector<bool>{true, false}));
    EXPECT_FALSE(rt->stage().dragTarget());
    // Showing the destroyed window again, with the pointer never released, proves that no leftover
    // drag moves it.
    window->show();
    driver.move(300, 660);
    EXPECT_DOUBLE_EQ(window->x(), 0);
    window->hide();
}

TEST_F(WindowTest, ACloseCallbackThatDestroysItsWindowDoesNotRecurse) {
    // Declared ahead of the window because the callback captures it by reference and clears it.
    std::shared_ptr<ZOLK_GenericWindow> window;
    int calls = 0;
    window = ZOLK_Create<ZOLK_GenericWindow>(ZOLK_GenericWindowParams(
        "w", "T", panel(), std::nullopt, std::nullopt, [&](const std::shared_ptr<ZOLK_GenericWindow>& w) {
            // The tap hides the window and gives call 1, whose destroy hides again and gives call
            // 2. The destroy inside call 2 does nothing, so the chain ends there. The pointer is
            // then reset twice, and the second reset finds it already null.
            ++calls;
            w->destroy();
            window.reset();
        }));
    window->show();
    driver.tap(450, 30);
    // Once for the close button's hide, once for the hide inside destroy; the nested destroy is refused.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(window);
}

TEST_F(WindowTest, BitmapButtonWindowMakesBitmapTextButtonsWithItsOffsets) {
    auto window = ZOLK_Create<ZOLK_GenericWindowBitmapButtonsWithText>(params(panel()), 3, -2);
    EXPECT_EQ(window->offsetX(), 3);
    EXPECT_EQ(window->offsetY(), -2);
    ASSERT_EQ(window->buttons().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ZOLK_GenericButtonWithBitmapText>(window->buttons()[0]));
    // Index 2 is the plain button, which carries no text and so stays out of the bitmap text
    // treatment.
    EXPECT_FALSE(std::dynamic_pointer_cast<ZOLK_GenericButtonWithText>(window->buttons()[2]));
    window->destroy();
}

// The callback lets go of the test's only pointer while destroy() is still running on that object.
// The window therefore has to stay alive until destroy() returns, or the rest of the call would
// work on freed memory.
TEST_F(WindowTest, AnOwnerMayDropTheWindowFromTheCloseCallbackOfItsDestroy) {
    std::shared_ptr<ZOLK_GenericWindow> window;
    auto clip = panel();
    window = ZOLK_Create<ZOLK_GenericWindow>(ZOLK_GenericWindowParams(
        "w", "T", clip, std::nullopt, std::nullopt, [&](const std::shared_ptr<ZOLK_GenericWindow>&) { window.reset(); },
        recorder()));
    window->show();
    window->destroy();
    EXPECT_FALSE(window);
    // Its plain button went with it.
    driver.tap(130 + 100, 430 + 30);
    EXPECT_TRUE(events.empty());
}
