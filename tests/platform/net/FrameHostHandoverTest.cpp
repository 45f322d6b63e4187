// The network and the image decodes run on the frame host the runtime hands them, and follow it
// when one runtime replaces another.
#include "platform/app/Runtime.hpp"
#include "platform/net/ImageLoad.hpp"
#include "platform/net/UrlFetch.hpp"

#include "support/Headless.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Ticks `rt` until `done` holds or the wall clock runs out.
template <class Pred>
bool tickUntil(Runtime& rt, Pred done) {
    auto end = std::chrono::steady_clock::now() + 3s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        rt.tick();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

TEST(FrameHostHandover, WithoutARuntimeNothingStartsAndSaysWhy) {
    testsupport::CapturedDebug debug;
    UrlFetch fetch;
    fetch.load("http://127.0.0.1:9/x");
    EXPECT_FALSE(fetch.loading());
    EXPECT_TRUE(debug.contains("no frame loop to pump the network"));

    ImageLoad load;
    std::string why;
    EXPECT_FALSE(load.loadBytes(imagetest::cairoPng(), &why));
    EXPECT_EQ(why, "no frame loop to decode on");
    EXPECT_FALSE(load.pending());
}

TEST(FrameHostHandover, WorkUnderWayFinishesOnTheRuntimeThatReplacesTheFirst) {
    nettest::LoopbackServer server;
    std::atomic<bool> release{false};
    server.http.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        while (!release && !server.stopping) std::this_thread::sleep_for(2ms);
        res.set_content("late", "text/plain");
    });
    server.start();

    auto first = std::make_unique<Runtime>(64, 64, true);
    UrlFetch fetch;
    ImageLoad load;
    int fetched = 0, decoded = 0;
    fetch.addEventListener(EventType::COMPLETE, [&](Event&) { ++fetched; });
    load.addEventListener(EventType::COMPLETE, [&](Event&) { ++decoded; });
    fetch.load(server.url("/held"));
    first->tick();
    load.loadBytes(imagetest::largePng(512, 512));

    // The second starts before the first ends, as when a test or a restart makes a new one.
    auto second = std::make_unique<Runtime>(64, 64, true);
    first.reset();
    release = true;
    ASSERT_TRUE(tickUntil(*second, [&] { return fetched == 1 && decoded == 1; }));
    EXPECT_EQ(fetch.data(), "late");
    EXPECT_EQ(load.bitmapData()->width(), 512);

    // And when the last runtime ends, a later one takes over what was waiting.
    fetch.load(server.url("/held"));
    second->tick();
    second.reset();
    auto third = std::make_unique<Runtime>(64, 64, true);
    ASSERT_TRUE(tickUntil(*third, [&] { return fetched == 2; }));
}
