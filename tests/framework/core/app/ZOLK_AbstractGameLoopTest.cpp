/*
 * Drives a game loop frame by frame and compares the order of recorded calls with the order the
 * loop must keep. States, elements and the loop itself append to one shared trace, which frame()
 * clears, fills by one driver step and returns. State changes are requests that a later frame
 * applies, while the subscription lists belong to the loop class and can be filled before a loop
 * exists. The tests cover requests made at awkward moments, pausing and single steps, lists
 * changed during a pass, refused subscriptions and control from the console.
 */
#include "framework/FrameworkTestSupport.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/states/ZOLK_DefaultState.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"

#include "support/Headless.hpp"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <utility>

using fwtest::trace;
using ::testing::ElementsAre;

namespace {

// States that record their construction, create, update, progress and destroy calls under their
// own names; cls() gives the class reference that changeState() takes.
FWTEST_STATE(StateA);
FWTEST_STATE(StateB);
FWTEST_STATE(StateC);

// A per-frame element that records its updates and can act during them.
class Element : public ICommonBehaviour {
public:
    explicit Element(std::string name) : name_(std::move(name)) {}
    std::function<void()> onUpdate;
    bool destroyed = false;
    void update() override {
        // An update that comes after destroy() is recorded under a different text, so a test can
        // tell it from a normal one.
        trace().push_back(destroyed ? name_ + ".update(after destroy)" : name_);
        if (!destroyed && onUpdate) onUpdate();
    }
    void destroy() override {
        destroyed = true;
        // Releases whatever the hook captured, so a destroyed element keeps nothing else alive.
        onUpdate = nullptr;
    }

private:
    std::string name_;
};

// Keeps every call and not just the last state, so that repeated pauses can be counted.
class PauseMember : public IPause {
public:
    std::vector<std::string> seen;
    void pause() override { seen.push_back("pause"); }
    void unpause() override { seen.push_back("unpause"); }
};

class GameLoopTest : public testsupport::HeadlessTest {
protected:
    // The trace is shared between tests, so entries left by an earlier one must go first.
    void SetUp() override { trace().clear(); }
    // Without an argument no first state is requested. The default state then stays current and
    // adds nothing to the trace, so a frame shows only the elements and "loop.update".
    std::shared_ptr<fwtest::TestLoop> makeLoop(ZOLK_StateClass first = {}) {
        return ZOLK_Create<fwtest::TestLoop>(std::move(first));
    }
    // The trace of one frame.
    std::vector<std::string> frame() {
        // Drops anything recorded since the last frame, including what setup or a direct
        // stepFrame() left. Tests that need the trace of several frames call driver.step()
        // themselves.
        trace().clear();
        driver.step(1);
        return trace();
    }
    // A fixture member, so it captures from before the test body starts and also sees what
    // building a loop logs.
    testsupport::CapturedDebug debug;
};

TEST_F(GameLoopTest, OneFrameRunsStateThenElementsThenLoopThenAlwaysRunList) {
    auto loop = makeLoop(StateA::cls());
    auto element = std::make_shared<Element>("element");
    auto fixed = std::make_shared<Element>("fixed");
    ASSERT_TRUE(ZOLK_AbstractGameLoop::suscribeElement(element));
    ASSERT_TRUE(ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(fixed));

    // The request made at creation is applied at the start of the frame, so the new state is
    // already updated in the frame that builds it. The second frame has no request and shows the
    // plain cycle.
    EXPECT_THAT(frame(), ElementsAre("ctor:StateA", "create:StateA", "update:StateA", "progress:StateA", "element",
                                     "loop.update", "fixed"));
    EXPECT_EQ(loop->currentState().name(), "StateA");
    EXPECT_THAT(frame(), ElementsAre("update:StateA", "progress:StateA", "element", "loop.update", "fixed"));
}

TEST_F(GameLoopTest, DefaultStateIsCurrentUntilTheFirstFrameAppliesTheRequest) {
    auto loop = makeLoop(StateA::cls());
    EXPECT_EQ(loop->currentState().name(), "ZOLK_DefaultState");
    EXPECT_TRUE(trace().empty()) << "the request of create waits for the next frame";
    driver.step(1);
    EXPECT_EQ(loop->currentState().name(), "StateA");
    EXPECT_EQ(loop->getStateClassReference(), StateA::cls());
}

TEST_F(GameLoopTest, LastRequestOfAFrameWinsAndOldStateIsDestroyedBeforeTheNewOneIsBuilt) {
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    // The second call overwrites the first before any frame has run, so StateB is never
    // constructed.
    loop->changeState(StateB::cls());
    loop->changeState(StateC::cls());
    EXPECT_EQ(loop->currentState().name(), "StateA") << "a request never takes effect at once";

    EXPECT_THAT(frame(), ElementsAre("destroy:StateA", "ctor:StateC", "create:StateC", "update:StateC",
                                     "progress:StateC", "loop.update"));
    EXPECT_EQ(loop->currentState().name(), "StateC");
}

TEST_F(GameLoopTest, RequestMadeInsideTheOldStatesDestroyReplacesTheOneBeingApplied) {
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    // The hook runs while the change to StateB is under way and StateA is being torn down. The
    // loop must therefore read the request again after destroy(), or it would build StateB here.
    fwtest::RecState::onDestroy()["StateA"] = [](fwtest::RecState& s) { s.loop()->changeState(StateC::cls()); };
    loop->changeState(StateB::cls());
    auto t = frame();
    EXPECT_THAT(t, ::testing::Contains("ctor:StateC"));
    EXPECT_THAT(t, ::testing::Not(::testing::Contains("ctor:StateB")));
    EXPECT_EQ(loop->currentState().name(), "StateC");
}

TEST_F(GameLoopTest, RequestFromCreateWaitsForTheNextFrameAndOwnClassIsLost) {
    std::string currentDuringCreate;
    // The request for StateB arrives while StateA is still being built, so StateA completes its
    // first update before it is replaced in the next frame.
    fwtest::RecState::onCreate()["StateA"] = [&](fwtest::RecState& s) {
        currentDuringCreate = s.loop()->currentState().name();
        s.loop()->changeState(StateB::cls());
    };
    // A request for the class that is just being built is discarded. If it were kept, StateB would
    // be destroyed and rebuilt in every frame.
    fwtest::RecState::onCreate()["StateB"] = [](fwtest::RecState& s) { s.loop()->changeState(StateB::cls()); };
    auto loop = makeLoop(StateA::cls());

    EXPECT_THAT(frame(), ElementsAre("ctor:StateA", "create:StateA", "update:StateA", "progress:StateA",
                                     "loop.update"));
    EXPECT_EQ(currentDuringCreate, "ZOLK_DefaultState") << "the old state is current while the new one is built";
    EXPECT_THAT(frame(), ElementsAre("destroy:StateA", "ctor:StateB", "create:StateB", "update:StateB",
                                     "progress:StateB", "loop.update"));
    // StateB asked for itself while being built: that request is gone.
    EXPECT_THAT(frame(), ElementsAre("update:StateB", "progress:StateB", "loop.update"));
}

TEST_F(GameLoopTest, AFailingStateConstructionIsLoggedAndDropped) {
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    struct Throwing : ZOLK_AbstractState {
        Throwing(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> p) : ZOLK_AbstractState(key, std::move(p)) {
            throw std::runtime_error("no art");
        }
    };
    // Two ways to fail: a factory that returns null, and a constructor that throws. Both must end
    // in the same log line and the same fallback state.
    const std::vector<ZOLK_StateClass> failing = {
        ZOLK_StateClass("NoState", [](std::shared_ptr<ZOLK_AbstractStateParameters>) { return nullptr; }),
        ZOLK_StateClass::of<Throwing>("Throwing"),
    };
    for (const auto& cls : failing) {
        SCOPED_TRACE(cls.name());
        debug.clear();
        loop->changeState(cls);
        driver.step(1);
        EXPECT_EQ(debug.lines(), std::vector<std::string>{
                                     "ZOLK_AbstractGameLoop::ChangeState;The className is not ZOLK_AbstractState;"
                                     "Framework Error"});
        // The old state is destroyed; a fresh default state stands in and the request is gone.
        EXPECT_EQ(loop->currentState().name(), "ZOLK_DefaultState");
        // A further frame adds no second line, which shows that the failed request is not tried
        // again.
        driver.step(1);
        EXPECT_EQ(debug.lines().size(), 1u);
    }
    // The trace has not been cleared since the test began, so it covers both rounds. StateA is
    // destroyed in the first; the second replaces only the default state.
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "destroy:StateA"), 1);
    loop->changeState(StateB::cls());
    driver.step(1);
    EXPECT_EQ(loop->currentState().name(), "StateB");
}

TEST_F(GameLoopTest, AStateWithoutALoopIsLoggedAndStillCreated) {
    // The state is built directly, with parameters whose loop is null. The error is only reported:
    // creation goes on, and loop() stays null for the state to deal with.
    auto state = ZOLK_Create<StateA>(std::make_shared<ZOLK_AbstractStateParameters>(nullptr));
    EXPECT_TRUE(debug.contains("ZOLK_AbstractState::Constructor;gameloop parameter is null;Framework Error"));
    EXPECT_THAT(trace(), ElementsAre("ctor:StateA", "create:StateA"));
    EXPECT_EQ(state->loop(), nullptr);
}

TEST_F(GameLoopTest, PausedLoopAppliesNothingButRunsTheAlwaysRunList) {
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    auto element = std::make_shared<Element>("element");
    auto fixed = std::make_shared<Element>("fixed");
    ZOLK_AbstractGameLoop::suscribeElement(element);
    ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(fixed);

    loop->pause();
    EXPECT_TRUE(ZOLK_InputMouse::getInstance()->paused()) << "the pointer input pauses with the loop";
    // Accepted while paused but left pending: the two frames that follow neither destroy StateA
    // nor build StateB.
    loop->changeState(StateB::cls());
    EXPECT_THAT(frame(), ElementsAre("fixed"));
    EXPECT_THAT(frame(), ElementsAre("fixed"));

    // One step: the whole frame's work at once, without the always-run list.
    trace().clear();
    // Does its work inside the call, without a driver step, and applies the pending request first.
    // "fixed" is absent because the always-run list belongs to the driver's frame and not to the
    // step.
    loop->stepFrame();
    EXPECT_THAT(trace(), ElementsAre("destroy:StateA", "ctor:StateB", "create:StateB", "update:StateB",
                                     "progress:StateB", "element", "loop.update"));
    // A step does not resume the loop, so the next driver frame again runs only the always-run
    // list.
    EXPECT_TRUE(loop->paused());
    EXPECT_THAT(frame(), ElementsAre("fixed"));

    loop->play();
    EXPECT_FALSE(ZOLK_InputMouse::getInstance()->paused());
    // StateB is not built a second time, since the step already used up the request.
    EXPECT_THAT(frame(), ElementsAre("update:StateB", "progress:StateB", "element", "loop.update", "fixed"));
}

TEST_F(GameLoopTest, PauseListMembersFollowEveryPauseAndPlay) {
    auto loop = makeLoop();
    auto member = std::make_shared<PauseMember>();
    ASSERT_TRUE(ZOLK_AbstractGameLoop::suscribeClipToPause(member));
    loop->pause();
    // A repeated pause is passed on to the members again, yet pauses do not add up: one play() is
    // enough to resume.
    loop->pause();
    loop->play();
    EXPECT_THAT(member->seen, ElementsAre("pause", "pause", "unpause"));
    EXPECT_FALSE(loop->paused());
    EXPECT_TRUE(ZOLK_AbstractGameLoop::unsuscribeClipToPause(member));
    loop->pause();
    // Still three entries, so the pause after the removal did not reach the member.
    EXPECT_EQ(member->seen.size(), 3u);
}

TEST_F(GameLoopTest, PerFramePassWalksASnapshot) {
    auto loop = makeLoop();
    auto a = std::make_shared<Element>("a");
    auto b = std::make_shared<Element>("b");
    auto late = std::make_shared<Element>("late");
    ZOLK_AbstractGameLoop::suscribeElement(a);
    ZOLK_AbstractGameLoop::suscribeElement(b);
    // During the pass, a removes b (which the pass has not reached) and adds another element.
    bool done = false;
    a->onUpdate = [&] {
        // Lets the changes happen in the first frame only. In the second, a must leave the lists
        // alone, or late would be subscribed twice.
        if (std::exchange(done, true)) return;
        ZOLK_AbstractGameLoop::unsuscribeElement(b);
        ZOLK_AbstractGameLoop::suscribeElement(late);
    };
    // The pass goes over a copy made before a ran, so b is still updated and late has to wait. The
    // next frame copies the changed list, which gives a and late.
    EXPECT_THAT(frame(), ElementsAre("a", "b", "loop.update"));
    EXPECT_THAT(frame(), ElementsAre("a", "late", "loop.update"));
}

TEST_F(GameLoopTest, ElementDestroyedAndReleasedDuringThePassIsStillUpdatedSafely) {
    auto loop = makeLoop();
    auto a = std::make_shared<Element>("a");
    auto b = std::make_shared<Element>("b");
    ZOLK_AbstractGameLoop::suscribeElement(a);
    ZOLK_AbstractGameLoop::suscribeElement(b);
    // On both lists, so b has four owners during the pass: the local pointer, the two lists and
    // the pass's own copy.
    ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(b);
    std::weak_ptr<Element> weakB = b;
    a->onUpdate = [&] {
        // The hook runs again in the second frame, when b is already empty.
        if (!b) return;
        b->destroy();
        ZOLK_AbstractGameLoop::unsuscribeElement(b);
        ZOLK_AbstractGameLoop::unsuscribeElementFixedUpdate(b);
        b.reset(); // the pass's copy is now its last owner
    };
    // No b follows "loop.update", so the always-run pass read its list only after b had been taken
    // off it.
    EXPECT_THAT(frame(), ElementsAre("a", "b.update(after destroy)", "loop.update"));
    EXPECT_TRUE(weakB.expired()) << "released once the passes that held it ended";
    EXPECT_THAT(frame(), ElementsAre("a", "loop.update"));
}

// Runs one table through three kinds of call: a null argument is refused with a log line, removing
// something never subscribed is refused silently, and a duplicate is refused with a log line.
TEST_F(GameLoopTest, SubscriptionRefusalsAreLoggedAndAnswerFalse) {
    auto element = std::make_shared<Element>("e");
    auto member = std::make_shared<PauseMember>();
    using Loop = ZOLK_AbstractGameLoop;
    struct Case {
        std::function<bool()> call;
        const char* line; // expected log line, or "" for none
    };
    // The order of the rows matters. The check below tells null arguments from duplicates by the
    // index, with rows 0 to 5 being the null ones. The removals must also come before the
    // duplicates, because those leave the element and the member subscribed.
    const std::vector<Case> cases = {
        {[] { return Loop::suscribeElement(nullptr); }, "ZOLK_AbstractGameLoop::suscribeElement;Null Element"},
        {[] { return Loop::suscribeElementFixedUpdate(nullptr); },
         "ZOLK_AbstractGameLoop::suscribeElementFixedUpdate;Null Element"},
        {[] { return Loop::suscribeClipToPause(nullptr); }, "ZOLK_AbstractGameLoop::suscribeClip;Null Element"},
        {[] { return Loop::unsuscribeElement(nullptr); }, "ZOLK_AbstractGameLoop::unsuscribeElement;Null Element"},
        {[] { return Loop::unsuscribeElementFixedUpdate(nullptr); },
         "ZOLK_AbstractGameLoop::unsuscribeElementFixedUpdate;Null Element"},
        {[] { return Loop::unsuscribeClipToPause(nullptr); }, "ZOLK_AbstractGameLoop::unsuscribeClip;Null Element"},
        // Never subscribed: false, silently.
        {[&] { return Loop::unsuscribeElement(element); }, ""},
        {[&] { return Loop::unsuscribeElementFixedUpdate(element); }, ""},
        {[&] { return Loop::unsuscribeClipToPause(member); }, ""},
        // Duplicates.
        {[&] { return Loop::suscribeElement(element) && !Loop::suscribeElement(element); },
         "ZOLK_AbstractGameLoop::suscribeElement;The Element already exists"},
        {[&] { return Loop::suscribeElementFixedUpdate(element) && !Loop::suscribeElementFixedUpdate(element); },
         "ZOLK_AbstractGameLoop::suscribeElementFixedUpdate;The Element already exists"},
        {[&] { return Loop::suscribeClipToPause(member) && !Loop::suscribeClipToPause(member); },
         "ZOLK_AbstractGameLoop::suscribeClip;The Element already exists"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        debug.clear();
        // For a duplicate row, true means both halves held: the first call accepted the entry and
        // the second refused it.
        bool result = cases[i].call();
        if (std::string(cases[i].line).empty()) {
            EXPECT_FALSE(result);
            EXPECT_TRUE(debug.lines().empty());
        } else if (i < 6) {
            EXPECT_FALSE(result);
            EXPECT_EQ(debug.lines(), std::vector<std::string>{std::string(cases[i].line) + ";Framework Error"});
        } else {
            EXPECT_TRUE(result) << "first subscription accepted, second refused";
            EXPECT_EQ(debug.lines(), std::vector<std::string>{std::string(cases[i].line) + ";Framework Error"});
        }
    }
    // The duplicate is on the list once.
    auto loop = makeLoop();
    // The element is on two lists, once on each, so it shows up before "loop.update" from the
    // per-frame list and after it from the always-run list. These subscriptions were made before
    // the loop existed.
    EXPECT_THAT(frame(), ElementsAre("e", "loop.update", "e"));
}

TEST_F(GameLoopTest, DestroyEmptiesTheFrameListsOnly) {
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    // The lists are given the only lasting references to these two elements.
    ZOLK_AbstractGameLoop::suscribeElement(std::make_shared<Element>("e"));
    ZOLK_AbstractGameLoop::suscribeElementFixedUpdate(std::make_shared<Element>("f"));
    loop->destroy();
    // The loop still gets its frame after destroy() and still updates its state; only the
    // subscribed elements are gone.
    EXPECT_THAT(frame(), ElementsAre("update:StateA", "progress:StateA", "loop.update"));
}

TEST_F(GameLoopTest, ConsoleReceivesPlayPauseAndStep) {
    auto shell = std::make_shared<fwtest::FakeShell>();
    // Set before the loop is made, so that the console uses the fake shell from which the test
    // takes the play, pause and step handlers.
    ZOLK_Console::setShellFactory([shell] { return shell; });
    auto loop = makeLoop(StateA::cls());
    driver.step(1);
    ASSERT_TRUE(shell->play && shell->pause && shell->step);

    shell->pause();
    EXPECT_TRUE(loop->paused());
    int ticksBefore = shell->ticks;
    // With no always-run elements, a paused frame leaves the trace empty.
    EXPECT_TRUE(frame().empty());
    driver.step(10);
    // The frame() above counts too, so 11 steps have passed since the count was read, and at least
    // 10 ticks are asked for.
    EXPECT_GE(shell->ticks - ticksBefore, 10) << "the console's timer runs while the loop is paused";

    trace().clear();
    // Each step runs a whole frame's work inside the call, so two steps give two updates without
    // the driver.
    shell->step();
    shell->step();
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "update:StateA"), 2);
    shell->play();
    EXPECT_THAT(frame(), ElementsAre("update:StateA", "progress:StateA", "loop.update"));
}

} // namespace
