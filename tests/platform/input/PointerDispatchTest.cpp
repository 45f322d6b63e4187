/*
 * Builds small trees of filled rectangles on a headless stage, feeds them synthetic pointer input,
 * and checks which object each event targets, in what order listeners run and where a dragged
 * object ends up. The fixture's driver supplies the presses, moves, taps and frame steps, and the
 * results are read from a recorder's log, from counters or from positions. Pointer state carries
 * over between the steps of a test: where the pointer last was decides which over and out events
 * come next, and the frames since the last tap decide whether a double click can form.
 */
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "support/Headless.hpp"
#include "support/Shapes.hpp"

#include <gtest/gtest.h>

using namespace platform;

using testsupport::filledRect;

namespace {

// Records "name:type" for every pointer event reaching a listener.
struct Recorder {
    std::vector<std::string> log;
    // The closure keeps a raw pointer to the object, because a shared one would make the object
    // own itself through its own listener. The recorder is captured by address, so it must stay in
    // place while events can still arrive.
    void listen(const std::shared_ptr<DisplayObject>& obj,
                std::initializer_list<const char*> types = {EventType::MOUSE_DOWN, EventType::MOUSE_UP,
                                                            EventType::CLICK}) {
        for (auto t : types)
            obj->addEventListener(t, [this, o = obj.get()](Event& e) {
                auto* target = dynamic_cast<DisplayObject*>(e.target());
                // The name before the colon is the object listened on and the one after @ is the
                // target, so a press on front that bubbles up reads "stage:mouseDown@front" at the
                // stage.
                log.push_back(o->name() + ":" + e.type() + (target ? "@" + target->name() : ""));
            });
    }
};
} // namespace

class PointerDispatch : public testsupport::HeadlessTest {};

TEST_F(PointerDispatch, TopmostTargetThenBubblingToTheStage) {
    auto back = filledRect<Sprite>(100, 100, 0x336699, 0, 0, "back");
    auto front = filledRect<Sprite>(100, 100, 0x336699, 50, 50, "front");
    stage().addChild(back);
    stage().addChild(front);
    stage().setName("stage");
    Recorder r;
    r.listen(back, {EventType::MOUSE_DOWN});
    r.listen(front, {EventType::MOUSE_DOWN});
    r.listen(rt->stagePtr(), {EventType::MOUSE_DOWN});

    // The rectangles overlap from 50 to 100, so (60, 60) lies in both and the one added later must
    // win. (10, 10) lies only in back, and (300, 300) lies in neither, which leaves the stage
    // itself as the target. Back logs nothing for the first press, since bubbling goes to parents
    // and not to siblings underneath.
    driver.press(60, 60);
    driver.press(10, 10);
    driver.press(300, 300);
    std::vector<std::string> expected{"front:mouseDown@front", "stage:mouseDown@front", "back:mouseDown@back",
                                      "stage:mouseDown@back", "stage:mouseDown@stage"};
    EXPECT_EQ(r.log, expected);
}

TEST_F(PointerDispatch, PointerFlagsDecideTheTarget) {
    auto button = filledRect<Sprite>(100, 100, 0x336699, 0, 0, "button");
    auto label = filledRect<Sprite>(50, 50, 0x336699, 10, 10, "label");
    button->addChild(label);
    auto overlay = filledRect<Sprite>(200, 200, 0x336699, 0, 0, "overlay");
    stage().addChild(button);
    stage().addChild(overlay);

    struct Case { bool overlayEnabled; bool overlayChildren; bool buttonChildren; bool labelEnabled; std::string target; };
    Case cases[] = {
        {true, true, true, true, "overlay"},
        {false, false, true, true, "label"},   // an overlay closed to the pointer lets it through
        {false, false, false, true, "button"}, // the button takes the pointer as one unit
        {false, false, true, false, "button"}, // a disabled label passes the hit to its container
    };
    for (auto& c : cases) {
        overlay->setMouseEnabled(c.overlayEnabled);
        overlay->setMouseChildren(c.overlayChildren);
        button->setMouseChildren(c.buttonChildren);
        label->setMouseEnabled(c.labelEnabled);
        // (20, 20) lies inside all three rectangles, as label covers 10 to 60 in the button's
        // space, so only the flags can change the answer.
        auto t = stage().pointerTargetAt(20, 20);
        EXPECT_EQ(t->name(), c.target) << c.overlayEnabled << c.overlayChildren << c.buttonChildren << c.labelEnabled;
    }
    // Invisible objects never take the pointer.
    overlay->setMouseEnabled(true);
    // The last case left the label disabled but the button's children enabled. With the label
    // enabled again and the overlay taking the pointer, hiding the overlay is the only thing that
    // can let the label win.
    label->setMouseEnabled(true);
    overlay->setVisible(false);
    EXPECT_EQ(stage().pointerTargetAt(20, 20)->name(), "label");
}

TEST_F(PointerDispatch, StopPropagationAndImmediateStop) {
    auto outer = filledRect<Sprite>(100, 100, 0x336699, 0, 0, "outer");
    auto inner = filledRect<Sprite>(50, 50, 0x336699, 0, 0, "inner");
    outer->addChild(inner);
    stage().addChild(outer);
    int innerSecond = 0, outerSeen = 0;
    auto first = inner->addEventListener(EventType::MOUSE_DOWN, [](Event& e) { e.stopPropagation(); });
    inner->addEventListener(EventType::MOUSE_DOWN, [&](Event&) { ++innerSecond; });
    outer->addEventListener(EventType::MOUSE_DOWN, [&](Event&) { ++outerSeen; });
    driver.press(10, 10);
    EXPECT_EQ(innerSecond, 1) << "stopPropagation lets the target's other listeners run";
    EXPECT_EQ(outerSeen, 0);

    // With the first listener gone, the outer sprite's silence on the second press can only come
    // from the immediate stop.
    inner->removeEventListener(EventType::MOUSE_DOWN, first);
    // The 10 puts this listener ahead of the counter, which was added earlier. In order of adding,
    // the counter would reach 2 before the stop took effect.
    inner->addEventListener(EventType::MOUSE_DOWN, [](Event& e) { e.stopImmediatePropagation(); }, 10);
    driver.press(10, 10);
    EXPECT_EQ(innerSecond, 1) << "stopImmediatePropagation stops the rest at once";
    EXPECT_EQ(outerSeen, 0);
}

TEST_F(PointerDispatch, ClickOverOutAndDoubleClick) {
    auto a = filledRect<Sprite>(100, 100, 0x336699, 0, 0, "a");
    auto b = filledRect<Sprite>(100, 100, 0x336699, 200, 0, "b");
    stage().addChild(a);
    stage().addChild(b);
    Recorder r;
    r.listen(a, {EventType::MOUSE_OVER, EventType::MOUSE_OUT, EventType::CLICK, EventType::DOUBLE_CLICK});
    r.listen(b, {EventType::MOUSE_OVER, EventType::MOUSE_OUT, EventType::CLICK});

    driver.move(10, 10);
    driver.move(210, 10);
    // Pressed on a, released on b: no click.
    driver.press(10, 10);
    driver.release(210, 10);
    // The press moves the hover from b back to a, which gives the last two entries. The release
    // over b adds nothing: no click, and no over or out either.
    std::vector<std::string> expected{"a:mouseOver@a", "a:mouseOut@a", "b:mouseOver@b", "b:mouseOut@b",
                                      "a:mouseOver@a"};
    EXPECT_EQ(r.log, expected);

    r.log.clear();
    // The hover is still on a from the press above, so the taps log clicks alone.
    driver.tap(10, 10);
    driver.tap(10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:click@a", "a:click@a"})) << "no double click unless enabled";
    r.log.clear();
    a->setDoubleClickEnabled(true);
    // Idle frames keep the next tap from pairing with the two taps made before double clicks were
    // enabled.
    driver.step(24);
    driver.tap(10, 10);
    driver.step(2);
    driver.tap(10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:click@a", "a:doubleClick@a"}));
    r.log.clear();
    driver.step(24); // too slow for a double click
    driver.tap(10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:click@a"}));
}

TEST_F(PointerDispatch, ListenerThatDropsItsTargetDoesNotCrash) {
    auto a = filledRect<Sprite>(100, 100, 0x336699, 0, 0, "a");
    stage().addChild(a);
    bool bubbled = false;
    rt->stagePtr()->addEventListener(EventType::MOUSE_DOWN, [&](Event&) { bubbled = true; });
    // Capturing a by reference lets the listener empty the test's own pointer; a copy would keep
    // the sprite alive and defeat the test. The event must still bubble to the stage although its
    // target has already left the tree.
    a->addEventListener(EventType::MOUSE_DOWN, [&](Event&) {
        stage().removeChild(a);
        a.reset();
    });
    driver.press(10, 10);
    EXPECT_TRUE(bubbled);
}

TEST_F(PointerDispatch, DraggingFollowsThePointerInsideBounds) {
    auto track = std::make_shared<Sprite>();
    track->setPosition(100, 100);
    auto knob = filledRect<Sprite>(20, 20, 0x336699, 0, 0, "knob");
    track->addChild(knob);
    stage().addChild(track);

    driver.move(105, 105);
    driver.press(105, 105);
    // A width of 0 pins x to 0, while the height of 200 lets y run from 0 to 200, both in the
    // track's coordinates.
    knob->startDrag(false, Rect{0, 0, 0, 200}); // vertical track only
    driver.move(180, 150);
    EXPECT_DOUBLE_EQ(knob->x(), 0);
    // The knob was grabbed 5 pixels below its top. The pointer at 150 is 50 inside the track, and
    // 50 - 5 = 45.
    EXPECT_DOUBLE_EQ(knob->y(), 45) << "the grab offset is kept";
    driver.move(180, 900);
    // Unbounded, y would be 900 - 100 - 5 = 795, so the bounds clamp it to 200.
    EXPECT_DOUBLE_EQ(knob->y(), 200);
    knob->stopDrag();
    driver.move(105, 105);
    EXPECT_DOUBLE_EQ(knob->y(), 200);

    // Passing true drops the grab offset, so the knob's origin lands on the pointer: 130 - 100 =
    // 30 and 140 - 100 = 40. An x of 30 also shows that the earlier bounds no longer apply.
    knob->startDrag(true);
    driver.move(130, 140);
    EXPECT_DOUBLE_EQ(knob->x(), 30);
    EXPECT_DOUBLE_EQ(knob->y(), 40);
    knob->stopDrag();
}
