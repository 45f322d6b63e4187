/*
 * Exercises the asynchronous image loader: bytes go in through loadBytes, decoding happens off the
 * calling path, and one complete or error event arrives on a later frame. An Outcome listens to a
 * loader and notes what arrived and when, while the tests step the runtime until something does.
 * Several tests also compare the bytes held by live bitmaps before and after, to show that
 * unloading, replacing or destroying a loader leaves no bitmap behind.
 */
#include "platform/net/ImageLoad.hpp"

#include "platform/net/DecodeQueue.hpp"

#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"
#include "platform/net/UrlFetch.hpp"
#include "support/Headless.hpp"

#include <chrono>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

struct Outcome {
    // Both listeners capture this object by address, so an Outcome must not be moved or copied
    // once it is attached.
    Outcome(ImageLoad& load, Runtime& rt) {
        load.addEventListener(EventType::COMPLETE, [this, &rt](Event& e) { record(e, rt); });
        load.addEventListener(EventType::IO_ERROR, [this, &rt](Event& e) { record(e, rt); });
    }
    void record(Event& e, Runtime& rt) {
        events.push_back(e.type());
        // Holds the frame of the latest event only. Tests compare it with the frame in which they
        // called loadBytes, to prove the event came later.
        frame = rt.frameCount();
        if (auto* err = dynamic_cast<ErrorEvent*>(&e)) {
            text = err->text;
            id = err->errorID;
        }
    }
    std::vector<std::string> events;
    std::uint64_t frame = 0;
    std::string text;
    int id = 0;
};

using ImageLoadTest = testsupport::HeadlessTest;

} // namespace

TEST_F(ImageLoadTest, DecodesOnALaterFrameAndUnloadReleasesTheBitmap) {
    std::int64_t before = BitmapData::liveBytes();
    for (const std::string& bytes : {imagetest::cairoPng(), imagetest::rgbJpeg()}) {
        ImageLoad load;
        Outcome out(load, *rt);
        std::uint64_t frame = rt->frameCount();
        ASSERT_TRUE(load.loadBytes(bytes));
        // Neither an event nor a bitmap may appear before a frame has run, so a caller can still
        // attach listeners after loadBytes returns.
        EXPECT_TRUE(out.events.empty());
        EXPECT_EQ(load.bitmapData(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return !out.events.empty(); }));
        ASSERT_EQ(out.events, std::vector<std::string>{EventType::COMPLETE});
        EXPECT_GT(out.frame, frame);
        ASSERT_NE(load.bitmapData(), nullptr);
        EXPECT_EQ(load.info().width, load.bitmapData()->width());
        EXPECT_EQ(load.info().height, load.bitmapData()->height());
        EXPECT_GT(BitmapData::liveBytes(), before);

        load.unload();
        EXPECT_EQ(load.bitmapData(), nullptr);
        EXPECT_EQ(BitmapData::liveBytes(), before);
        // Two more frames give a wrongly sent event the chance to arrive, since unloading is meant
        // to be silent.
        driver.step(2);
        EXPECT_EQ(out.events.size(), 1u);
    }
}

TEST_F(ImageLoadTest, FailuresAreRefusedAtOnceOrReportedLater) {
    ImageLoad load;
    Outcome out(load, *rt);
    std::string why;
    EXPECT_FALSE(load.loadBytes("", &why));
    EXPECT_FALSE(why.empty());
    // The refusal was already reported through the return value and the text, so the frames that
    // follow must bring no second report.
    driver.step(2);
    EXPECT_TRUE(out.events.empty()) << "a refusal at once sends no event";

    // Not an image, and an image over the limit: both decided on a later frame.
    std::string huge = imagetest::pngFile({5000, 5000, 8, 6}, "");
    for (const std::string& bytes : {std::string("<html>not a picture</html>"), huge}) {
        out.events.clear();
        std::uint64_t frame = rt->frameCount();
        // loadBytes accepts both inputs, because it does not look into the bytes; the decode finds
        // the problem and reports it by event.
        ASSERT_TRUE(load.loadBytes(bytes));
        EXPECT_TRUE(out.events.empty());
        ASSERT_TRUE(stepUntil([&] { return !out.events.empty(); }));
        ASSERT_EQ(out.events, std::vector<std::string>{EventType::IO_ERROR});
        EXPECT_GT(out.frame, frame);
        EXPECT_EQ(out.id, ImageLoad::DECODE_FAILED);
        EXPECT_FALSE(out.text.empty());
        EXPECT_EQ(load.bitmapData(), nullptr);
    }
}

TEST_F(ImageLoadTest, CancelledDecodesSendNothing) {
    std::int64_t before = BitmapData::liveBytes();
    ImageLoad unloaded;
    Outcome a(unloaded, *rt);
    unloaded.loadBytes(imagetest::cairoPng());
    unloaded.unload();

    // A second load replaces the first: one event, for the second picture.
    ImageLoad replaced;
    Outcome b(replaced, *rt);
    replaced.loadBytes(imagetest::cairoPng());
    replaced.loadBytes(imagetest::rgbJpeg());

    auto destroyed = std::make_unique<ImageLoad>();
    destroyed->loadBytes(imagetest::cairoPng());
    destroyed.reset();

    // Dropped while the worker is most likely inside the decode: its bitmap goes on the main thread.
    auto big = std::make_unique<ImageLoad>();
    big->loadBytes(imagetest::largePng(2048, 2048));
    // The pause only makes it likely that the worker has started. The checks below hold whether
    // the decode was waiting, running or finished when the loader went.
    std::this_thread::sleep_for(5ms);
    big.reset();

    // Cancelled loads send no event to wait for, so the queue's own count tells when the worker
    // has finished with all of them.
    ASSERT_TRUE(stepUntil([&] { return DecodeQueue::instance().inFlight() == 0; }));
    EXPECT_TRUE(a.events.empty());
    ASSERT_EQ(b.events, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(replaced.info().format, "jpeg");
    // Frees the one bitmap that was rightly delivered, so that anything left in the difference
    // belongs to a cancelled load.
    replaced.unload();
    EXPECT_EQ(BitmapData::liveBytes() - before, 0) << "the cancelled bitmaps are freed";
}

// Listeners may reload or destroy the loader that is reporting.
TEST_F(ImageLoadTest, ListenersMayReloadOrDestroyTheLoader) {
    ImageLoad reloaded;
    Outcome r(reloaded, *rt);
    int reloads = 0;
    reloaded.addEventListener(EventType::COMPLETE, [&](Event&) {
        // Only the first completion reloads; without the counter each completion would start
        // another load and the test would not end.
        if (reloads++ == 0) reloaded.loadBytes(imagetest::rgbJpeg());
    });
    reloaded.loadBytes(imagetest::cairoPng());

    auto selfDropped = std::make_unique<ImageLoad>();
    int dropped = 0;
    selfDropped->addEventListener(EventType::COMPLETE, [&](Event&) {
        // Counted before the reset, because destroying the loader may destroy this listener while
        // it runs.
        ++dropped;
        selfDropped.reset();
    });
    selfDropped->loadBytes(imagetest::cairoPng());

    ASSERT_TRUE(stepUntil([&] { return r.events.size() == 2 && dropped == 1; }));
    EXPECT_EQ(reloaded.info().format, "jpeg");
    EXPECT_EQ(selfDropped, nullptr);
    // Idle time in which a third event, or one from the destroyed loader, would show up.
    stepFor(50ms);
    EXPECT_EQ(r.events.size(), 2u);
}

// The remote image path end to end: bytes fetched from a server, then decoded.
TEST_F(ImageLoadTest, FetchedBytesDecodeIntoABitmap) {
    nettest::LoopbackServer server;
    server.http.Get("/ad.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(imagetest::cairoPng(), "image/png");
    });
    server.start();

    UrlFetch fetch;
    ImageLoad load;
    Outcome out(load, *rt);
    fetch.addEventListener(EventType::COMPLETE, [&](Event&) { load.loadBytes(fetch.data()); });
    fetch.load(server.url("/ad.png"), UrlFetch::Format::Binary);
    auto end = std::chrono::steady_clock::now() + 3s;
    // The loop gives up after 3 seconds without failing by itself; the assertion after it then
    // finds an empty list.
    while (out.events.empty() && std::chrono::steady_clock::now() < end) {
        driver.step(1);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(out.events, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(load.bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
}
