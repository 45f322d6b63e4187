/*
 * Checks that an exception from one element, listener or pump is reported and does not keep the
 * following ones from running. A table of cases covers the game loop's lists, the current state
 * and the input dispatchers; two further tests cover the loader's listeners, then the platform's
 * timers and frame pumps. Each case puts something that throws ahead of something that counts,
 * triggers the dispatch, and then looks for both the report and the count.
 */
#include "framework/core/ZOLK_Contain.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/input/IKeyPressed.hpp"
#include "framework/system/input/IMouseMove.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/system/Timer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Throws from every entry point the framework calls.
struct Thrower : ICommonBehaviour, IPause, IMouseStage, IMouseMove, IKeyPressed {
    // Shared by the entry points here and by ThrowingState, so the message is "boom" in each
    // expected line of the table.
    [[noreturn]] static void fail() { throw std::runtime_error("boom"); }
    void update() override { fail(); }
    // The one silent entry point, so destroying this element adds no exception of its own.
    void destroy() override {}
    void pause() override { fail(); }
    void unpause() override { fail(); }
    void mouseDownStage(platform::Point) override { fail(); }
    void mouseUpStage(platform::Point) override { fail(); }
    void mouseMove(platform::Point) override { fail(); }
    void onKeyDown(int) override { fail(); }
    void onKeyUp(int) override { fail(); }
};

// Counts every call it gets, so the test sees that the dispatch went on after the thrower.
struct Counter : ICommonBehaviour, IPause, IMouseStage, IMouseMove, IKeyPressed {
    // One total for all entry points; the table test zeroes it before each row.
    int calls = 0;
    void update() override { ++calls; }
    void destroy() override {}
    void pause() override { ++calls; }
    void unpause() override { ++calls; }
    void mouseDownStage(platform::Point) override { ++calls; }
    void mouseUpStage(platform::Point) override { ++calls; }
    void mouseMove(platform::Point) override { ++calls; }
    void onKeyDown(int) override { ++calls; }
    void onKeyUp(int) override { ++calls; }
};

// Throws as the loop's current state rather than as a subscribed element, so its own type name
// appears in the expected line and THROWN cannot be used there.
class ThrowingState : public ZOLK_AbstractState {
public:
    using ZOLK_AbstractState::ZOLK_AbstractState;
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<ThrowingState>("ThrowingState"); }
    void update() override { Thrower::fail(); }
};

class ContainTest : public spritetest::FrameworkTest {
protected:
    // Also called by the table test after it resets the singletons, because the new input objects
    // have to be attached to the stage again.
    void SetUp() override {
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        ZOLK_InputKeyboard::getInstance()->init(rt->stagePtr());
    }
    std::shared_ptr<Thrower> thrower = std::make_shared<Thrower>();
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
};

// The part of a log line after its origin: the thrower's type, the exception's text and the
// entry's type. A row puts its origin in front, as in "ZOLK_InputMouse::mouseMove;" followed by
// this.
const std::string THROWN = "(anonymous namespace)::Thrower threw: boom;Framework Error";

} // namespace

TEST_F(ContainTest, AThrowingElementIsLoggedWithItsOriginAndTheDispatchGoesOn) {
    struct Boundary {
        const char* name;
        // Puts the thrower, then the counter, where the boundary reaches them.
        std::function<void()> subscribe;
        std::function<void()> trigger;
        std::string line;
    };
    // The lambdas capture the fixture and read loop when they run, so each row works on the loop
    // built at the end of the row before.
    const Boundary boundaries[] = {
        {"current state",
         [this] {
             // The counter is no state, so it goes on the per-frame list: its count shows that the
             // frame carried on after the state's update threw.
             loop->changeState(ThrowingState::cls());
             ZOLK_AbstractGameLoop::suscribeElement(counter);
         },
         [this] { driver.step(2); },
         "ZOLK_AbstractGameLoop::updateState;(anonymous namespace)::ThrowingState threw: boom;Framework Error"},
        {"per-frame list",
         [this] {
             ZOLK_AbstractGameLoop::suscribeElement(thrower);
             ZOLK_AbstractGameLoop::suscribeElement(counter);
         },
         [this] { driver.step(1); }, "ZOLK_AbstractGameLoop::updateElements;" + THROWN},
        {"always-run list",
         [this] {
             ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(thrower);
             ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(counter);
         },
         [this] { driver.step(1); }, "ZOLK_AbstractGameLoop::fixedUpdate;" + THROWN},
        {"pause list",
         [this] {
             ZOLK_AbstractGameLoop::suscribeClipToPause(thrower);
             ZOLK_AbstractGameLoop::suscribeClipToPause(counter);
         },
         [this] { loop->pause(); }, "ZOLK_AbstractGameLoop::pause;" + THROWN},
        {"pointer stage subscriber",
         [this] {
             ZOLK_InputMouse::getInstance()->suscribeStage(thrower);
             ZOLK_InputMouse::getInstance()->suscribeStage(counter);
         },
         [this] { driver.press(100, 100); }, "ZOLK_InputMouse::mouseDownStage;" + THROWN},
        {"pointer move subscriber",
         [this] {
             ZOLK_InputMouse::getInstance()->suscribeMove(thrower);
             ZOLK_InputMouse::getInstance()->suscribeMove(counter);
         },
         [this] {
             driver.move(100, 100);
             driver.step(1);
         },
         "ZOLK_InputMouse::mouseMove;" + THROWN},
        {"key subscriber",
         [this] {
             ZOLK_InputKeyboard::getInstance()->suscribe(thrower);
             ZOLK_InputKeyboard::getInstance()->suscribe(counter);
         },
         [this] { driver.key(65); }, "ZOLK_InputKeyboard::onKeyDown;" + THROWN},
    };
    for (const auto& b : boundaries) {
        SCOPED_TRACE(b.name);
        // A new capture for each row, so a line from an earlier row cannot satisfy this one.
        testsupport::CapturedDebug debug;
        counter->calls = 0;
        b.subscribe();
        b.trigger();
        EXPECT_TRUE(debug.contains(b.line));
        // At least one rather than exactly one, since a row may step several frames; the first
        // steps two.
        EXPECT_GE(counter->calls, 1) << "the element after the thrower still ran";
        // The next row starts from a fresh framework.
        loop.reset();
        // The order matters: the old loop is released first, the singletons are dropped, and the
        // new stage gets its main clip and size before a new loop is created and the input is
        // attached.
        ZOLK_Singleton::resetForTests();
        ZOLK_Stage::getInstance()->initStage(mainClip, 640, 960);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        SetUp();
    }
}

TEST_F(ContainTest, ALoaderListenerThatThrowsIsLoggedAndTheNextOneHearsTheEvent) {
    testsupport::CapturedDebug debug;
    auto loader = ZOLK_Loader::getInstance();
    int heard = 0;
    // The second argument is the key for removal. The two listeners use different keys, this and
    // &heard, so each can be removed separately.
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, this, [](const ZOLK_ItemCompleteEvent&) {
        throw std::runtime_error("listener boom");
    });
    loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, &heard, [&](const ZOLK_ItemCompleteEvent&) { ++heard; });
    // An empty address fails without any traffic.
    loader->loadResources({loader->addItem(std::make_shared<ZOLK_TextLoader>("", 1))});
    // Waits for the second listener, which was registered after the one that throws; reaching 1
    // therefore shows that the event got past the exception.
    ASSERT_TRUE(stepUntil([&] { return heard == 1; }));
    EXPECT_TRUE(debug.contains("threw: listener boom;Framework Error"));
    bool named = false;
    // rfind with position 0 matches only at the start of the line, so the loader's dispatch must
    // be the origin and not just be mentioned somewhere in the text.
    for (const auto& line : debug.lines())
        named = named || line.rfind("ZOLK_Loader::raise;", 0) == 0;
    EXPECT_TRUE(named) << "logged under the loader's dispatch";
    // The second listener holds a reference to the local heard, so it has to be gone before this
    // function returns.
    loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, this);
    loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, &heard);
}

TEST_F(ContainTest, TimerListenersAndFramePumpsThatThrowAreReportedOnTheDebugOutput) {
    testsupport::CapturedDebug debug;
    // Below the framework: a timer listener and a frame pump, reported on the debug outpu
    auto timer = std::make_shared<platform::Timer>(10.0, 1);
    int after = 0;
    timer->addEventListener(platform::EventType::TIMER, [](platform::Event&) { throw std::runtime_error("tick"); });
    timer->addEventListener(platform::EventType::TIMER, [&](platform::Event&) { ++after; });
    timer->start();
    // An int has no what(), so this takes the path for exceptions not derived from std::exception,
    // while the timer listener above covers the one that reports a text.
    auto pump = rt->addFramePump([] { throw 7; });
    int pumped = 0;
    auto next = rt->addFramePump([&] { ++pumped; });
    driver.step(2);
    // The second pump refers to the local pumped, so both are removed before it goes out of scope.
    rt->removeFramePump(pump);
    rt->removeFramePump(next);
    // These reports carry neither the "origin;" prefix nor the "Framework Error" type that the
    // console entries above have.
    EXPECT_TRUE(debug.contains("A \"timer\" listener threw: tick"));
    EXPECT_TRUE(debug.contains("A frame pump threw an exception that is not a std::exception"));
    EXPECT_EQ(after, 1);
    // One call for each of the two steps: the throwing pump stopped its neighbour in neither
    // frame.
    EXPECT_EQ(pumped, 2);
}
