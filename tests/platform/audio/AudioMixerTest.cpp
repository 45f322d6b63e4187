#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"

#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <limits>
#include <map>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// A sound of constant level on both sides, `ms` long.
std::shared_ptr<Sound> flatSound(double ms, float left = 0.5f, float right = 0.5f) {
    std::vector<float> s;
    auto frames = std::size_t(std::llround(ms * Sound::SAMPLE_RATE / 1000.0));
    for (std::size_t i = 0; i < frames; ++i) {
        s.push_back(left);
        s.push_back(right);
    }
    return Sound::fromSamples(std::move(s));
}

struct Completions {
    int count = 0;
    std::uint64_t frame = 0;
    EventDispatcher* target = nullptr;
};

void watch(SoundChannel& ch, Completions& c, Runtime& rt) {
    ch.addEventListener(EventType::SOUND_COMPLETE, [&c, &rt](Event& e) {
        ++c.count;
        c.frame = rt.frameCount();
        c.target = e.target();
    });
}

class AudioMixerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override { AudioMixer::instance().startNullSink(); }
    void TearDown() override { AudioMixer::instance().stop(); }
    AudioMixer& mixer() { return AudioMixer::instance(); }
};

} // namespace

// One frame is 1000/24 ms = 1837.5 sample frames; a play of L ms, R repeats from S ends on the first
// frame whose clock reaches R * (L - S).
TEST_F(AudioMixerTest, RepeatsEndWithOneCompletionOnTheFrameTheClockPassesTheEnd) {
    struct Case { double lengthMs, startMs; int loops; std::uint64_t frame; };
    const Case cases[] = {
        {250, 0, 0, 6},    // 250 ms is exactly 6 frames; 0 plays once
        {250, 0, 1, 6},    // so does 1
        {250, 0, 3, 18},
        {250, 125, 2, 6},  // each repeat starts again at 125 ms
        {100, 0, 2, 5},    // 200 ms: 4.8 frames
        {1000, 0, 999, 23976},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengthMs << " ms from " << c.startMs << " x" << c.loops);
        auto sound = flatSound(c.lengthMs);
        Completions done;
        auto channel = sound->play(c.startMs, c.loops);
        watch(*channel, done, *rt);
        std::weak_ptr<SoundChannel> weak = channel;
        const EventDispatcher* raw = channel.get();
        channel.reset(); // the mixer keeps it playing
        std::uint64_t started = rt->frameCount();
        driver.step(int(c.frame - 1));
        EXPECT_EQ(done.count, 0);
        driver.step(1);
        EXPECT_EQ(done.count, 1);
        EXPECT_EQ(done.frame - started, c.frame);
        driver.step(30);
        EXPECT_EQ(done.count, 1);
        EXPECT_EQ(done.target, raw);
        EXPECT_TRUE(weak.expired()); // released once delivered
    }
}

TEST_F(AudioMixerTest, PositionFollowsTheClockWithinTheCurrentRepeat) {
    auto sound = flatSound(1000);
    auto channel = sound->play(200, 3);
    EXPECT_DOUBLE_EQ(channel->position(), 200);
    driver.step(12); // 500 ms
    EXPECT_NEAR(channel->position(), 700, 0.05);
    driver.step(12); // 1000 ms: 200 ms into the second repeat
    EXPECT_NEAR(channel->position(), 400, 0.05);
    EXPECT_TRUE(channel->playing());
    driver.step(34); // 2416 ms, past the 2400 ms of three repeats
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 1000);
}

TEST_F(AudioMixerTest, StopEndsPlayWithoutCompletion) {
    auto sound = flatSound(250);
    Completions done;
    auto channel = sound->play(0, 2);
    watch(*channel, done, *rt);
    driver.step(3);
    channel->stop();
    double at = channel->position();
    EXPECT_NEAR(at, 3 * Runtime::FRAME_MS, 0.05);
    driver.step(40);
    EXPECT_EQ(done.count, 0);
    EXPECT_DOUBLE_EQ(channel->position(), at);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(mixer().activeChannels(), 0u);

    // Stopped after the audio side finished it but before the main thread delivered it (the device
    // thread can end a play at any moment between frames).
    Completions late;
    auto second = sound->play();
    watch(*second, late, *rt);
    std::vector<float> block(2 * 20000);
    mixer().mix(block.data(), 20000);
    EXPECT_FALSE(second->playing());
    second->stop();
    driver.step(2);
    EXPECT_EQ(late.count, 0);
}

TEST_F(AudioMixerTest, NothingToPlayCompletesOnTheNextFrame) {
    struct Case { const char* what; std::shared_ptr<Sound> sound; double startMs; int loops; };
    const Case cases[] = {
        {"start beyond the end", flatSound(250), 5000, 3},
        {"start at the end", flatSound(250), 250, 1},
        {"empty sound", std::make_shared<Sound>(), 0, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Completions done;
        auto channel = c.sound->play(c.startMs, c.loops);
        watch(*channel, done, *rt);
        EXPECT_EQ(done.count, 0); // never inside play
        EXPECT_DOUBLE_EQ(channel->position(), c.sound->lengthMs());
        driver.step(1);
        EXPECT_EQ(done.count, 1);
        driver.step(5);
        EXPECT_EQ(done.count, 1);
    }
}

TEST_F(AudioMixerTest, TransformChangesTheMixWhilePlaying) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { SoundTransform set, read; float left, right; };
    const Case cases[] = {
        {{1, 0}, {1, 0}, 0.5f, 0.25f},
        {{0.5, 1}, {0.5, 1}, 0.0f, 0.125f},
        {{0.5, -0.5}, {0.5, -0.5}, 0.25f, 0.0625f},
        {{3, -7}, {1, -1}, 0.5f, 0.0f},       // clamped
        {{-2, 2}, {0, 1}, 0.0f, 0.0f},
        {{nan, nan}, {0, 0}, 0.0f, 0.0f},     // not a number: silent, centred
    };
    auto sound = flatSound(1000, 0.5f, 0.25f);
    auto channel = sound->play();
    std::vector<float> block(2 * 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.volume << " / " << c.set.pan);
        channel->setSoundTransform(c.set);
        EXPECT_DOUBLE_EQ(channel->soundTransform().volume, c.read.volume);
        EXPECT_DOUBLE_EQ(channel->soundTransform().pan, c.read.pan);
        mixer().mix(block.data(), 8);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(block[2 * i], c.left);
            EXPECT_FLOAT_EQ(block[2 * i + 1], c.right);
        }
    }
    // The settings given to play apply from the first sample.
    channel->stop();
    auto panned = sound->play(0, 0, {0.5, 0.5});
    mixer().mix(block.data(), 8);
    EXPECT_FLOAT_EQ(block[0], 0.125f);
    EXPECT_FLOAT_EQ(block[1], 0.125f);
}

TEST_F(AudioMixerTest, ManyChannelsSumAndClampToFullScale) {
    auto high = flatSound(1000, 0.9f, -0.9f);
    auto low = flatSound(1000, 0.01f, 0.01f);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(high->play());
    std::vector<float> block(2 * 512);
    mixer().mix(block.data(), 512);
    for (std::size_t i = 0; i < 512; ++i) {
        EXPECT_EQ(block[2 * i], 1.0f);
        EXPECT_EQ(block[2 * i + 1], -1.0f);
    }
    // Below full scale the channels add up exactly.
    for (auto& c : channels) c->stop();
    for (int i = 0; i < 3; ++i) low->play();
    mixer().mix(block.data(), 512);
    EXPECT_FLOAT_EQ(block[0], 0.03f);
    EXPECT_FLOAT_EQ(block[1023], 0.03f);
}

// Samples read in place as 16 bits mix as their float values would, through a repeat and the
// channel's gains.
TEST_F(AudioMixerTest, SixteenBitSamplesMixLikeTheirFloatValues) {
    static const std::int16_t shorts[] = {16384, -8192, -32768, 4096, 0, 32767};
    auto inPlace = Sound::inPlace(shorts, 6);
    auto floats = Sound::fromSamples({0.5f, -0.25f, -1.0f, 0.125f, 0.0f, 32767 / 32768.0f});
    EXPECT_EQ(inPlace->samples(), floats->samples());
    EXPECT_EQ(Sound::inPlace(shorts, 5)->frames(), 2u) << "an odd trailing sample is left out";
    auto mixOf = [&](const Sound& sound) {
        auto channel = sound.play(0, 2, {0.5, 0.5});
        std::vector<float> block(2 * 8);
        mixer().mix(block.data(), 8);
        channel->stop();
        return block;
    };
    auto expected = mixOf(*floats);
    EXPECT_FLOAT_EQ(expected[0], 0.125f);
    EXPECT_FLOAT_EQ(expected[9], 0.0625f) << "the second play's second frame";
    EXPECT_EQ(expected[12], 0.0f) << "then silence";
    EXPECT_EQ(mixOf(*inPlace), expected);
}

// When its last play ends the mixer hands back the pages of a large sound read in place; samples
// outside the program's read-only data (here on the heap) are never touched, and none are lost.
TEST_F(AudioMixerTest, TheEndOfAPlayLosesNoSamplesReadInPlace) {
    std::vector<std::int16_t> heap(400000, 1234);
    auto sound = Sound::inPlace(heap.data(), heap.size());
    auto first = sound->play();
    auto second = sound->play();
    std::vector<float> block(2 * 64);
    mixer().mix(block.data(), 64);
    first->stop();
    second->stop();
    EXPECT_EQ(heap.front(), 1234);
    EXPECT_EQ(heap.back(), 1234);
    EXPECT_EQ(heap[heap.size() / 2], 1234);
    sound->play();
    mixer().mix(block.data(), 64);
    EXPECT_FLOAT_EQ(block[0], 1234 * SampleBuffer::SHORT_SCALE);
}

TEST(SoundTest, SamplesAreSanitisedAndMonoIsDuplicated) {
    testsupport::CapturedDebug debug;
    const float inf = std::numeric_limits<float>::infinity();
    auto odd = Sound::fromSamples({0.1f, std::nanf(""), -inf, 0.4f, 0.5f});
    EXPECT_EQ(odd->samples(), (std::vector<float>{0.1f, 0.0f, 0.0f, 0.4f}));
    EXPECT_EQ(debug.lines().size(), 1u);

    auto mono = Sound::fromMono(std::vector<float>(441, 0.25f));
    EXPECT_EQ(mono->frames(), 441u);
    EXPECT_DOUBLE_EQ(mono->lengthMs(), 10);
    EXPECT_EQ(mono->samples()[880], 0.25f);
    EXPECT_EQ(mono->samples()[881], 0.25f);
    EXPECT_DOUBLE_EQ(Sound().lengthMs(), 0);
}

// The mixer follows the runtime that is current: a destroyed one is never touched again, and the
// next start (App calls one per runtime) moves the pump to the new one.
TEST(AudioMixerRuntimeTest, PumpMovesToTheNewRuntime) {
    auto sound = flatSound(100);
    Completions second;
    int first = 0;
    auto a = std::make_unique<Runtime>(64, 64, true);
    AudioMixer::instance().startNullSink();
    auto ch1 = sound->play();
    ch1->addEventListener(EventType::SOUND_COMPLETE, [&first](Event&) { ++first; });
    a->tick();
    a.reset();

    Runtime b(64, 64, true);
    AudioMixer::instance().startNullSink();
    auto ch2 = sound->play();
    watch(*ch2, second, b);
    for (int i = 0; i < 3; ++i) b.tick();
    EXPECT_EQ(first, 1); // what was playing carries on
    EXPECT_EQ(second.count, 1);

    // A runtime created while another lives takes the pump over; the old one no longer drives it.
    Runtime c(64, 64, true);
    Completions third;
    auto ch3 = sound->play();
    watch(*ch3, third, c);
    for (int i = 0; i < 5; ++i) b.tick();
    EXPECT_EQ(third.count, 0);
    for (int i = 0; i < 3; ++i) c.tick();
    EXPECT_EQ(third.count, 1);
    AudioMixer::instance().stop();
}

// Without an audio device the mixer says so once and carries on with the null sink.
TEST_F(AudioMixerTest, DeviceFallsBackToTheNullSinkWithOneLine) {
    mixer().stop();
    setenv("SDL_AUDIODRIVER", "tessarix-no-such-driver", 1);
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(mixer().startDevice());
    EXPECT_EQ(mixer().output(), AudioMixer::Output::NullSink);
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("AudioMixer"), std::string::npos);

    Completions done;
    auto channel = flatSound(250)->play();
    watch(*channel, done, *rt);
    driver.step(6);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(debug.lines().size(), 1u);
}

// The real device path, on SDL's dummy driver (no sound card needed): the audio thread pulls the
// mix and the completion still arrives through the main-thread pump.
TEST(AudioDeviceTest, DummyDeviceMixesOnItsThreadAndCompletesThroughThePump) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::CapturedDebug debug;
    auto& mixer = AudioMixer::instance();
    if (!mixer.startDevice()) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    EXPECT_EQ(mixer.output(), AudioMixer::Output::Device);
    int done = 0;
    auto channel = flatSound(50)->play(0, 2);
    channel->addEventListener(EventType::SOUND_COMPLETE, [&done](Event&) { ++done; });
    for (int i = 0; i < 300 && done == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.pump();
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(channel->playing());
    mixer.stop();
    EXPECT_EQ(mixer.output(), AudioMixer::Output::None);
    EXPECT_TRUE(debug.lines().empty());
}

namespace {
// A frame host that only keeps the pumps it is given.
struct PumpList : FrameHost {
    std::map<PumpId, std::function<void()>> pumps;
    PumpId next = 1;
    PumpId addFramePump(std::function<void()> pump) override {
        pumps[next] = std::move(pump);
        return next++;
    }
    void removeFramePump(PumpId id) override { pumps.erase(id); }
    std::uint64_t frameCount() const override { return 0; }
};
} // namespace

// The pump goes with the host the mixer is handed, only while an output runs.
TEST(AudioMixerHostTest, PumpFollowsTheHandedHostWhileAnOutputRuns) {
    auto& mixer = AudioMixer::instance();
    ASSERT_EQ(mixer.frameHost(), nullptr);
    PumpList a, b;
    mixer.setFrameHost(&a);
    EXPECT_TRUE(a.pumps.empty());
    mixer.startNullSink();
    EXPECT_EQ(a.pumps.size(), 1u);
    mixer.setFrameHost(&b);
    EXPECT_TRUE(a.pumps.empty());
    EXPECT_EQ(b.pumps.size(), 1u);
    mixer.stop();
    EXPECT_TRUE(b.pumps.empty());
    flatSound(10)->play(); // a play starts the null sink, and so the pump
    EXPECT_EQ(b.pumps.size(), 1u);
    mixer.setFrameHost(nullptr);
    EXPECT_TRUE(b.pumps.empty());
    mixer.stop();
}

// The background open: sound plays through the null sink from the start and moves to the device
// once it is open, without a gap in position or a lost completion.
TEST(AudioDeviceTest, BackgroundOpenPlaysAtOnceAndMovesToTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::CapturedDebug debug;
    auto& mixer = AudioMixer::instance();
    mixer.startDeviceInBackground();
    EXPECT_EQ(mixer.output(), AudioMixer::Output::NullSink);
    int done = 0;
    auto channel = flatSound(400)->play();
    channel->addEventListener(EventType::SOUND_COMPLETE, [&done](Event&) { ++done; });
    for (int i = 0; i < 300 && mixer.output() != AudioMixer::Output::Device; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer.pump();
    }
    if (mixer.output() != AudioMixer::Output::Device) {
        mixer.stop();
        GTEST_SKIP() << "no dummy audio driver in this SDL build";
    }
    EXPECT_TRUE(channel->playing());
    for (int i = 0; i < 300 && done == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.pump();
    }
    EXPECT_EQ(done, 1);
    mixer.stop();
    EXPECT_EQ(mixer.output(), AudioMixer::Output::None);
    EXPECT_TRUE(debug.lines().empty());
}

// Without a device the background open says so once, from the main thread, and the null sink
// carries on; a stop while the open runs waits for it and keeps nothing open.
TEST_F(AudioMixerTest, BackgroundOpenWithoutADeviceStaysSilent) {
    mixer().stop();
    setenv("SDL_AUDIODRIVER", "tessarix-no-such-driver", 1);
    testsupport::CapturedDebug debug;
    mixer().startDeviceInBackground();
    Completions done;
    auto channel = flatSound(250)->play();
    watch(*channel, done, *rt);
    for (int i = 0; i < 200 && debug.lines().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        driver.step(1);
    }
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("AudioMixer"), std::string::npos);
    EXPECT_EQ(mixer().output(), AudioMixer::Output::NullSink);
    driver.step(8);
    EXPECT_EQ(done.count, 1);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer().startDeviceInBackground();
    mixer().stop();
    EXPECT_EQ(mixer().output(), AudioMixer::Output::None);
    driver.step(2);
    EXPECT_EQ(mixer().output(), AudioMixer::Output::None);
}
