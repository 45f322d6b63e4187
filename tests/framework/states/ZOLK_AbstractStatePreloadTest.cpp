/*
 * Checks that a state which asks for loader items in its create stays in LOADING behind a window,
 * then turns READY with a single loadResourcesComplete once those items are loaded. All tests but
 * the last put routes on a local HTTP server, add text items to the loader and pass their ids to
 * PreloadState through static fields. The loop builds the state in the step after changeState, so
 * ids and window have to be set before that step. From there the tests step frames while atomic
 * gates hold back or release the server's answers, which fixes the moment of loading that is
 * looked at.
 */
#include "framework/states/ZOLK_AbstractState.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/loader/LoaderTestSupport.hpp"
#include "framework/loader/ZOLK_AbstractLoaderProgress.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/states/ZOLK_StateTypes.hpp"
#include "platform/display/Clip.hpp"

#include <gtest/gtest.h>

#include <array>

using namespace loadertest;

namespace {

// Preloads `ids` from its create, behind the given window or the default one.
class PreloadState : public ZOLK_AbstractState {
public:
    using ZOLK_AbstractState::ZOLK_AbstractState;
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<PreloadState>("PreloadState"); }

    // Static because the loop builds the state from its ZOLK_StateClass, which leaves the test no
    // constructor call to pass them in. The list outlives a test, so a test assigns it before its
    // changeState.
    static inline std::vector<int> ids;
    // Null selects the default window.
    static inline std::shared_ptr<ZOLK_AbstractLoaderProgress> window;
    // A strong reference: it keeps the state alive after the loop has dropped it, until someone
    // resets it.
    static inline std::shared_ptr<PreloadState> last;

    // A count and not a flag, so that a second call would show.
    int completes = 0;

protected:
    void create() override {
        // shared_from_this needs an owning shared_ptr, so create can do this only because it runs
        // after the constructor.
        last = std::static_pointer_cast<PreloadState>(shared_from_this());
        // The wait begins inside create, so after the step that builds the state it is already
        // LOADING, or READY when ids is empty.
        loadResources(ids, true, window);
    }
    void loadResourcesComplete() override { ++completes; }
};

class OtherState : public ZOLK_AbstractState {
public:
    using ZOLK_AbstractState::ZOLK_AbstractState;
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<OtherState>("OtherState"); }
};

// A window of its own that records what the state does with it.
class RecordingProgress : public ZOLK_AbstractLoaderProgress {
public:
    using ZOLK_AbstractLoaderProgress::ZOLK_AbstractLoaderProgress;
    int shows = 0, hides = 0, destroys = 0;
    void show() override { ++shows; }
    void hide() override { ++hides; }
    // Counts without calling the base version; a test reads it to see that the window survives a
    // failure and is destroyed once at the end.
    void destroy() override { ++destroys; }
};

class StatePreloadTest : public spritetest::FrameworkTest {
protected:
    // The statics outlive the fixture. They are released in the destructor body, which runs before
    // the members go, so server and loader still exist if this frees the state.
    ~StatePreloadTest() override {
        PreloadState::last.reset();
        PreloadState::window.reset();
    }
    std::shared_ptr<platform::DisplayContainer> loaderLayer() { return layer(ZOLK_StageLayerTypes::LOADER); }
    // Null for an empty layer, for more than one child and for a child that is not a Clip, so a
    // non-null result also proves that the window is alone there.
    std::shared_ptr<platform::Clip> shownPicture() {
        auto l = loaderLayer();
        return l->numChildren() == 1 ? std::dynamic_pointer_cast<platform::Clip>(l->getChildAt(0)) : nullptr;
    }
    // Serves `size` bytes: the first `first` at once, the rest once `gate` opens.
    void serveInTwoParts(const std::string& path, std::size_t size, std::size_t first, std::atomic<bool>& gate) {
        server.http.Get(path, [this, size, first, &gate](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size, "text/plain", [this, first, &gate](std::size_t offset, std::size_t length,
                                                                              httplib::DataSink& sink) {
                // httplib calls the provider again with a growing offset until `size` bytes are
                // sent. For 1000 bytes with 500 first, the call at offset 0 is cut to 500, and the
                // call at offset 500 blocks on the gate before it writes the rest.
                if (offset == 0) length = first;
                else waitFor(gate, server);
                std::string part(length, 'x');
                return sink.write(part.data(), part.size());
            });
        });
    }

    testsupport::CapturedDebug debug;
    nettest::LoopbackServer server;
    std::shared_ptr<ZOLK_Loader> loader = ZOLK_Loader::getInstance();
};

} // namespace

TEST_F(StatePreloadTest, TwoItemsLoadBehindTheWindowWhoseFrameFollowsTheProgress) {
    // Atomic because the handlers read them on the server's threads while the test sets them.
    std::atomic<bool> restOfA{false}, restOfB{false};
    serveInTwoParts("/a", 1000, 500, restOfA);
    serveInTwoParts("/b", 400, 100, restOfB);
    server.start();
    int a = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/a")));
    int b = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/b")));
    PreloadState::ids = {a, b};

    loop->changeState(PreloadState::cls());
    // The requested state is built in this step; until then `last` is null.
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    auto picture = shownPicture();
    ASSERT_TRUE(picture) << "the default window is on the LOADER layer";

    // Every frame of the wait shows the loader's percentage of that frame.
    std::vector<int> framesSeen;
    // Once the state has left LOADING its window is gone, so there is no frame left to compare.
    // Clip frames count from 1, hence 0 percent is expected on frame 1. A frame is recorded only
    // when it differs from the last one recorded.
    auto frameMatches = [&] {
        if (state->state() != ZOLK_StateTypes::LOADING) return true;
        int percent = int(loader->getPercentByVector({a, b}));
        if (framesSeen.empty() || framesSeen.back() != picture->currentFrame()) framesSeen.push_back(picture->currentFrame());
        return picture->currentFrame() == std::max(1, percent);
    };
    // Runs the frame check at each poll, before the condition, so the poll that ends the wait is
    // checked as well.
    auto stepChecking = [&](auto done) {
        return stepUntil([&] {
            EXPECT_TRUE(frameMatches());
            return done();
        });
    };

    // a stands at 500 of 1000 and b at 100 of 400. The mean is taken per item: weighing by bytes
    // would give 600 of 1400, frame 42 and not 37.
    ASSERT_TRUE(stepChecking([&] { return loader->getBytesLoadedById(a) == 500 && loader->getBytesLoadedById(b) == 100; }));
    EXPECT_EQ(picture->currentFrame(), 37) << "(50 + 25) / 2, its fraction cut off";
    restOfA = true;
    ASSERT_TRUE(stepChecking([&] { return loader->getStatusById(a) == ZOLK_ItemStatusTypes::COMPLETE; }));
    // (100 + 25) / 2 is 62.5, cut to 62.
    EXPECT_EQ(picture->currentFrame(), 62);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    EXPECT_EQ(state->completes, 0);

    restOfB = true;
    ASSERT_TRUE(stepChecking([&] { return state->state() == ZOLK_StateTypes::READY; }));
    EXPECT_EQ(state->completes, 1);
    EXPECT_EQ(loaderLayer()->numChildren(), 0) << "the window is destroyed";
    EXPECT_EQ(*loader->getTextById(b), std::string(400, 'x'));
    // Without at least two frames the sort check below would prove nothing; sorted means that the
    // picture never ran backwards.
    EXPECT_GE(framesSeen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(framesSeen.begin(), framesSeen.end()));

    // Further frames would expose a completion that repeats per frame.
    driver.step(3);
    EXPECT_EQ(state->completes, 1) << "once";
}

TEST_F(StatePreloadTest, AFailedItemKeepsTheWaitGoingUntilItIsLoadedAgain) {
    // Fails every try of its first load, then serves.
    std::atomic<int> requests{0};
    server.http.Get("/flaky", [&](const httplib::Request&, httplib::Response& res) {
        // Requests 1 to MAX_TRIES get a 404 and use up the first load. The next request can only
        // come from a new load, and it is served.
        if (++requests <= ZOLK_ItemLoader::MAX_TRIES)
            res.status = 404;
        else
            res.set_content("late", "text/plain");
    });
    server.http.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.start();
    int ok = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/ok")));
    int flaky = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/flaky")));
    auto window = ZOLK_Create<RecordingProgress>();
    PreloadState::ids = {ok, flaky};
    PreloadState::window = window;

    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    // Waits for both outcomes, so that the failed item is the only thing left to hold the state.
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(flaky) == ZOLK_ItemStatusTypes::ERROR &&
                                       loader->getStatusById(ok) == ZOLK_ItemStatusTypes::COMPLETE; }));
    // Gives the state two more frames in which it could wrongly finish.
    driver.step(2);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    EXPECT_EQ(window->destroys, 0) << "the window stays up";
    EXPECT_EQ(state->completes, 0);
    // One line for the whole failed load, not one per try.
    EXPECT_EQ(spritetest::countLines(debug, spritetest::logLine("ZOLK_Loader::onItemLoaderFinish",
                                                                "Error loading item ID " + std::to_string(flaky),
                                                                "Framework Error")),
              1);

    // Loaded again, it completes the wait.
    loader->loadResources({flaky});
    // The reload was asked of the loader directly, not through the state, so it is the state's
    // original wait that ends here.
    ASSERT_TRUE(stepUntil([&] { return state->state() == ZOLK_StateTypes::READY; }));
    EXPECT_EQ(state->completes, 1);
    EXPECT_EQ(window->destroys, 1);
    EXPECT_EQ(*loader->getTextById(flaky), "late");
}

TEST_F(StatePreloadTest, AnItemCompleteFromBeforeThatWaitsForAPlaceDoesNotEndTheWait) {
    std::array<std::atomic<bool>, 6> gates{};
    // The digit in the path picks the gate, so each held item can be released alone.
    server.http.Get(R"(/held/(\d))", [&](const httplib::Request& req, httplib::Response& res) {
        waitFor(gates[std::size_t(std::stoi(req.matches[1]))], server);
        res.set_content("held", "text/plain");
    });
    std::atomic<int> againRequests{0};
    server.http.Get("/again", [&](const httplib::Request&, httplib::Response& res) {
        ++againRequests;
        res.set_content("again", "text/plain");
    });
    server.start();
    int again = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/again")));
    loader->loadResources({again});
    // The item is COMPLETE before the state asks for it, so a stale status could end the wait too
    // early.
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(again) == ZOLK_ItemStatusTypes::COMPLETE; }));

    // Five places taken and one item waiting ahead of it.
    std::vector<int> held;
    // Items 0 to 4 take the places and item 5 queues, which puts `again` behind it.
    for (int n = 0; n < 6; ++n) held.push_back(loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/held/" + std::to_string(n)))));
    loader->loadResources(held);
    PreloadState::ids = {again};
    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    // Asking again takes the status from COMPLETE back to LOADING, although no second request has
    // been sent yet.
    EXPECT_EQ(loader->getStatusById(again), ZOLK_ItemStatusTypes::LOADING);

    // One place comes free and goes to the item ahead: an event while the waited item still waits.
    gates[0] = true;
    // The freed place goes to item 5, which blocks on its own gate, so `again` stays queued.
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(held[0]) == ZOLK_ItemStatusTypes::COMPLETE; }));
    driver.step(2);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    EXPECT_EQ(state->completes, 0);
    // The single request is the one from the first load.
    EXPECT_EQ(againRequests, 1);

    for (auto& g : gates) g = true;
    ASSERT_TRUE(stepUntil([&] { return state->state() == ZOLK_StateTypes::READY; }));
    EXPECT_EQ(state->completes, 1);
    EXPECT_EQ(againRequests, 2) << "it ended with its own new load";
}

TEST_F(StatePreloadTest, AStateLeftMidWaitRemovesItsWindow) {
    std::atomic<bool> open{false};
    // Half of the ten bytes arrive, so the load is still open when the state is left.
    serveInTwoParts("/slow", 10, 5, open);
    server.start();
    int slow = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/slow")));
    PreloadState::ids = {slow};

    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state && shownPicture());

    loop->changeState(OtherState::cls());
    driver.step(1);
    // OtherState loads nothing, so an empty layer means that the old window was taken down.
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
    EXPECT_NE(state->state(), ZOLK_StateTypes::LOADING);
    // `last` and `state` are both strong references; with either one kept, the state would still
    // be there for the late event.
    PreloadState::last.reset();
    state.reset(); // the loop let go of it: a late event must find nobody

    open = true;
    // Leaving the state does not cancel the load: the item still completes in the loader.
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(slow) == ZOLK_ItemStatusTypes::COMPLETE; }));
    driver.step(2);
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
}

TEST_F(StatePreloadTest, AWaitForAnUnknownIdNeverEnds) {
    server.http.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.start();
    int a = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/a")));
    // One id is real and one is outside the loader's list, so the known item can finish while the
    // wait as a whole cannot.
    PreloadState::ids = {a, 99};
    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(a) == ZOLK_ItemStatusTypes::COMPLETE; }));
    driver.step(2);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    EXPECT_EQ(state->completes, 0);
    EXPECT_EQ(loaderLayer()->numChildren(), 1) << "the default window stays up";
    // The number of reports is left open; one is enough.
    EXPECT_GE(spritetest::countLines(debug, spritetest::logLine("ZOLK_Loader::loadResources",
                                                                "Item loader ID 99 is out of range", "Framework Error")),
              1);
}

TEST_F(StatePreloadTest, AWaitForNothingEndsAtOnce) {
    // With no ids the state is READY, the hook has run once and no window remains, all within the
    // step that builds it.
    PreloadState::ids = {};
    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::READY);
    EXPECT_EQ(state->completes, 1);
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
}
