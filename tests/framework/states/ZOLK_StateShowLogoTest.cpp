/*
 * Checks a state that shows a logo clip in a window, keeps it whole up to a set percentage of the
 * display time, fades it over the remainder and then calls a hook on each update past the end.
 * Some tests run it through the frame loop at 24 fps, others build it directly and move the
 * virtual clock to exact milliseconds. Both configure it through one static LogoSetup, whose
 * create settings must be filled in before the state is built. Expected alphas come from elapsed *
 * 100 / duration in whole numbers.
 */
#include "framework/FrameworkTestSupport.hpp"

#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/states/ZOLK_StateShowLogo.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Clock.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

using fwtest::trace;

namespace {
// The state that follows the logo; its constructor, create, update and progress calls land in the
// trace, where the order of the switch is checked.
FWTEST_STATE(AfterLogo);

// A red square centred on the clip's origin.
platform::ClipPtr logoClip() {
    auto clip = std::make_shared<platform::Clip>();
    auto square = std::make_shared<platform::Shape>();
    square->graphics().beginFill(0xFF0000);
    // Reaches 50 units to each side of the origin, so the pixel at the point where the logo is
    // placed lies inside the square.
    square->graphics().drawRect(-50, -50, 100, 100);
    clip->placeChild(square);
    return clip;
}

// How the logo test state is set up and what its hook does; per test process.
struct LogoSetup {
    int durationMs = 2000;
    // False leaves the state without clip and window, for the test that updates it before
    // showLogo.
    bool callShowLogo = true;
    // Set in create, before the base's construction has finished.
    std::optional<int> percInCreate;
    // Looked up at each finish, so it may be set after boot; when empty, finishes are only
    // counted.
    std::function<void()> onFinish;
};
// The object lasts as long as the process, so the fixture's constructor puts the defaults back
// before each test.
LogoSetup& setup() {
    static LogoSetup s;
    return s;
}

class LogoState : public ZOLK_StateShowLogo {
public:
    using ZOLK_StateShowLogo::ZOLK_StateShowLogo;
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<LogoState>("LogoState"); }
    // Weak, so that this handle does not keep alive a state the loop has let go; tests lock it
    // when they need it.
    static std::weak_ptr<LogoState>& last() {
        static std::weak_ptr<LogoState> s;
        return s;
    }
    int finishes = 0;
    // Gives a test's hook access to the loop, for requesting the next state; null once the loop is
    // gone.
    std::shared_ptr<ZOLK_AbstractGameLoop> loop() const { return _gameLoop.lock(); }

protected:
    void create() override {
        last() = std::static_pointer_cast<LogoState>(shared_from_this());
        if (setup().percInCreate) percStartFading(*setup().percInCreate);
        if (setup().callShowLogo) showLogo(logoClip(), 320, 480, setup().durationMs);
    }
    void onFinishShowLogo() override {
        // Counted before onFinish runs, so the hook sees the number of its own call: 3 on the
        // third.
        ++finishes;
        trace().push_back("finish");
        if (setup().onFinish) setup().onFinish();
    }
};
} // namespace

class StateShowLogoTest : public testsupport::HeadlessTest {
protected:
    StateShowLogoTest() {
        setup() = LogoSetup{};
        LogoState::last().reset();
    }
    // The application: a loop that requests `first` (if any), under a main clip on the stage.
    void boot(ZOLK_StateClass first = {}) {
        main = ZOLK_Create<fwtest::TestMain>(ZOLK_Create<fwtest::TestLoop>(std::move(first)), 640, 960);
        rt->stage().addChild(main);
        loop = main->loop();
    }
    // Builds the logo state directly, outside the frame loop, so that the clock can be set exactly.
    std::shared_ptr<LogoState> build() {
        // Needs boot first, as `loop` is null until then.
        return ZOLK_Create<LogoState>(std::make_shared<ZOLK_AbstractStateParameters>(loop));
    }
    // Sets the clock to `ms` after the current one (whole milliseconds) and runs one update.
    static void updateAt(LogoState& state, std::int64_t start, std::int64_t elapsed) {
        // The extra half millisecond aims at the middle of a tick, so rounding in the double
        // arithmetic cannot drop the whole-number timer to the tick before. With start 40 and
        // elapsed 1500 the target is 1540.5 and the timer reads 1540. advanceVirtual takes a
        // distance, hence the subtraction.
        const double target = double(start + elapsed) + 0.5;
        platform::Clock::advanceVirtual(target - platform::Clock::nowMs());
        ASSERT_EQ(platform::Clock::getTimer(), start + elapsed);
        state.update();
    }
    // The clip sits directly in its window, so the window is its parent; null while the state has
    // no clip.
    static std::shared_ptr<platform::DisplayContainer> windowOf(const LogoState& state) {
        return state.mcLogo() ? state.mcLogo()->parent() : nullptr;
    }
    std::shared_ptr<ZOLK_Layer> layer(int id) { return ZOLK_Stage::getInstance()->getLayerById(id); }

    std::shared_ptr<fwtest::TestMain> main;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
};

TEST_F(StateShowLogoTest, RunsOnTheFrameClockShowingFadingThenCallingTheHookUntilLeft) {
    setup().percInCreate = 50; // overwritten with 75 after create
    boot(LogoState::cls());
    setup().onFinish = [] {
        auto state = LogoState::last().lock();
        // Tested with == so that the change is requested once.
        if (state->finishes == 3) state->loop()->changeState(AfterLogo::cls());
    };

    driver.step(); // the first frame builds the logo state
    auto state = LogoState::last().lock();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->percStartFading(), 75);
    EXPECT_EQ(state->timeShow(), 2000);
    auto window = std::dynamic_pointer_cast<ZOLK_SimpleWindow>(windowOf(*state));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->id(), "0");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parent(), layer(ZOLK_StageLayerTypes::INTERFACE));
    EXPECT_EQ(window->x(), 320);
    EXPECT_EQ(window->y(), 480);
    EXPECT_EQ(testsupport::framePixel(*rt, 320, 480), 0xFFFF0000u);

    // Read in the frame that showed the logo, so that elapsed agrees with the state's own count.
    const std::int64_t start = platform::Clock::getTimer();
    double previousAlpha = 1;
    // Frame 1 builds the logo, frame 49 stands at 2000 ms with the fade complete, and frame 50 is
    // the first one past it.
    int firstFinishFrame = 0;
    for (int frame = 2; frame <= 60 && !firstFinishFrame; ++frame) {
        driver.step();
        const std::int64_t elapsed = platform::Clock::getTimer() - start;
        SCOPED_TRACE("elapsed " + std::to_string(elapsed));
        // Strictly greater: at exactly 2000 ms the logo has vanished but the hook has not run.
        if (elapsed > 2000) {
            firstFinishFrame = frame;
            EXPECT_EQ(window->alpha(), 0);
            EXPECT_EQ(state->finishes, 1);
        } else if (elapsed * 100 / 2000 <= 75) {
            EXPECT_EQ(window->alpha(), 1);
            EXPECT_EQ(testsupport::framePixel(*rt, 320, 480), 0xFFFF0000u);
        } else {
            // A frame of about 41.67 ms is over 2 percent of 2000 ms, so the whole percent rises
            // each frame and alpha must drop each time.
            EXPECT_LT(window->alpha(), previousAlpha);
            EXPECT_NEAR(window->alpha(), 1 - (elapsed * 100 / 2000 - 75) / 25.0, 1e-9);
        }
        if (elapsed <= 2000) {
            EXPECT_EQ(state->finishes, 0);
        }
        previousAlpha = window->alpha();
    }
    // 2000 ms are 48 frames of the 24 fps clock after the one that showed the logo.
    EXPECT_EQ(firstFinishFrame, 50);
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/framework_logo_finished.png"));
    // The mask removes the alpha byte; only the colour has to be black.
    EXPECT_EQ(testsupport::framePixel(*rt, 320, 480) & 0xFFFFFF, 0u);

    // The hook runs in every frame; the third requests the next state, which applies a frame later.
    driver.step();
    EXPECT_EQ(state->finishes, 2);
    driver.step();
    EXPECT_EQ(state->finishes, 3);
    trace().clear();
    driver.step();
    // The switch comes ahead of the update, so the old state gets no fourth call.
    EXPECT_EQ(state->finishes, 3);
    EXPECT_EQ(trace(), (std::vector<std::string>{"ctor:AfterLogo", "create:AfterLogo", "update:AfterLogo",
                                                 "progress:AfterLogo", "loop.update"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->parent());
    EXPECT_EQ(layer(ZOLK_StageLayerTypes::INTERFACE)->numChildren(), 0);
    EXPECT_FALSE(state->mcLogo());
    // The old state is still safe to update, and to destroy again.
    state->update();
    state->destroy();
    EXPECT_EQ(state->finishes, 3);
}

TEST_F(StateShowLogoTest, FadeFollowsThePercentOfTheDisplayTime) {
    boot();
    struct Row {
        std::int64_t elapsed;
        double alpha; // NAN: not touched
        int finishes;
    };
    auto state = build();
    auto window = windowOf(*state);
    ASSERT_TRUE(window);
    const std::int64_t start = platform::Clock::getTimer();
    // The rows share one state and a clock that only moves forward, so they must ascend, and
    // finishes adds up. 1499 ms is 74 percent and leaves alpha alone; 1500 is 75 and writes 1;
    // 1740 is 87, giving 1 - 12 / 25 = 0.52. 1980 and 1999 are both 99 percent, hence the same
    // 0.04.
    const Row rows[] = {{0, NAN, 0},      {1499, NAN, 0},  {1500, 1, 0},  {1520, 0.96, 0},
                        {1740, 0.52, 0},  {1980, 0.04, 0}, {1999, 0.04, 0}, {2000, 0, 0},
                        {2001, 0, 1},     {2500, 0, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE("elapsed " + std::to_string(row.elapsed));
        // A marker alpha shows whether the update touched it.
        window->setAlpha(0.5);
        updateAt(*state, start, row.elapsed);
        if (std::isnan(row.alpha)) {
            EXPECT_EQ(window->alpha(), 0.5);
        } else {
            EXPECT_NEAR(window->alpha(), row.alpha, 1e-9);
        }
        EXPECT_EQ(state->finishes, row.finishes);
    }
}

TEST_F(StateShowLogoTest, FadeStartSetAfterConstructionHoldsAndEdgeValuesNeverDivideByZero) {
    boot();
    struct Row {
        const char* what;
        int durationMs;
        int perc;
        std::int64_t elapsed;
        double alpha; // NAN: not touched
        int finishes;
    };
    // The fade's divisor is 100 minus the start. From 90, 1900 ms is 95 percent and gives 1 - 5 /
    // 10 = 0.5. From 100 the divisor would be 0, yet at 100 percent alpha has to be 0. From 150,
    // 100 percent is still below the start, so alpha stays untouched.
    const Row rows[] = {
        {"fade from 90 %: still whole at 87 %", 2000, 90, 1740, NAN, 0},
        {"fade from 90 %: half at 95 %", 2000, 90, 1900, 0.5, 0},
        {"zero display time is over at once", 0, 75, 0, 0, 1},
        {"negative display time is over at once", -5, 75, 0, 0, 1},
        {"fade from 100 %: whole at 99 %", 2000, 100, 1999, NAN, 0},
        {"fade from 100 %: gone at 100 %", 2000, 100, 2000, 0, 0},
        {"fade from 150 %: never reached before the end", 2000, 150, 2000, NAN, 0},
        {"fade from 0 %: starts at once", 2000, 0, 0, 1, 0},
        {"fade from 0 %: a quarter gone at 25 %", 2000, 0, 500, 0.75, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set before build, because create passes it to showLogo.
        setup().durationMs = row.durationMs;
        auto state = build();
        EXPECT_EQ(state->percStartFading(), 75);
        // Set after construction has finished, so the default of 75 no longer overwrites it.
        state->percStartFading(row.perc);
        auto window = windowOf(*state);
        ASSERT_TRUE(window);
        window->setAlpha(0.5);
        // The clock has not moved since build, so the current time is the state's start.
        updateAt(*state, platform::Clock::getTimer(), row.elapsed);
        if (std::isnan(row.alpha)) {
            EXPECT_EQ(window->alpha(), 0.5);
        } else {
            EXPECT_NEAR(window->alpha(), row.alpha, 1e-9);
        }
        EXPECT_FALSE(std::isnan(window->alpha()));
        EXPECT_EQ(state->finishes, row.finishes);
        // Empties the layer for the next row's window.
        state->destroy();
        EXPECT_EQ(layer(ZOLK_StageLayerTypes::INTERFACE)->numChildren(), 0);
    }
}

TEST_F(StateShowLogoTest, UpdateBeforeShowLogoOrAfterDestroyDoesNothing) {
    boot();
    setup().callShowLogo = false;
    testsupport::CapturedDebug debug;
    auto state = build();
    // Far beyond the default 2000 ms, so a state that kept time without a logo would call its
    // hook.
    platform::Clock::advanceVirtual(5000);
    state->update();
    EXPECT_EQ(state->finishes, 0);
    EXPECT_FALSE(state->mcLogo());
    state->destroy();
    state->update();
    EXPECT_EQ(state->finishes, 0);
    // The idle updates must not write to the debug log either.
    EXPECT_TRUE(debug.lines().empty());
}

TEST_F(StateShowLogoTest, WhileTheLoopIsPausedTheClockGoesOnAndTheFadeResumesWhereItHasReached) {
    boot(LogoState::cls());
    driver.step();
    auto state = LogoState::last().lock();
    ASSERT_TRUE(state);
    auto window = windowOf(*state);
    const std::int64_t start = platform::Clock::getTimer();
    loop->pause();
    driver.step(44);
    // 44 frames are about 1833 ms, or 91 percent, but without updates alpha keeps its old value.
    EXPECT_EQ(window->alpha(), 1);
    loop->play();
    driver.step();
    const std::int64_t elapsed = platform::Clock::getTimer() - start;
    // 44 paused frames and one played are 45 x 41.67 ms = 1875 ms, which is 93.75 percent, cut to
    // 93; alpha goes straight to 1 - 18 / 25 = 0.28.
    ASSERT_EQ(elapsed, 1875);
    EXPECT_NEAR(window->alpha(), 1 - (93 - 75) / 25.0, 1e-9);
    EXPECT_EQ(state->finishes, 0);
    loop->pause();
    // With the next played frame this makes 51 frames, 2125 ms. The end passes during the pause,
    // yet the hook runs only once, on the first update after play.
    driver.step(5);
    EXPECT_EQ(state->finishes, 0);
    loop->play();
    driver.step();
    EXPECT_EQ(window->alpha(), 0);
    EXPECT_EQ(state->finishes, 1);
}
