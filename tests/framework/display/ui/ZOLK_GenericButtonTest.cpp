/*
 * Drives buttons with simulated pointer moves, presses and releases on a headless stage, and
 * checks the frame shown, the events the owner is told and what gets past the button to the stage.
 * A typical test builds a clip, puts it on the interface layer with place() and then wraps it
 * through ZOLK_Create. Results gather in the fixture: recorder() fills events, the watcher fills
 * seen, and debug catches the log lines. Clips left at the helper's default place and size cover x
 * 100 to 220 and y 100 to 140, so (150, 120) is on the button and (400, 400) is beside it.
 */
#include "UiTestSupport.hpp"

#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"

#include <gtest/gtest.h>

using uitest::UiTest;

namespace {
// Tail of the framework's error lines. logCount compares whole lines, so an expected message has
// to be spelled out in full with this at its end.
const std::string FE = ";Framework Error";

// Reaches the protected label check.
struct ProbeButton : ZOLK_GenericButton {
    using ZOLK_GenericButton::ZOLK_GenericButton;
    using ZOLK_GenericButton::existFrameLabel;
};

// Looks the field up afresh on each call, because with textPerFrame every frame holds its own
// "tfText" and a pointer kept from one frame would go on showing that frame's text. The result is
// null when the clip has no such field at the moment.
platform::TextFieldPtr labelOf(const platform::ClipPtr& clip) {
    return std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName("tfText"));
}
} // namespace

class ButtonTest : public UiTest {};

// Follows one full visit of the pointer: enter, press, release, move within, leave. Entering
// reports mouseOver and then mouseMove from a single driver move.
TEST_F(ButtonTest, FramesFollowThePointerAndEveryEventReachesTheOwnerButNotTheStage) {
    auto clip = uitest::standardButtonClip("play");
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("btnPlay", clip, recorder());
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_FALSE(clip->mouseChildren());
    EXPECT_FALSE(button->tabEnabled());

    // Sampled after each step, since the clip itself remembers just its current frame. The release
    // gives "mouse_normal" although the pointer is still on the button, and the move to (160, 125)
    // that follows adds a mouseMove event.
    std::vector<std::string> frames;
    driver.move(150, 120);
    frames.push_back(clip->currentFrameLabel());
    driver.press(150, 120);
    frames.push_back(clip->currentFrameLabel());
    driver.release(150, 120);
    frames.push_back(clip->currentFrameLabel());
    driver.move(160, 125);
    driver.move(400, 400);
    frames.push_back(clip->currentFrameLabel());

    EXPECT_EQ(frames, (std::vector<std::string>{"mouse_over", "mouse_down", "mouse_normal", "mouse_normal"}));
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:btnPlay", "mouseMove:btnPlay", "mouseDown:btnPlay",
                                                "mouseUp:btnPlay", "mouseMove:btnPlay", "mouseOut:btnPlay"}));
    EXPECT_EQ(lastButton, button);
    // The press and the release stopped at the button.
    EXPECT_TRUE(watcher->seen.empty());

    // A tap beside the button reaches the stage subscribers as usual.
    driver.tap(500, 500);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up"}));
    button->destroy();
}

// Checks that a release counts for the button under the pointer at that moment, not for the one
// that was pressed.
TEST_F(ButtonTest, PressSlideOffAndReleaseElsewhereGivesNoMouseUp) {
    auto clip = uitest::standardButtonClip("b");
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip, recorder());
    driver.move(150, 120);
    driver.press(150, 120);
    driver.move(400, 400);
    driver.release(400, 400);
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:b", "mouseMove:b", "mouseDown:b", "mouseOut:b"}));
    // The press stopped at the button, so the stage subscriber has no "down"; the release at (400,
    // 400) happened beside the button and comes through alone.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"up"}));
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");

    // Press elsewhere, slide on, release there: over and up without a down.
    events.clear();
    // The stage subscriber is not checked from here on, so events is the list that has to be
    // cleared before this second half.
    driver.press(400, 400);
    driver.move(150, 120);
    driver.release(150, 120);
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:b", "mouseMove:b", "mouseUp:b"}));
    button->destroy();
}

// The fourth frame has no label, which gives the last part of the test a place to rest the clip
// outside the known looks.
TEST_F(ButtonTest, StageReleaseResetsALeftOverLookWithoutACallbackEvenWhenDisabled) {
    auto clip = uitest::buttonClip("b", {"mouse_normal", "mouse_over", "mouse_down", ""});
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip, recorder());
    driver.move(150, 120);
    driver.press(150, 120);
    ASSERT_EQ(clip->currentFrameLabel(), "mouse_down");
    // Disabled now, it ignores the pointer leaving, so it is left on its pressed look.
    button->enabled(false);
    events.clear();
    driver.move(400, 400);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_down");
    // The release lands beside the button, so the reset can only come by way of the stage. It
    // works on a disabled button too, which is what frees it from the pressed look.
    driver.release(400, 400);
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    EXPECT_TRUE(events.empty());

    // A clip resting on an unlabelled frame is not touched by the reset.
    clip->gotoAndStop(4);
    // Calls the stage handler directly, so no pointer event can change the frame on the way. The
    // check below uses the frame number because frame 4 has no label to compare.
    button->mouseUpStage({0, 0});
    EXPECT_EQ(clip->currentFrame(), 4);
    button->destroy();
}

// A disabled button must not swallow the pointer: the tap falls on its area, yet the stage
// subscriber gets both "down" and "up" and the owner gets nothing.
TEST_F(ButtonTest, DisabledButtonIsFadedSilentAndLetsThePressThrough) {
    auto clip = uitest::standardButtonClip("b");
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip, recorder());
    button->enabled(false);
    EXPECT_FALSE(button->enabled());
    EXPECT_DOUBLE_EQ(clip->alpha(), ZOLK_GenericButton::DEFAULT_DISABLED_ALPHA);
    driver.tap(150, 120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up"}));

    button->enabled(true);
    EXPECT_TRUE(button->enabled());
    EXPECT_DOUBLE_EQ(clip->alpha(), 1.0);
    // Set while the button is enabled, the new value takes effect at the next disabling: the clip
    // goes from 1.0 to 0.25 instead of the default.
    button->disabledAlpha(0.25);
    button->enabled(false);
    EXPECT_DOUBLE_EQ(clip->alpha(), 0.25);
    button->destroy();
}

// The holder sits between the clip and the layer, so a listener on it shows whether the press
// travels on to the parents. It stays at the origin, which leaves the clip's stage coordinates as
// they are in the other tests.
TEST_F(ButtonTest, WithoutStopPropagationTheStageAndParentsSeeTheEvents) {
    auto holder = std::make_shared<platform::Sprite>();
    auto clip = uitest::standardButtonClip("b");
    holder->addChild(clip);
    ZOLK_Stage::getInstance()->addElement(holder, ZOLK_StageLayerTypes::INTERFACE, true);
    int parentDowns = 0;
    holder->addEventListener(platform::EventType::MOUSE_DOWN, [&](platform::Event&) { ++parentDowns; });
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip, recorder());

    driver.tap(150, 120);
    EXPECT_EQ(parentDowns, 0);
    EXPECT_TRUE(watcher->seen.empty());

    // Stopping is the default, as the first tap shows. Turning it off changes who else hears the
    // event, not what the owner hears: two taps give two mouseUp events.
    button->stopPropagation(false);
    driver.tap(150, 120);
    EXPECT_EQ(parentDowns, 1);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "mouseUp:b"), 2);
    button->destroy();
}

// Starts on frame 2 rather than 1, so that a stray jump to the first frame would be noticed.
TEST_F(ButtonTest, ClipWithoutLabelsKeepsItsFrameAndReportsAllFiveEvents) {
    auto clip = uitest::buttonClip("ad", {"", "", ""});
    clip->gotoAndStop(2);
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("ad", clip, recorder());
    driver.move(150, 120);
    driver.press(150, 120);
    driver.release(150, 120);
    driver.move(400, 400);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:ad", "mouseMove:ad", "mouseDown:ad", "mouseUp:ad",
                                                "mouseOut:ad"}));

    // Labels compare exactly, and a missing one leaves the frame alone.
    auto probe = ZOLK_Create<ProbeButton>("p", uitest::buttonClip("p", {"Mouse_Over", "mouse_over "}));
    // Neither label matches: "Mouse_Over" differs in case and "mouse_over " has a trailing space.
    EXPECT_FALSE(probe->existFrameLabel("mouse_over"));
    EXPECT_TRUE(probe->existFrameLabel("Mouse_Over"));
    probe->destroy();
    button->destroy();
}

// Guards the lifetime rule for owners: the button has to survive its own dispatch even when the
// callback destroys it and gives up the owner's reference.
TEST_F(ButtonTest, OwnerMayDestroyAndDropTheButtonInsideItsCallback) {
    auto clip = uitest::standardButtonClip("b");
    place(clip);
    // Declared before the button is created because the callback captures it by reference and
    // resets it from inside.
    std::shared_ptr<ZOLK_GenericButton> button;
    int calls = 0;
    button = ZOLK_Create<ZOLK_GenericButton>("b", clip, [&](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& b) {
        ++calls;
        if (type != "mouseUp") return;
        ASSERT_EQ(b, button);
        button->destroy();
        button.reset(); // the owner's was the last reference outside the dispatch
    });
    driver.move(150, 120);
    driver.press(150, 120);
    driver.release(150, 120);
    EXPECT_FALSE(button);
    // The release still stopped at the clip; the clip stays where the owner put it, on its frame.
    EXPECT_TRUE(watcher->seen.empty());
    // destroy() lets go of the clip but does not take it off the stage; removing it is left to the
    // owner.
    EXPECT_EQ(clip->parent(), ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::INTERFACE));
    EXPECT_EQ(clip->currentFrameLabel(), "mouse_normal");
    // Four calls by now: mouseOver and mouseMove from the move, mouseDown, and the mouseUp that
    // destroyed the button. The tap below must add none, and it reaches the stage because nothing
    // stops it at the clip any more.
    const int before = calls;
    driver.tap(150, 120);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "up"}));
}

// The button keeps its own copy of the position and writes it through to the clip, but does not
// read it back. The clip starts at (7, 9) while x() says 0, and moving the clip to 99 directly
// leaves x() at 30.
TEST_F(ButtonTest, PositionVisibilityAndTabFlagGoToTheClip) {
    auto clip = uitest::standardButtonClip("b", 7, 9);
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip);
    EXPECT_EQ(button->x(), 0); // only what was set through the button
    button->x(30);
    button->y(40);
    EXPECT_EQ(button->x(), 30);
    EXPECT_DOUBLE_EQ(clip->x(), 30);
    EXPECT_DOUBLE_EQ(clip->y(), 40);
    clip->setX(99);
    EXPECT_EQ(button->x(), 30);
    EXPECT_TRUE(button->visible());
    button->hide();
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(clip->visible());
    button->show();
    EXPECT_TRUE(clip->visible());
    button->tabEnabled(true);
    EXPECT_TRUE(clip->tabEnabled());
    button->destroy();
    // After destroy() the button can still be asked: it has no source and answers that it is not
    // visible.
    EXPECT_FALSE(button->source());
    EXPECT_FALSE(button->visible());
}

// The over frame replaces the plain rectangle with a nested clip 50 by 50, which did not exist on
// the stage when the button was made. The point (120, 120) is 20 by 20 inside the clip and so on
// the nested one too, yet the button's clip must remain the pointer target. Otherwise the new
// child would take the events.
TEST_F(ButtonTest, ChildrenNeverTakeThePointerEvenAfterAFrameBringsNewOnes) {
    auto clip = std::make_shared<platform::Clip>();
    auto inner = std::make_shared<platform::Clip>();
    inner->placeChild(testsupport::filledRect(50, 50, 0xFF0000));
    clip->placeChild(testsupport::filledRect(100, 100, 0x00FF00), 1, 1);
    clip->placeChild(inner, 2, 2);
    clip->addLabel("mouse_normal", 1);
    clip->addLabel("mouse_over", 2);
    clip->setPosition(100, 100);
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButton>("b", clip, recorder());
    driver.move(120, 120);
    ASSERT_EQ(clip->currentFrameLabel(), "mouse_over");
    EXPECT_FALSE(inner->mouseEnabled());
    EXPECT_EQ(rt->stage().pointerTargetAt(120, 120), clip);
    button->destroy();
}

// A null source is logged once at creation, and the setters and the stage handler must then cope
// without a clip.
TEST_F(ButtonTest, WithoutAClipTheButtonLogsAndStaysInert) {
    auto button = ZOLK_Create<ProbeButton>("none", nullptr, recorder());
    EXPECT_EQ(logCount("ZOLK_GenericButton::prepareButton;The source is null" + FE), 1);
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(button->enabled());
    button->enabled(true);
    button->x(5);
    button->show();
    button->mouseUpStage({0, 0});
    EXPECT_FALSE(button->existFrameLabel("mouse_over"));
    // One line for the one direct call: had enabled(), show() or mouseUpStage() above gone on to
    // the label check, the count would be higher.
    EXPECT_EQ(logCount("ZOLK_GenericButton::existFrameLabel;The source button is null" + FE), 1);
    auto labelled = ZOLK_Create<ProbeButton>("b", uitest::standardButtonClip("b"));
    EXPECT_FALSE(labelled->existFrameLabel(""));
    EXPECT_EQ(logCount("ZOLK_GenericButton::existFrameLabel;FrameLabel can't be null" + FE), 1);
    button->destroy();
    // A second destroy() has to be harmless.
    button->destroy();
    labelled->destroy();
    EXPECT_TRUE(events.empty());
}

// The label is given as markup and read back as plain text, so "<b>Play</b> &amp; go" becomes
// "Play & go". The fields start out as "frame1", "frame2" and "frame3", so a look that failed to
// carry the label over would show one of those.
TEST_F(ButtonTest, TextButtonKeepsItsLabelOnEveryFramesOwnField) {
    auto clip = uitest::buttonClip("t", {"mouse_normal", "mouse_over", "mouse_down"}, 100, 100, 120, 40, true);
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButtonWithBitmapText>("t", clip, "<b>Play</b> &amp; go", recorder(), 3, 4);
    EXPECT_EQ(button->text(), "Play & go");
    std::vector<std::string> labels;
    auto look = [&] { labels.push_back(clip->currentFrameLabel() + "=" + labelOf(clip)->text()); };
    driver.move(150, 120);
    look();
    driver.press(150, 120);
    look();
    driver.release(150, 120);
    look();
    driver.press(150, 120);
    driver.move(400, 400); // out, then a release on the stage
    look();
    // Left on the pressed frame by other means, with that frame's field drawn differently: the
    // stage release shows the resting frame and the label stays.
    clip->gotoAndStop("mouse_down");
    // Spoils the pressed frame's field, so the label seen after the reset must come from the
    // button and not from what the clip shows.
    labelOf(clip)->setText("drawn");
    button->mouseUpStage({400, 400});
    look();
    EXPECT_EQ(labels, (std::vector<std::string>{"mouse_over=Play & go", "mouse_down=Play & go",
                                                "mouse_normal=Play & go", "mouse_normal=Play & go",
                                                "mouse_normal=Play & go"}));
    // The field must not take the pointer, or it would stand between the pointer and its button.
    EXPECT_FALSE(labelOf(clip)->mouseEnabled());

    button->text("Two<br>lines");
    EXPECT_EQ(button->text(), "Two\nlines");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    button->destroy();
}

// The standard clip has no "tfText". Creation and the later set log under different prefixes,
// while reading gives an empty string and the pointer events go on working.
TEST_F(ButtonTest, TextButtonWithoutItsFieldLogsAndStillWorks) {
    auto clip = uitest::standardButtonClip("t");
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButtonWithText>("t", clip, "Play", recorder());
    EXPECT_EQ(logCount("ZOLK_GenericButtonWithText::ZOLK_GenericButtonWithText; The button textfield is null" + FE), 1);
    EXPECT_EQ(button->text(), "");
    button->text("Again");
    EXPECT_EQ(logCount("ZOLK_GenericButtonWithText::text; The button textfield is null" + FE), 1);
    driver.tap(150, 120);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mouseUp:t"), 1);

    // A later set finds a field that has turned up since.
    clip->addChild(uitest::field("tfText", ""));
    button->text("Found");
    EXPECT_EQ(button->text(), "Found");
    button->destroy();
}

TEST_F(ButtonTest, TextButtonLabelKeepsItsLineBreakThroughEveryLookChange) {
    auto clip = uitest::buttonClip("t", {"mouse_normal", "mouse_over", "mouse_down"}, 100, 100, 120, 60, true);
    place(clip);
    auto button = ZOLK_Create<ZOLK_GenericButtonWithText>("t", clip, "Play<br>now", recorder());
    // Measured before the pointer moves, as the height each later look has to match.
    const double twoLines = labelOf(clip)->textHeight();
    ASSERT_EQ(labelOf(clip)->text(), "Play\nnow");
    std::vector<std::string> labels;
    auto look = [&] {
        labels.push_back(clip->currentFrameLabel() + "=" + labelOf(clip)->text());
        // Drawn on two lines, not run together or shown as a tag.
        EXPECT_DOUBLE_EQ(labelOf(clip)->textHeight(), twoLines) << clip->currentFrameLabel();
    };
    driver.move(150, 120);
    look();
    driver.press(150, 120);
    look();
    driver.release(150, 120);
    look();
    driver.move(400, 400);
    look();
    EXPECT_EQ(labels, (std::vector<std::string>{"mouse_over=Play\nnow", "mouse_down=Play\nnow",
                                                "mouse_normal=Play\nnow", "mouse_normal=Play\nnow"}));
    // Without this the height checks above would also pass for a label that had been run together
    // from the start.
    EXPECT_GT(twoLines, uitest::field("one", "Play")->textHeight());
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    button->destroy();
}

TEST_F(ButtonTest, AContainerThatIsNoClipIsAButtonWithOneLook) {
    // An ad picture in a plain container: no frames to show, every event still reported.
    auto picture = std::make_shared<platform::Sprite>();
    // Covers (100, 100) to (300, 200) once the picture is positioned, so the usual pointer points
    // still fall on and beside it.
    picture->addChild(testsupport::filledRect(200, 100, 0x40A040));
    picture->addChild(uitest::field("tfText", ""));
    picture->setPosition(100, 100);
    place(picture);
    auto button = ZOLK_Create<ZOLK_GenericButtonWithText>("ad", picture, "Install", recorder());
    EXPECT_EQ(button->source(), picture);
    EXPECT_EQ(button->text(), "Install");
    EXPECT_TRUE(picture->buttonMode());
    driver.move(150, 120);
    driver.press(150, 120);
    driver.release(150, 120);
    driver.move(400, 400);
    // With no frames to go back to, the reset must neither log nor report an event.
    button->mouseUpStage({400, 400});
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver:ad", "mouseMove:ad", "mouseDown:ad", "mouseUp:ad",
                                                "mouseOut:ad"}));
    EXPECT_TRUE(watcher->seen.empty());
    button->enabled(false);
    EXPECT_DOUBLE_EQ(picture->alpha(), 0.5);
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    button->destroy();
}
