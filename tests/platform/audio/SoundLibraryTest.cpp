/*
 * Checks a registry that keeps sound builders by name and runs a builder when its sound is wanted,
 * not when it is defined. The first test takes names through define, create and redefine on one
 * thread; the second has a worker build a sound while the calling thread asks for it. Both go
 * through static calls and neither removes its names.
 */
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using platform::Sound;
using platform::SoundLibrary;

namespace {
std::shared_ptr<const Sound> tone() { return Sound::fromMono(std::vector<float>(441, 0.5f)); }
} // namespace

TEST(SoundLibrary, ASoundIsBuiltOnceAndShared) {
    testsupport::CapturedDebug debug;
    int builds = 0;
    SoundLibrary::define("beep", [&] {
        ++builds;
        return tone();
    });
    SoundLibrary::define("broken", [] { return std::shared_ptr<const Sound>(); });
    EXPECT_TRUE(SoundLibrary::has("beep"));
    EXPECT_FALSE(SoundLibrary::ready("beep"));
    auto first = SoundLibrary::create("beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundLibrary::create("beep"), first);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(SoundLibrary::ready("beep"));

    SoundLibrary::define("beep", [&] {
        ++builds;
        return tone();
    });
    // The old sound is still held by first, so its address cannot be reused and a different
    // pointer proves a second build.
    EXPECT_NE(SoundLibrary::create("beep"), first) << "a new definition forgets the old sound";
    EXPECT_EQ(builds, 2);

    EXPECT_FALSE(SoundLibrary::create("none"));
    EXPECT_FALSE(SoundLibrary::create("broken"));
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{"SoundLibrary: no sound named \"none\"",
                                                       "SoundLibrary: the sound \"broken\" could not be made"}));
    // The list is compared whole, so a name defined earlier in the same process would fail this.
    EXPECT_EQ(SoundLibrary::symbols(), (std::vector<std::string>{"beep", "broken"}));
}

// The worker builds without holding up its caller, and a user that comes while it builds waits for
// that one build.
TEST(SoundLibrary, PreparingBuildsOnAWorkerWithoutHoldingUpTheCaller) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> builds{0};
    std::thread::id builder;
    SoundLibrary::define("slow", [&] {
        // The plain id is written before the atomic started is set, and the test reads it only
        // after seeing started, so the two threads do not race on it.
        builder = std::this_thread::get_id();
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++builds;
        return tone();
    });
    SoundLibrary::prepareInBackground();
    // Here already while the build is held: the caller was not kept waiting.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
    EXPECT_NE(builder, std::this_thread::get_id());
    EXPECT_FALSE(SoundLibrary::ready("slow"));
    // The release comes from another thread because create blocks this one until the held build
    // ends.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    auto sound = SoundLibrary::create("slow");
    releaser.join();
    EXPECT_TRUE(sound);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(SoundLibrary::ready("slow"));
}
