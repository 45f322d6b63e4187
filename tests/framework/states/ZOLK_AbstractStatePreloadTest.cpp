#include "framework/states/ZOLK_AbstractState.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/loader/LoaderTestSupport.hpp"
#include "framework/loader/ZOLK_AbstractLoaderProgress.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/states/ZOLK_StateTypes.hpp"
#include "platform/display/Clip.hpp"

#include <gtest/gtest.h>

using namespace loadertest;

namespace {

// Preloads `ids` from its create, behind the given window or the default one.
class PreloadState : public ZOLK_AbstractState {
public:
    using ZOLK_AbstractState::ZOLK_AbstractState;
    static ZOLK_StateClass cls() { return ZOLK_StateClass::of<PreloadState>("PreloadState"); }

    static inline std::vector<int> ids;
    static inline std::shared_ptr<ZOLK_AbstractLoaderProgress> window;
    static inline std::shared_ptr<PreloadState> last;

    int completes = 0;
    std::vector<int> failures;

protected:
    void create() override {
        last = std::static_pointer_cast<PreloadState>(shared_from_this());
        loadResources(ids, true, window);
    }
    void loadResourcesComplete() override { ++completes; }
    void loadResourcesFailed(int id) override { failures.push_back(id); }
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
    void destroy() override { ++destroys; }
};

class StatePreloadTest : public spritetest::FrameworkTest {
protected:
    ~StatePreloadTest() override {
        PreloadState::last.reset();
        PreloadState::window.reset();
    }
    std::shared_ptr<platform::DisplayContainer> loaderLayer() { return layer(ZOLK_StageLayerTypes::LOADER); }
    std::shared_ptr<platform::Clip> shownPicture() {
        auto l = loaderLayer();
        return l->numChildren() == 1 ? std::dynamic_pointer_cast<platform::Clip>(l->getChildAt(0)) : nullptr;
    }
    // Serves `size` bytes: the first `first` at once, the rest once `gate` opens.
    void serveInTwoParts(const std::string& path, std::size_t size, std::size_t first, std::atomic<bool>& gate) {
        server.http.Get(path, [this, size, first, &gate](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(size, "text/plain", [this, first, &gate](std::size_t offset, std::size_t length,
                                                                              httplib::DataSink& sink) {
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
    std::atomic<bool> restOfA{false}, restOfB{false};
    serveInTwoParts("/a", 1000, 500, restOfA);
    serveInTwoParts("/b", 400, 100, restOfB);
    server.start();
    int a = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/a")));
    int b = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/b")));
    PreloadState::ids = {a, b};

    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    auto picture = shownPicture();
    ASSERT_TRUE(picture) << "the default window is on the LOADER layer";

    // Every frame of the wait shows the loader's percentage of that frame.
    std::vector<int> framesSeen;
    auto frameMatches = [&] {
        if (state->state() != ZOLK_StateTypes::LOADING) return true;
        int percent = int(loader->getPercentByVector({a, b}));
        if (framesSeen.empty() || framesSeen.back() != picture->currentFrame()) framesSeen.push_back(picture->currentFrame());
        return picture->currentFrame() == std::max(1, percent);
    };
    auto stepChecking = [&](auto done) {
        return stepUntil([&] {
            EXPECT_TRUE(frameMatches());
            return done();
        });
    };

    ASSERT_TRUE(stepChecking([&] { return loader->getBytesLoadedById(a) == 500 && loader->getBytesLoadedById(b) == 100; }));
    EXPECT_EQ(picture->currentFrame(), 37) << "(50 + 25) / 2, its fraction cut off";
    restOfA = true;
    ASSERT_TRUE(stepChecking([&] { return loader->getStatusById(a) == ZOLK_ItemStatusTypes::COMPLETE; }));
    EXPECT_EQ(picture->currentFrame(), 62);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::LOADING);
    EXPECT_EQ(state->completes, 0);

    restOfB = true;
    ASSERT_TRUE(stepChecking([&] { return state->state() == ZOLK_StateTypes::READY; }));
    EXPECT_EQ(state->completes, 1);
    EXPECT_TRUE(state->failures.empty());
    EXPECT_EQ(loaderLayer()->numChildren(), 0) << "the window is destroyed";
    EXPECT_EQ(*loader->getTextById(b), std::string(400, 'x'));
    EXPECT_GE(framesSeen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(framesSeen.begin(), framesSeen.end()));

    driver.step(3);
    EXPECT_EQ(state->completes, 1) << "once";
}

TEST_F(StatePreloadTest, AFailedItemEndsTheWaitAndIsReported) {
    std::atomic<bool> open{false};
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    serveInTwoParts("/slow", 10, 5, open);
    server.start();
    int missing = loader->addItem(std::make_shared<ZOLK_ItemLoader>(server.url("/missing")));
    int slow = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/slow")));
    auto window = ZOLK_Create<RecordingProgress>();
    PreloadState::ids = {slow, missing};
    PreloadState::window = window;

    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(window->shows, 1);
    ASSERT_TRUE(stepUntil([&] { return state->state() == ZOLK_StateTypes::READY; }));
    EXPECT_EQ(state->failures, std::vector<int>{missing});
    EXPECT_EQ(state->completes, 0);
    EXPECT_EQ(window->destroys, 1) << "the window goes with the wait";
    EXPECT_EQ(spritetest::countLines(debug, spritetest::logLine("ZOLK_AbstractState::loadResources",
                                                                "Item ID " + std::to_string(missing) + " could not be loaded",
                                                                "Framework Error")),
              1);
    unsigned percentAtEnd = window->percent();

    // The rest of the list finishing later changes nothing.
    open = true;
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(slow) == ZOLK_ItemStatusTypes::COMPLETE; }));
    driver.step(2);
    EXPECT_EQ(state->completes, 0);
    EXPECT_EQ(state->failures.size(), 1u);
    EXPECT_EQ(window->destroys, 1);
    EXPECT_EQ(window->percent(), percentAtEnd) << "nothing writes to a window after its wait";
}

TEST_F(StatePreloadTest, AStateLeftMidWaitRemovesItsWindow) {
    std::atomic<bool> open{false};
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
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
    EXPECT_NE(state->state(), ZOLK_StateTypes::LOADING);
    PreloadState::last.reset();
    state.reset(); // the loop let go of it: a late event must find nobody

    open = true;
    ASSERT_TRUE(stepUntil([&] { return loader->getStatusById(slow) == ZOLK_ItemStatusTypes::COMPLETE; }));
    driver.step(2);
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
}

TEST_F(StatePreloadTest, AWaitForAnUnknownIdFailsAtOnce) {
    server.http.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.start();
    int a = loader->addItem(std::make_shared<ZOLK_TextLoader>(server.url("/a")));
    PreloadState::ids = {a, 99};
    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::READY);
    EXPECT_EQ(state->failures, std::vector<int>{99});
    EXPECT_EQ(state->completes, 0);
    EXPECT_EQ(loaderLayer()->numChildren(), 0) << "no window is left waiting for ever";
}

TEST_F(StatePreloadTest, AWaitForNothingEndsAtOnce) {
    PreloadState::ids = {};
    loop->changeState(PreloadState::cls());
    driver.step(1);
    auto state = PreloadState::last;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state(), ZOLK_StateTypes::READY);
    EXPECT_EQ(state->completes, 1);
    EXPECT_EQ(loaderLayer()->numChildren(), 0);
}
