#include "art/sounds/GameSounds.hpp"
#include "art/sounds/SoundFiles.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

double peakOf(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, double(std::abs(v)));
    return p;
}

// The largest jump between neighbouring frames of one side.
double largestStep(const std::vector<float>& s) {
    double step = 0;
    for (std::size_t i = 2; i < s.size(); ++i) step = std::max(step, double(std::abs(s[i] - s[i - 2])));
    return step;
}

} // namespace

// Every sound the build compiled in is registered by its symbol name, made once and shared, left as
// a WAV file for people to listen to, and checked: its length, a level that is heard but never clips,
// and a one-shot that ends in silence; the music loops without a seam.
TEST(GameSounds, RegisteredSoundsHaveTheirShapeAndAreLeftAsWavFiles) {
    struct Case {
        const char* name;
        double minMs, maxMs, minPeak, maxPeak;
    };
    const Case cases[] = {
        {art::GameSounds::POP, 80, 200, 0.5, 0.8},
        {art::GameSounds::BUTTON_CLICK, 20, 80, 0.3, 0.6},
        {art::GameSounds::WIN_MAGIC_HAND, 500, 1500, 0.5, 0.85},
        {art::GameSounds::USE_MAGIC_HAND, 300, 800, 0.4, 0.8},
        {art::GameSounds::END_LEVEL, 1000, 2500, 0.5, 0.85},
        {art::GameSounds::MUSIC_GAMEPLAY, 20000, 40000, 0.5, 0.9},
    };
    art::GameSounds::registerSounds();
    const std::string dir = testsupport::soundsDir();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::SoundLibrary::has(c.name));
        auto sound = platform::SoundLibrary::create(c.name);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(platform::SoundLibrary::create(c.name), sound) << "made once, then shared";
        const auto& s = sound->samples();
        std::ofstream(dir + "/" + c.name + ".wav", std::ios::binary) << art::soundFile(c.name);
        EXPECT_GE(sound->lengthMs(), c.minMs);
        EXPECT_LE(sound->lengthMs(), c.maxMs);
        EXPECT_GE(peakOf(s), c.minPeak);
        EXPECT_LE(peakOf(s), c.maxPeak);
        ASSERT_GE(s.size(), 4u);
        if (std::string(c.name) == art::GameSounds::MUSIC_GAMEPLAY) {
            // Last frame to first is a step like any other inside the loop.
            const double seam = std::max(std::abs(s[0] - s[s.size() - 2]), std::abs(s[1] - s[s.size() - 1]));
            EXPECT_LE(seam, largestStep(s));
            EXPECT_LT(seam, 0.05);
            EXPECT_EQ(sound->frames(), std::size_t(std::lround(art::GameSounds::MUSIC_SECONDS * 44100)));
        } else {
            EXPECT_LT(std::abs(s[s.size() - 1]), 1e-3);
            EXPECT_LT(std::abs(s[s.size() - 2]), 1e-3);
        }
    }
}

// The music's pages go back to the system when its play ends; it plays the same afterwards.
TEST(GameSounds, TheMusicSoundsTheSameAfterItsPagesWentBack) {
    platform::Runtime rt(640, 960, true);
    auto music = art::GameSounds::compiledIn(art::GameSounds::MUSIC_GAMEPLAY);
    ASSERT_NE(music, nullptr);
    const auto before = music->samples();
    music->play(0, 0)->stop();
    EXPECT_EQ(music->samples(), before);
    platform::AudioMixer::instance().stop();
}

TEST(GameSounds, OnlyTheSixNamesHaveSounds) {
    EXPECT_EQ(art::GameSounds::names().size(), 6u);
    EXPECT_EQ(art::GameSounds::compiledIn("assetSoundNone"), nullptr);
}
