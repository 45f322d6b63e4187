/*
 * Drives the virtual clock, repeating and counted timers, frame events and the seeded random
 * generator, and checks their exact results. The fixture's driver moves time in frames of 1000/24
 * ms, so a timer can fall due between two frames and its listener runs during a step. The random
 * test needs no runtime and stands outside the fixture.
 */
#include "platform/display/Shape.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/Timer.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

class ClockAndTimer : public testsupport::HeadlessTest {};

TEST_F(ClockAndTimer, VirtualClockAdvancesExactlyOneFramePerTick) {
    EXPECT_EQ(Clock::nowMs(), 0);
    driver.step(24);
    EXPECT_DOUBLE_EQ(Clock::nowMs(), 1000.0);
    driver.step(48);
    EXPECT_DOUBLE_EQ(Clock::nowMs(), 3000.0);
    EXPECT_EQ(Clock::getTimer(), 3000);
}

TEST_F(ClockAndTimer, RepeatingTimerFiresOnItsOwnScheduleAndStops) {
    Timer t(41);
    std::vector<double> at;
    t.addEventListener(EventType::TIMER, [&](Event&) { at.push_back(Clock::nowMs()); });
    t.start();
    driver.step(24); // one second: 24 fires of a 41 ms timer
    // Frame 24 is at 1000 ms: the 24th fire is due at 24 * 41 = 984 ms, the 25th only at 1025 ms.
    EXPECT_EQ(t.currentCount(), 24);
    EXPECT_EQ(at.size(), 24u);
    t.stop();
    driver.step(24);
    EXPECT_EQ(t.currentCount(), 24);

    Timer limited(10, 3);
    int fired = 0;
    limited.addEventListener(EventType::TIMER, [&](Event&) { ++fired; });
    limited.start();
    driver.step(5);
    // Five frames cover about 208 ms, room for far more than three 10 ms periods, so it is the
    // count that ends this timer.
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(limited.running());
}

// The window sleeps until the earliest due timer: the answer follows starts, stops and fires.
TEST_F(ClockAndTimer, NextDueIsTheEarliestRunningTimer) {
    const double none = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Timer::nextDue(), none);
    Timer slow(100), fast(30, 1);
    slow.start();
    EXPECT_DOUBLE_EQ(Timer::nextDue(), 100);
    fast.start();
    EXPECT_DOUBLE_EQ(Timer::nextDue(), 30);
    driver.step(1); // 41.7 ms: the one-shot fired and stopped
    EXPECT_FALSE(fast.running());
    EXPECT_DOUBLE_EQ(Timer::nextDue(), 100);
    driver.step(2); // 125 ms: the slow one fired once
    // The next due time counts from the last due time, 100 + 100, not from the 125 ms frame that
    // noticed it.
    EXPECT_DOUBLE_EQ(Timer::nextDue(), 200);
    slow.stop();
    EXPECT_EQ(Timer::nextDue(), none);
}

TEST_F(ClockAndTimer, EnterFrameReachesObjectsOnAndOffStage) {
    auto on = std::make_shared<Shape>();
    auto off = std::make_shared<Shape>();
    stage().addChild(on);
    int a = 0, b = 0;
    on->addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++a; });
    auto id = off->addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++b; });
    driver.step(3);
    // Removal goes by the id that addEventListener returned. The two frames after it reach only
    // the other listener: 3 + 2 = 5 against 3.
    off->removeEventListener(EventType::ENTER_FRAME, id);
    driver.step(2);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 3);
}

TEST(Random, SeededSequenceRepeatsAndStaysBelowOne) {
    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) first.push_back(Random::next());
    Random::seed(42);
    for (int i = 0; i < 1000; ++i) {
        double v = Random::next();
        // Compared exactly, since the same seed must give the same bits.
        ASSERT_EQ(v, first[i]);
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}
