#include "UiTestSupport.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/ui/ZOLK_GenericDragButton.hpp"
#include "framework/FrameworkTestSupport.hpp"

#include <gtest/gtest.h>

namespace {
int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }
} // namespace

// The thumb of a scroll bar: a 20×20 clip whose origin may move along x from 100 to 300 at y 100.
class DragButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The loop hands the pointer input its latest move once per frame.
        loop = ZOLK_Create<fwtest::TestLoop>();
        track = std::make_shared<platform::Sprite>();
        ZOLK_Stage::getInstance()->addElement(track, ZOLK_StageLayerTypes::INTERFACE, true);
        thumb = uitest::buttonClip("thumb", {"mouse_normal", "mouse_over", "mouse_down"}, 100, 100, 20, 20);
        track->addChild(thumb);
        button = ZOLK_Create<ZOLK_GenericDragButton>("thumb", thumb, platform::Rect{100, 100, 200, 0}, recorder());
        debug.clear();
    }
    void TearDown() override { button->destroy(); }

    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<platform::Sprite> track;
    platform::ClipPtr thumb;
    std::shared_ptr<ZOLK_GenericDragButton> button;
};

TEST_F(DragButtonTest, DragInsideBoundsReportsOnDragAndOneMouseUp) {
    driver.move(110, 110);
    driver.press(110, 110);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(thumb->currentFrameLabel(), "mouse_down");
    // Standing still after the press: nothing to report.
    driver.step(3);
    EXPECT_EQ(count(events, "onDrag:thumb"), 0);

    driver.move(160, 115); // the grab offset is kept; y is pinned by the bounds
    EXPECT_DOUBLE_EQ(thumb->x(), 150);
    EXPECT_DOUBLE_EQ(thumb->y(), 100);
    EXPECT_EQ(count(events, "onDrag:thumb"), 1); // the move over the clip, at once
    driver.step(1);
    EXPECT_EQ(count(events, "onDrag:thumb"), 2); // and once more from the frame's move
    driver.step(2);
    EXPECT_EQ(count(events, "onDrag:thumb"), 2);

    driver.release(160, 110);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(count(events, "mouseUp:thumb"), 1);
    EXPECT_EQ(thumb->currentFrameLabel(), "mouse_normal");
    EXPECT_EQ(events.front(), "mouseOver:thumb");
    EXPECT_EQ(events[2], "mouseDown:thumb");
    // The press and the release on the thumb stayed away from the stage.
    EXPECT_TRUE(watcher->seen.empty());

    // Released: the thumb no longer follows.
    driver.move(250, 110);
    EXPECT_DOUBLE_EQ(thumb->x(), 150);
}

TEST_F(DragButtonTest, ReleaseOffTheClipAtTheEdgeOfItsBoundsGivesOneMouseUpFromTheStage) {
    driver.move(110, 110);
    driver.press(110, 110);
    driver.move(600, 110);
    EXPECT_DOUBLE_EQ(thumb->x(), 300); // held at the right edge
    driver.step(1);
    driver.release(600, 110);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"up"}));
    EXPECT_EQ(count(events, "mouseUp:thumb"), 1);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(thumb->currentFrameLabel(), "mouse_normal");
    driver.move(200, 110);
    EXPECT_DOUBLE_EQ(thumb->x(), 300);
    EXPECT_EQ(events.back(), "mouseUp:thumb");
}

TEST_F(DragButtonTest, NewBoundsTakeEffectAtTheNextPress) {
    button->bounds({0, 100, 120, 0});
    driver.move(110, 110);
    driver.press(110, 110);
    driver.move(10, 110);
    EXPECT_DOUBLE_EQ(thumb->x(), 0);
    driver.release(10, 110);
}

TEST_F(DragButtonTest, DestroyDuringADragStopsIt) {
    driver.move(110, 110);
    driver.press(110, 110);
    events.clear();
    button->destroy();
    driver.move(200, 110);
    driver.step(2);
    driver.release(200, 110);
    EXPECT_DOUBLE_EQ(thumb->x(), 100);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(rt->stage().dragTarget());
    // Its subscriptions are gone with it.
    EXPECT_FALSE(ZOLK_InputMouse::getInstance()->unsuscribeMove(button));
    EXPECT_FALSE(ZOLK_InputMouse::getInstance()->unsuscribeStage(button));
}

TEST_F(DragButtonTest, WithoutAClipItIsInertAndStillLeavesItsSubscriptions) {
    auto inert = ZOLK_Create<ZOLK_GenericDragButton>("none", nullptr, platform::Rect{}, recorder());
    EXPECT_TRUE(debug.contains("ZOLK_GenericButton::prepareButton;The source is null;Framework Error"));
    inert->mouseMove({1, 1});
    inert->mouseUpStage({1, 1});
    inert->destroy();
    EXPECT_FALSE(ZOLK_InputMouse::getInstance()->unsuscribeMove(inert));
    EXPECT_TRUE(events.empty());
}
