#include "framework/FrameworkTestSupport.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"

#include "platform/display/Event.hpp"
#include "platform/system/Timer.hpp"

#include "support/Headless.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using fwtest::trace;
using ::testing::ElementsAre;

namespace {

// The construction order of a chain of classes: the derived class's own constructor first, then the
// base part, the most-derived create, and the remaining work of each class, base first.
class BaseScreen : public ZOLK_AbstractState {
public:
    BaseScreen(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : ZOLK_AbstractState(key, std::move(p)) {}
    int fade = 0;

protected:
    void create() override { trace().push_back("BaseScreen.create"); }
    void finishConstruction() override {
        ZOLK_AbstractState::finishConstruction();
        fade = 75; // overwrites whatever create set
        trace().push_back("BaseScreen.finish");
    }
};

class LogoScreen : public BaseScreen {
public:
    LogoScreen(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : BaseScreen(key, std::move(p)) {
        art = "logo"; // stored before the base part, for create to use
        trace().push_back("LogoScreen.ctor");
    }
    std::string art;
    std::string artSeenByCreate;
    bool loopSeenByCreate = false;

protected:
    void create() override {
        BaseScreen::create();
        artSeenByCreate = art;
        loopSeenByCreate = _gameLoop.lock() != nullptr;
        fade = 50;
        trace().push_back("LogoScreen.create");
    }
    void finishConstruction() override {
        BaseScreen::finishConstruction();
        trace().push_back("LogoScreen.finish");
    }
};

class TwoPhaseTest : public testsupport::HeadlessTest {};

TEST_F(TwoPhaseTest, HookRunsOnTheMostDerivedClassThenRemainingWorkBaseFirst) {
    trace().clear();
    auto loop = ZOLK_Create<fwtest::TestLoop>();
    auto screen = ZOLK_Create<LogoScreen>(std::make_shared<ZOLK_AbstractStateParameters>(loop));
    EXPECT_THAT(trace(), ElementsAre("LogoScreen.ctor", "BaseScreen.create", "LogoScreen.create", "BaseScreen.finish",
                                     "LogoScreen.finish"));
    EXPECT_EQ(screen->artSeenByCreate, "logo");
    EXPECT_TRUE(screen->loopSeenByCreate);
    EXPECT_EQ(screen->fade, 75);
}

// The runtime whose frames the states below count.
platform::Runtime* g_runtime = nullptr;

// A tiny screen machine: each state shows for 240 ms on a platform timer, then asks for the other one.
template <class Next>
class TimedState : public ZOLK_AbstractState {
public:
    TimedState(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p, std::string name)
        : ZOLK_AbstractState(key, std::move(p)), name_(std::move(name)) {}
    void destroy() override {
        timer_->stop();
        trace().push_back("leave " + name_);
        ZOLK_AbstractState::destroy();
    }

protected:
    void create() override {
        auto& rt = *g_runtime;
        trace().push_back("enter " + name_ + " @" + std::to_string(rt.frameCount()));
        timer_ = std::make_shared<platform::Timer>(240, 1);
        std::weak_ptr<ZOLK_AbstractGameLoop> loop = _gameLoop;
        timer_->addEventListener(platform::EventType::TIMER, [loop](platform::Event&) {
            if (auto l = loop.lock()) l->changeState(Next::cls());
        });
        timer_->start();
    }

private:
    std::string name_;
    std::shared_ptr<platform::Timer> timer_;
};

class Green;
class Red : public TimedState<Green> {
public:
    Red(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : TimedState(key, std::move(p), "Red") {}
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<Red>("Red"); }
};
class Green : public TimedState<Red> {
public:
    Green(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : TimedState(key, std::move(p), "Green") {}
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<Green>("Green"); }
};

class StateMachineHeadlessTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override { g_runtime = rt.get(); }
    void TearDown() override { g_runtime = nullptr; }
};

TEST_F(StateMachineHeadlessTest, TwoStatesSwitchOnTheirTimersThroughTheFrameTick) {
    trace().clear();
    auto loop = ZOLK_Create<fwtest::TestLoop>(Red::cls());
    driver.step(24); // one second at 24 fps
    // A timer that fires before a frame's enterFrame has its request applied in that same frame:
    // 240 ms after frame n is frame n + 6 (6 x 41.67 ms).
    std::vector<std::string> changes;
    for (auto& t : trace())
        if (t != "loop.update") changes.push_back(t);
    EXPECT_THAT(changes, ElementsAre("enter Red @1", "leave Red", "enter Green @7", "leave Green", "enter Red @13",
                                     "leave Red", "enter Green @19"));
    EXPECT_EQ(loop->currentState().name(), "Green");

    // Paused, the machine stands still; the pending switch happens on the first frame after play.
    loop->pause();
    trace().clear();
    driver.step(24);
    EXPECT_TRUE(trace().empty());
    loop->play();
    driver.step(1);
    EXPECT_THAT(trace(), ElementsAre("leave Green", "enter Red @49", "loop.update"));
}

} // namespace
