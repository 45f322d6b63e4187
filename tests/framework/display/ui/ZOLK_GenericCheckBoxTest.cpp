/*
 * Checks that a check box flips on release, keeps its state apart from the look it shows, and
 * picks its frame from both. The tests drive the pointer over a five-look clip, or set the state
 * directly, and compare checked() with the clip's current label. Events are recorded together with
 * the state and frame the owner sees while being called, so the order of flip, look and callback
 * is tested as well. The last test covers the labelled box, whose text is handled differently from
 * that of a text button.
 */
#include "UiTestSupport.hpp"

#include "framework/display/ui/ZOLK_GenericCheckBox.hpp"
#include "framework/display/ui/ZOLK_GenericCheckBoxWithText.hpp"

#include <gtest/gtest.h>

namespace {
// Frames 1 to 5 carry the three plain looks and then the two checked ones. With textPerFrame their
// fields read "frame1" to "frame5", which shows whether a box has written to them.
platform::ClipPtr boxClip(bool textPerFrame = false) {
    return uitest::buttonClip("sound", {"mouse_normal", "mouse_over", "mouse_down", "mouse_checked", "mouse_checked_over"},
                              100, 100, 120, 40, textPerFrame);
}
} // namespace

class CheckBoxTest : public uitest::UiTest {
protected:
    // Records the state the owner sees with each event.
    ZOLK_ButtonCallback stateRecorder() {
        // The string is built during the callback, so it holds the state and frame of that moment:
        // "mouseUp:on:mouse_checked_over" means that both had changed before the owner was told.
        // The cast to Clip is unchecked, so this recorder is for boxes whose source is a real
        // clip.
        return [this](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& b) {
            auto box = std::dynamic_pointer_cast<ZOLK_AbstractOption>(b);
            events.push_back(type + ":" + (box && box->checked() ? "on" : "off") + ":" + std::static_pointer_cast<platform::Clip>(box->source())->currentFrameLabel());
        };
    }
};

// The press shows no look of its own: mouseDown still finds "mouse_over", though the clip has a
// "mouse_down" frame.
TEST_F(CheckBoxTest, AReleaseOnTheBoxFlipsItBeforeTheOwnerHearsMouseUp) {
    auto clip = boxClip();
    place(clip);
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("sound", clip, "mute", stateRecorder());
    EXPECT_EQ(box->value(), "mute");
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");

    driver.move(150, 120);
    driver.press(150, 120);
    driver.release(150, 120);
    driver.move(400, 400);
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:off:mouse_over", "mouseMove:off:mouse_over",
                                                "mouseDown:off:mouse_over", "mouseUp:on:mouse_checked_over",
                                                "mouseOut:on:mouse_checked"}));
    EXPECT_TRUE(watcher->seen.empty());

    // Back again.
    events.clear();
    driver.tap(150, 120);
    // Only the last event matters here: the second release turns the box off again, and its look
    // goes back to the plain over frame.
    EXPECT_EQ(events.back(), "mouseUp:off:mouse_over");
    box->destroy();
}

// Only a release on the box flips it, so sliding off is a way to cancel the press.
TEST_F(CheckBoxTest, PressSlideOffAndReleaseElsewhereKeepsTheStateAndShowsItsRestingLook) {
    auto clip = boxClip();
    place(clip);
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("sound", clip, "mute", stateRecorder());
    box->checked(true);
    driver.move(150, 120);
    driver.press(150, 120);
    driver.move(400, 400);
    // Whatever the clip shows, a release on the stage brings back the resting look of the state.
    clip->gotoAndStop("mouse_down");
    driver.release(400, 400);
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_checked");
    EXPECT_EQ(std::count(events.begin(), events.end(), "mouseUp:on:mouse_checked"), 0);
    box->destroy();
}

// Setting the state from code must not call the owner, who would otherwise take it for a click.
// The clip needs no place on the stage for this.
TEST_F(CheckBoxTest, SettingCheckedShowsTheRestingLookSilently) {
    auto clip = boxClip();
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("sound", clip, "mute", stateRecorder());
    box->checked(true);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_checked");
    box->checked(false);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    EXPECT_TRUE(events.empty());
    box->destroy();
}

// Look and state part company here: disabling shows "mouse_normal" while checked() stays true, and
// enabling again does not redraw. The frame catches up at the next look change, which for a
// pointer moving on is "mouse_checked_over".
TEST_F(CheckBoxTest, DisabledCheckedBoxShowsTheUncheckedLookAndKeepsItsState) {
    auto clip = boxClip();
    place(clip);
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("sound", clip, "mute", stateRecorder());
    box->checked(true);
    box->enabled(false);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    EXPECT_TRUE(box->checked());
    box->enabled(true);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal"); // until the next look change
    driver.move(150, 120);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_checked_over");

    // Disabled, a tap on it goes by unreported; the release that reaches the stage still brings
    // back the resting look of its state.
    box->enabled(false);
    events.clear();
    driver.tap(150, 120);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_checked");
    box->destroy();
}

// A missing label leaves the frame alone, as with plain buttons. Once checked, the box has no
// checked look to go to, so the clip stays on "mouse_over" even after the pointer has left.
TEST_F(CheckBoxTest, ClipWithoutCheckedLabelsStaysPutWhileChecked) {
    auto clip = uitest::standardButtonClip("plain");
    place(clip);
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("plain", clip, "v", stateRecorder());
    driver.tap(150, 120); // checks it; its over look does not exist
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_over");
    driver.move(400, 400);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_over");
    box->destroy();
}

TEST_F(CheckBoxTest, LabelledBoxSetsItsLabelOnceOnly) {
    auto clip = boxClip(true);
    place(clip);
    // The label comes before the value.
    auto box = ZOLK_Create<ZOLK_GenericCheckBoxWithText>("type", clip, "Errors", "Error", stateRecorder());
    EXPECT_EQ(box->value(), "Error");
    EXPECT_EQ(box->text(), "Errors");
    driver.move(150, 120);
    // The over frame's own field keeps what the designer put there.
    auto over = std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName("tfText"));
    // A text button would have written its label here. This box writes it once, and text() still
    // answers "Errors" although the visible field says "frame2".
    EXPECT_EQ(over->text(), "frame2");
    EXPECT_EQ(box->text(), "Errors");
    box->text("<b>Warnings</b>");
    EXPECT_EQ(box->text(), "Warnings");
    EXPECT_TRUE(debug.lines().empty());
    box->destroy();

    // Without a field, creation and a later set each log their own line, and reading the text
    // gives an empty string.
    auto bare = ZOLK_Create<ZOLK_GenericCheckBoxWithText>("bare", uitest::standardButtonClip("bare"), "x", "y");
    EXPECT_EQ(logCount("ZOLK_GenericCheckBoxWithText::ZOLK_GenericCheckBoxWithText; The button textfield is null;Framework Error"), 1);
    bare->text("z");
    EXPECT_EQ(logCount("ZOLK_GenericCheckBoxWithText::text; The button textfield is null;Framework Error"), 1);
    EXPECT_EQ(bare->text(), "");
    bare->destroy();
}
