/*
 * Plays effects and music through SoundBank and checks the outcome in the sound manager's play
 * lists, on the sounds' channels and in the log. The test sounds are generated samples of known
 * length, and a counter per id shows whether a sound was made or an earlier one used again.
 * Playing time advances as a test steps the driver, 24 steps to the second, so positions can be
 * compared in milliseconds. The main fixture fetches manager and bank before each test and stops
 * the shared mixer after it; a bare second fixture covers the bank's first use.
 */
#include "framework/StoreTestSupport.hpp"
#include "framework/core/ZOLK_Class.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/media/ZOLK_SoundObject.hpp"
#include "framework/utils/ZOLK_ClassResolver.hpp"
#include "game/sound/SoundBank.hpp"
#include "game/sound/SoundList.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/audio/SoundLibrary.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace game;

namespace {

using SoundClass = ZOLK_Class<const platform::Sound>;

// How often each compiled-in test sound was made.
std::map<std::string, int>& builds() {
    // The indexing operator adds a missing id with a count of 0, so asking about a sound that was
    // never built reads 0.
    static std::map<std::string, int> b;
    return b;
}

// Defines a mono sound of constant level that lasts ms milliseconds: at 44.1 samples per
// millisecond, 200 ms takes 8820 samples. The factory copies id and ms because it runs later, when
// the sound is created, and it counts each run.
void defineSound(const std::string& id, double ms) {
    platform::SoundLibrary::define(id, [id, ms] {
        ++builds()[id];
        return platform::Sound::fromMono(std::vector<float>(std::size_t(ms * 44.1), 0.25f));
    });
}

} // namespace

class SoundBankTest : public fwtest::StoreTest {
protected:
    void SetUp() override {
        fwtest::StoreTest::SetUp();
        // The counts are static and would otherwise carry over from the test before.
        builds().clear();
        defineSound(SoundList::EFFECT_BUTTON_CLICK, 200);
        defineSound(SoundList::EFFECT_POP, 100);
        defineSound(SoundList::MUSIC_GAMEPLAY, 3000);
        // Made once the data directory is the test's: the manager writes its switches at once.
        manager = ZOLK_SoundManager::getInstance();
        bank = SoundBank::getInstance();
    }
    // The mixer outlives the test: nothing of this one plays on into the next.
    void TearDown() override {
        platform::AudioMixer::instance().stop();
        fwtest::StoreTest::TearDown();
    }
    std::shared_ptr<ZOLK_SoundManager> manager;
    std::shared_ptr<SoundBank> bank;

    // The first entry of the music list, or null while the list is empty, where calling front()
    // would be undefined.
    std::shared_ptr<ZOLK_SoundObject> music() const {
        return manager->musicPlayList().empty() ? nullptr : manager->musicPlayList().front();
    }
};

// An effect asked for while muted is lost, whereas music starts at volume 0 and moves on, so
// unmuting only has to bring back its volume of 0.4.
TEST_F(SoundBankTest, WhileMutedEffectsAreDroppedAndTheMusicRunsSilently) {
    manager->mute();
    bank->playEffect(SoundList::EFFECT_POP);
    EXPECT_EQ(builds()[SoundList::EFFECT_POP], 0) << "no sound object is made";
    EXPECT_TRUE(manager->effectsPlayList().empty());
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    ASSERT_TRUE(music());
    EXPECT_TRUE(music()->channel()->playing());
    EXPECT_DOUBLE_EQ(music()->getVolume(), 0.0);
    // 24 steps are 1000 ms of silent playing, the position expected after unmuting.
    driver.step(24);
    manager->unMute();
    EXPECT_DOUBLE_EQ(music()->getVolume(), 0.4);
    EXPECT_NEAR(music()->channel()->position(), 1000.0, 1.0) << "heard from where it has got to";
    bank->playEffect(SoundList::EFFECT_POP);
    EXPECT_EQ(manager->effectsPlayList().size(), 1u);
}

TEST_F(SoundBankTest, AnEffectPlayedAgainRestartsInsteadOfPlayingTwice) {
    testsupport::CapturedDebug debug;
    // Both clicks ask for 0.5, yet the expected volume is 1.0 for this first play and 0.5 for the
    // restart.
    bank->playEffect(SoundList::EFFECT_BUTTON_CLICK, 0, 0.5);
    ASSERT_EQ(manager->effectsPlayList().size(), 1u);
    auto click = manager->effectsPlayList().front();
    EXPECT_DOUBLE_EQ(click->getVolume(), 1.0) << "the first play is at full volume";
    // Two steps are about 83 ms, well inside the 200 ms click, so the next play meets a sound that
    // is still running.
    driver.step(2);
    bank->playEffect(SoundList::EFFECT_BUTTON_CLICK, 0, 0.5);
    // Compared by pointer: the list must hold the same object as before and no second entry.
    EXPECT_EQ(manager->effectsPlayList(), (std::vector<ZOLK_SoundManager::SoundObjectPtr>{click}));
    EXPECT_DOUBLE_EQ(click->channel()->position(), 0.0);
    EXPECT_DOUBLE_EQ(click->getVolume(), 0.5);
    // A single active channel shows that the restart did not leave the earlier playback running
    // beside it.
    EXPECT_EQ(platform::AudioMixer::instance().activeChannels(), 1u);
    bank->playEffect(SoundList::EFFECT_POP);
    EXPECT_EQ(platform::AudioMixer::instance().activeChannels(), 2u) << "different effects overlap";
    // One line per play, telling whether that sound was already running: no for the first click,
    // yes for the second, no for the pop.
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{"playing:false", "playing:true", "playing:false"}));
    EXPECT_EQ(builds()[SoundList::EFFECT_BUTTON_CLICK], 1);
    bank->stopEffect(SoundList::EFFECT_BUTTON_CLICK);
    EXPECT_FALSE(click->isPlaying());
}

// Takes one track through its states in order, each step starting from what the last one left. The
// track is kept in a variable so that it can still be examined after a stop.
TEST_F(SoundBankTest, TheMusicLoopsAtItsVolumeAndFollowsPauseResumeAndStop) {
    // With no track yet, these three calls must neither build a sound nor add to the music list.
    bank->pauseMusic(SoundList::MUSIC_GAMEPLAY);
    bank->resumeMusic(SoundList::MUSIC_GAMEPLAY);
    bank->stopMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_FALSE(music()) << "nothing before the first play";
    EXPECT_EQ(builds()[SoundList::MUSIC_GAMEPLAY], 0);

    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    auto track = music();
    ASSERT_TRUE(track);
    EXPECT_DOUBLE_EQ(track->getVolume(), 0.4);
    driver.step(24);
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_NEAR(track->channel()->position(), 1000.0, 1.0) << "the current track is not restarted";
    bank->pauseMusic(SoundList::MUSIC_GAMEPLAY);
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_FALSE(track->channel()->playing()) << "nor resumed";
    // Half a second passes while paused, and the position after resuming must still be 1000 ms.
    driver.step(12);
    bank->resumeMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_NEAR(track->channel()->position(), 1000.0, 1.0);
    EXPECT_DOUBLE_EQ(track->getVolume(), 0.4);
    // It loops: past its 3 s it is still playing.
    driver.step(96);
    // From 1000 ms, 96 steps add 4000 ms, so a track that did not loop would have ended at 3000
    // ms.
    EXPECT_TRUE(track->channel()->playing());

    bank->stopMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_FALSE(track->isPlaying());
    // Resuming undoes a pause but not a stop. Only playMusic brings the track back, from position
    // 0 and at 0.4 again.
    bank->resumeMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_FALSE(track->isPlaying()) << "a stopped track does not resume";
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_DOUBLE_EQ(track->channel()->position(), 0.0);
    EXPECT_DOUBLE_EQ(track->getVolume(), 0.4);
}

// Guards the bank's record of the current track, which has to follow the last track played and not
// the last one named in a call.
TEST_F(SoundBankTest, StoppingAnotherTrackLeavesTheCurrentOneTracked) {
    defineSound("otherMusic", 3000);
    // The id is not one of the bank's own, so it is registered with the class resolver as well as
    // defined in the library.
    ZOLK_ClassResolver::registerClass(SoundClass("otherMusic", [] { return platform::SoundLibrary::create("otherMusic"); }),
                                      "otherMusic");
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    auto game = music();
    bank->playMusic("otherMusic");
    auto other = music();
    EXPECT_FALSE(game->isPlaying());
    EXPECT_NE(other, game);
    // The gameplay track is no longer the current one here, so stopping it must not clear the
    // record of the other.
    bank->stopMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_TRUE(other->isPlaying());
    // The current track is still known, so switching stops it and the new one is heard.
    bank->playMusic(SoundList::MUSIC_GAMEPLAY);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_TRUE(game->isPlaying());
}

// A class can be registered and still yield no sound, which has to end in the same log entry as an
// unknown id.
TEST_F(SoundBankTest, AnIdWithoutASoundIsLoggedAndTriedAgainNextTime) {
    int tries = 0;
    // The factory counts in a local variable by reference, so it may run only while this test body
    // is active.
    ZOLK_ClassResolver::registerClass(SoundClass("silent", [&tries] {
                                          ++tries;
                                          return std::shared_ptr<const platform::Sound>();
                                      }),
                                      "silent");
    bank->playEffect("silent");
    bank->playEffect("silent");
    bank->playMusic("silent");
    // Three requests give three runs: a null result is not remembered, neither for effects nor for
    // music.
    EXPECT_EQ(tries, 3);
    bank->playEffect("neverRegistered");
    EXPECT_EQ(logs(), (std::vector<std::string>{"SoundBank::playEffect|The id doesn't exists|Error",
                                                "SoundBank::playEffect|The id doesn't exists|Error",
                                                "SoundBank::playMusic|The id doesn't exists|Error",
                                                "SoundBank::playEffect|The id doesn't exists|Error"}));
    EXPECT_TRUE(manager->effectsPlayList().empty());
    EXPECT_FALSE(music());
}

// Has no SetUp of its own, because SoundBankTest already creates the bank there and this test must
// register a class before that happens.
class SoundBankFirstUseTest : public fwtest::StoreTest {};

TEST_F(SoundBankFirstUseTest, RegistersTheSixIdsAndKeepsAClassRegisteredBeforeIt) {
    int mine = 0;
    // Takes the pop's id ahead of the bank. If the bank's own registration replaced it, mine would
    // stay at 0 after the play.
    ZOLK_ClassResolver::registerClass(SoundClass("mine", [&mine] {
                                          ++mine;
                                          return platform::Sound::fromMono(std::vector<float>(4410, 0.1f));
                                      }),
                                      SoundList::EFFECT_POP);
    auto bank = SoundBank::getInstance();
    for (const char* id : {SoundList::EFFECT_USE_MAGIC_HAND, SoundList::EFFECT_POP, SoundList::EFFECT_WIN_MAGIC_HAND,
                           SoundList::EFFECT_END_LEVEL, SoundList::MUSIC_GAMEPLAY, SoundList::EFFECT_BUTTON_CLICK})
        EXPECT_TRUE(ZOLK_ClassResolver::classExists(id)) << id;
    bank->playEffect(SoundList::EFFECT_POP);
    EXPECT_EQ(mine, 1);
    auto manager = ZOLK_SoundManager::getInstance();
    EXPECT_EQ(manager->effectsPlayList().size(), 1u);

    // Cleared, everything is made anew.
    bank->clearSoundList();
    EXPECT_TRUE(manager->effectsPlayList().empty());
    bank->playEffect(SoundList::EFFECT_POP);
    // Going from 1 to 2 shows that the factory ran again after clearing, instead of the earlier
    // sound being reused.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(manager->effectsPlayList().size(), 1u);
    EXPECT_TRUE(logs().empty()) << ::testing::PrintToString(logs());
}
