/*
 * Drives a clock-fed bar and a value-fed bar and checks the clip frame that each shows. For the
 * timed bar, a test notes the virtual clock in `started`, calls start(), then steps the frame
 * loop; the bar's callback writes the elapsed time and the clip's state back into the fixture,
 * where the test reads them. `started` has to be set just before start(), or the recorded run-out
 * times mean nothing. The value-fed bar needs no loop: setting a value moves its clip at once.
 */
#include "framework/FrameworkTestSupport.hpp"
#include "framework/progressBar/ZOLK_ProgressBar.hpp"
#include "framework/progressBar/ZOLK_ProgressTimeBar.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Clock.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

namespace {
// Frame f carries a rectangle 4 * f wide, so a 100-frame clip grows from 4 to 400 and its frame
// number reads directly as a percentage.
platform::ClipPtr barClip(int frames) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(frames);
    for (int f = 1; f <= frames; ++f) {
        auto s = std::make_shared<platform::Shape>();
        s->graphics().beginFill(0x40C057);
        s->graphics().drawRect(0, 0, 4 * f, 10);
        clip->placeChild(s, f, f);
    }
    return clip;
}
} // namespace

// The bar runs under a real frame loop on the runtime's virtual clock (1000/24 ms per frame).
class TimeBarTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override { loop = ZOLK_Create<fwtest::TestLoop>(); }

    // The callback samples the clip while the run-out is being reported, so a test can tell that
    // the clip was already hidden and rewound by then, not at some later update. Without a clip
    // the frame is recorded as -1.
    std::shared_ptr<ZOLK_ProgressTimeBar> makeBar(const platform::ClipPtr& clip, int id = 0) {
        return ZOLK_Create<ZOLK_ProgressTimeBar>(clip, id, [this, clip] {
            runOuts.push_back(platform::Clock::getTimer() - started);
            runOutVisible = clip && clip->visible();
            runOutFrame = clip ? clip->currentFrame() : -1;
        });
    }
    // Steps frames until the time since `started` reaches `ms`, or a run-out.
    void stepUntil(std::int64_t ms) {
        // The guard ends the loop after 1000 steps if the clock never gets there. Time moves in
        // whole frames, so the wait may end up to one frame late: asking for 300 stops at the
        // eighth frame, about 333 ms.
        for (int guard = 0; guard < 1000 && platform::Clock::getTimer() - started < ms && runOuts.empty(); ++guard)
            driver.step();
    }

    // Held for the whole test, since the bars are created without being handed a loop and yet
    // depend on one to be updated.
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::int64_t started = 0;
    std::vector<std::int64_t> runOuts;
    bool runOutVisible = true;
    int runOutFrame = 0;
    // Kept apart from `runOuts` because an entry there ends stepUntil; -1 means the paused bar has
    // not run out yet.
    std::int64_t pausedRunOut = -1;
};

TEST_F(TimeBarTest, FillsWithTheClockAndRunsOutOnceAfterOnePercentMore) {
    auto clip = barClip(100);
    // Starts away from frame 1 so that the checks below prove that creating the bar rewinds and
    // hides the clip.
    clip->gotoAndStop(40);
    auto bar = makeBar(clip, 7);
    EXPECT_EQ(bar->id(), 7);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(bar->active());
    driver.step(3); // idle: nothing moves
    EXPECT_EQ(clip->currentFrame(), 1);

    started = platform::Clock::getTimer();
    bar->start(1000);
    EXPECT_TRUE(bar->active());
    EXPECT_TRUE(clip->visible());
    // Twelve frames of 1000/24 ms make 500 ms, half of the run, hence frame 50 of 100.
    stepUntil(500);
    EXPECT_NEAR(clip->currentFrame(), 50, 1);
    stepUntil(1000);
    EXPECT_EQ(clip->currentFrame(), 100);
    // At 1000 ms the bar is full but its run is not over: the run-out comes after 1 percent more,
    // at 1010 ms.
    EXPECT_TRUE(runOuts.empty());
    stepUntil(5000);
    // The time is checked on whole frames only, so the call falls on the 25th frame, about 1041
    // ms, inside the range of 1010 to 1052.
    ASSERT_EQ(runOuts.size(), 1u);
    EXPECT_GE(runOuts[0], 1010);
    EXPECT_LT(runOuts[0], 1010 + 42); // the first frame past it
    EXPECT_FALSE(runOutVisible);
    EXPECT_EQ(runOutFrame, 1);
    EXPECT_FALSE(bar->active());
    driver.step(30);
    EXPECT_EQ(runOuts.size(), 1u);
    bar->destroy();
}

TEST_F(TimeBarTest, PausedTimeIsLeftOut) {
    // The plain bar is the yardstick: both start on the same clock reading with the same duration,
    // so the gap between their run-outs is the paused time alone.
    auto plain = makeBar(barClip(100), 1);
    auto paused = ZOLK_Create<ZOLK_ProgressTimeBar>(barClip(100), 2, [this] {
        pausedRunOut = platform::Clock::getTimer() - started;
    });
    started = platform::Clock::getTimer();
    plain->start(1000);
    paused->start(1000);
    stepUntil(300);
    paused->setPauseOn();
    EXPECT_TRUE(paused->pause());
    paused->setPauseOn(); // a second one does not restart the pause
    while (platform::Clock::getTimer() - started < 800) driver.step();
    paused->setPauseOff();
    EXPECT_FALSE(paused->pause());
    // Waits on `pausedRunOut` itself, as stepUntil would return as soon as the plain bar had run
    // out.
    for (int guard = 0; guard < 200 && pausedRunOut < 0; ++guard) driver.step();
    ASSERT_EQ(runOuts.size(), 1u);
    // The pause lasts from about 333 to 833 ms, twelve frames, so the paused bar ends some 500 ms
    // later; one frame of slack covers the rounding to whole frames.
    EXPECT_NEAR(double(pausedRunOut - runOuts[0]), 500, 42);
    plain->destroy();
    paused->destroy();
}

TEST_F(TimeBarTest, InvertedBarEmptiesAndRunsOutOnItsLastFrame) {
    auto clip = barClip(100);
    auto bar = makeBar(clip);
    bar->invert(true);
    EXPECT_TRUE(bar->invert());
    started = platform::Clock::getTimer();
    bar->start(1000);
    driver.step();
    // One frame uses up about 4 percent of the run, leaving an inverted bar near frame 96.
    EXPECT_GE(clip->currentFrame(), 95);
    stepUntil(500);
    EXPECT_NEAR(clip->currentFrame(), 50, 1);
    stepUntil(5000);
    ASSERT_EQ(runOuts.size(), 1u);
    EXPECT_FALSE(runOutVisible);
    // An inverted bar rests on the last frame, the full picture its next run begins with, where a
    // normal bar goes back to frame 1.
    EXPECT_EQ(runOutFrame, 100);
    bar->destroy();
}

TEST_F(TimeBarTest, PauseCallsOutOfOrderChangeNothing) {
    auto bar = makeBar(barClip(100));
    bar->setPauseOn(); // inactive
    EXPECT_FALSE(bar->pause());
    started = platform::Clock::getTimer();
    bar->start(1000);
    bar->setPauseOff(); // without a pause
    EXPECT_FALSE(bar->pause());
    bar->setPauseOn();
    // A new start keeps the pause flag: a paused bar stays still.
    bar->start(1000);
    EXPECT_TRUE(bar->pause());
    // 48 frames are 2000 ms, twice the duration, so a bar that had dropped its pause would have
    // run out by now.
    driver.step(48);
    EXPECT_TRUE(runOuts.empty());
    bar->destroy();
}

TEST_F(TimeBarTest, RunsOfNoTimeAreOverAtTheFirstUpdate) {
    // Zero and a negative duration take the same path: the run ends at the first update, hides the
    // clip and is not reported again by the five updates after it.
    for (int duration : {0, -5}) {
        runOuts.clear();
        auto clip = barClip(100);
        auto bar = makeBar(clip);
        started = platform::Clock::getTimer();
        bar->start(duration);
        driver.step();
        EXPECT_EQ(runOuts.size(), 1u) << duration;
        EXPECT_FALSE(clip->visible());
        driver.step(5);
        EXPECT_EQ(runOuts.size(), 1u);
        bar->destroy();
    }
}

TEST_F(TimeBarTest, WithoutAClipItLogsAndNeverRunsOut) {
    // Has to exist before the bar is made, because the missing clip is logged during creation.
    testsupport::CapturedDebug debug;
    auto bar = makeBar(nullptr);
    EXPECT_TRUE(debug.contains("ZOLK_ProgressTimeBar::ZOLK_ProgressTimeBar;The source is null;Framework Error"));
    bar->start(100);
    driver.step(48);
    EXPECT_TRUE(runOuts.empty());
    // With no clip the bar stays active long past its 100 ms, so code waiting for the callback
    // would wait forever; destroy() is what ends it.
    EXPECT_TRUE(bar->active());
    bar->destroy();
}

TEST_F(TimeBarTest, DestroyLeavesTheLoopAndTheClipAlone) {
    auto clip = barClip(100);
    auto bar = makeBar(clip);
    started = platform::Clock::getTimer();
    bar->start(1000);
    driver.step(5);
    const int frame = clip->currentFrame();
    bar->destroy();
    // False means that destroy() had already taken the bar out of the loop. The direct update()
    // that follows shows that a late call on a destroyed bar does not move the clip either.
    EXPECT_FALSE(ZOLK_AbstractGameLoop::unsuscribeElement(bar));
    bar->update();
    driver.step(48);
    EXPECT_EQ(clip->currentFrame(), frame);
    EXPECT_TRUE(runOuts.empty());
}

TEST(ProgressBarTest, ValueAgainstTheFinishingValueChoosesTheFrame) {
    struct Case {
        int frames, finish, value, stored, frame;
        bool max;
    };
    // The frame is value / finish * frames, rounded down and never below 1: 10 of 40 gives 25, 1
    // of 3 gives 33, and 39 of 40 on 20 frames gives 19, not 19.5. Values above the finish are
    // stored as the finish (50 becomes 40), while -8 is stored as it is and shows frame 1. A
    // finish of 0 counts as reached but also shows frame 1.
    const Case cases[] = {
        {100, 40, 10, 10, 25, false},
        {100, 40, 50, 40, 100, true},
        {100, 40, 40, 40, 100, true},
        {100, 3, 1, 1, 33, false},
        {100, 0, 0, 0, 1, true},
        {100, 40, -8, -8, 1, false},
        {20, 40, 39, 39, 19, false},
    };
    for (const auto& c : cases) {
        auto clip = barClip(c.frames);
        ZOLK_ProgressBar bar(clip, c.finish);
        EXPECT_EQ(clip->currentFrame(), 1);
        bar.actualValue(c.value);
        EXPECT_EQ(bar.actualValue(), c.stored) << c.finish << "/" << c.value;
        EXPECT_EQ(clip->currentFrame(), c.frame) << c.finish << "/" << c.value;
        EXPECT_EQ(bar.isMaxValue(), c.max) << c.finish << "/" << c.value;
    }
}

TEST(ProgressBarTest, FinishValueChangesWaitForTheNextValueAndAMissingClipIsLogged) {
    auto clip = barClip(100);
    ZOLK_ProgressBar bar(clip, 40);
    bar.actualValue(20);
    EXPECT_EQ(clip->currentFrame(), 50);
    // A new finish leaves the picture alone until a value is set again: 20 of 40 stays at frame
    // 50, and setting 20 once more against 80 moves it to 25.
    bar.finishValue(80);
    EXPECT_EQ(clip->currentFrame(), 50);
    bar.actualValue(20);
    EXPECT_EQ(clip->currentFrame(), 25);
    bar.destroy();
    // After destroy() the clip no longer follows the value, though the full 80 would have meant
    // frame 100.
    bar.actualValue(80);
    EXPECT_EQ(clip->currentFrame(), 25);

    testsupport::CapturedDebug debug;
    ZOLK_ProgressBar none(nullptr, 10);
    EXPECT_TRUE(debug.contains("ZOLK_ProgressBar::ZOLK_ProgressBar;The source is null;Framework Error"));
    none.actualValue(50);
    // The limit works without a clip too: 50 is held down to the finish of 10.
    EXPECT_EQ(none.actualValue(), 10);
}
