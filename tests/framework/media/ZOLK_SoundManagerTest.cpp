/*
 * Checks a sound manager that hands out music and effect objects by key and admits them to two
 * playing lists of limited length, by priority. An admitted object gets a channel, and its audible
 * volume is its own volume times the factor of its kind. Tests move time by stepping the driver,
 * which makes positions and completions predictable. The limits and the mixer live on between
 * tests, so the main fixture restores the former and silences the latter.
 */
#include "framework/StoreTestSupport.hpp"
#include "framework/media/ZOLK_SoundEffect.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/media/ZOLK_SoundMusic.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// `ms` of a steady tone-less signal: enough to watch positions and completions.
std::shared_ptr<const platform::Sound> soundOf(double ms) {
    // At 44100 Hz a millisecond is 44.1 samples, so 100 ms becomes 4410 floats.
    return platform::Sound::fromMono(std::vector<float>(std::size_t(ms * 44.1), 0.25f));
}

// An absent key comes back as a null json, so a comparison fails with a readable value instead of
// dereferencing an empty result.
json storedSwitch(const char* key) {
    auto v = ZOLK_SharedData::readKeyData("Sound", key);
    return v ? *v : json();
}

} // namespace

class SoundManagerTest : public fwtest::StoreTest {
protected:
    void SetUp() override {
        fwtest::StoreTest::SetUp();
        // The limits are static members, so a value changed by one test would hold for the next
        // one too.
        savedMaxSounds = ZOLK_SoundManager::MAX_SOUNDS;
        savedMaxMusic = ZOLK_SoundManager::MAX_MUSIC;
    }
    void TearDown() override {
        ZOLK_SoundManager::MAX_SOUNDS = savedMaxSounds;
        ZOLK_SoundManager::MAX_MUSIC = savedMaxMusic;
        // The mixer outlives the test: nothing of this one plays on into the next.
        platform::AudioMixer::instance().stop();
        fwtest::StoreTest::TearDown();
    }
    std::shared_ptr<ZOLK_SoundManager> managerWithSounds() {
        auto m = ZOLK_SoundManager::getInstance();
        m->addSound("short", soundOf(100));
        m->addSound("long", soundOf(2000));
        return m;
    }
    static double pan(const std::shared_ptr<ZOLK_SoundObject>& o) { return o->channel()->soundTransform().pan; }

    unsigned savedMaxSounds = 0, savedMaxMusic = 0;
};

struct SwitchCase {
    const char* what;
    json volume, effects; // null: absent
    bool muted, effectsOn;
    double musicFactor, effectFactor;
};

class SoundManagerSwitchesTest : public fwtest::StoreTest, public ::testing::WithParamInterface<SwitchCase> {};

// Each case is a first run of the manager over what the store holds.
TEST_P(SoundManagerSwitchesTest, TheSwitchesComeFromTheStoreAndAreWrittenBack) {
    const auto& c = GetParam();
    if (!c.volume.is_null()) ZOLK_SharedData::saveData("Sound", "Volume", c.volume);
    if (!c.effects.is_null()) ZOLK_SharedData::saveData("Sound", "Effects", c.effects);
    auto m = ZOLK_SoundManager::getInstance();
    EXPECT_EQ(m->isMute(), c.muted);
    EXPECT_EQ(m->effectsEnable(), c.effectsOn);
    EXPECT_EQ(m->getMusicVolumeFactor(), c.musicFactor);
    EXPECT_EQ(m->getEffectVolumeFactor(), c.effectFactor);
    restart();
    // Volume holds the opposite of muted: true means music is heard. Effects is stored as it is.
    // After the flips below, the expected values are therefore muted itself and the negated
    // effects switch.
    EXPECT_EQ(storedSwitch("Volume"), json(!c.muted));
    EXPECT_EQ(storedSwitch("Effects"), json(c.effectsOn));
    // Every flip is written at once.
    m->setMute(!c.muted);
    m->effectsEnable(!c.effectsOn);
    restart();
    EXPECT_EQ(storedSwitch("Volume"), json(c.muted));
    EXPECT_EQ(storedSwitch("Effects"), json(!c.effectsOn));
}

// Values that aren't booleans, here a string and a 0, read as on and are then replaced by true in
// the store. MusicOff leaves the effects switch absent, so one stored switch must not affect the
// default of the other.
INSTANTIATE_TEST_SUITE_P(Store, SoundManagerSwitchesTest,
                         ::testing::Values(SwitchCase{"FirstRun", json(), json(), false, true, 1, 1},
                                           SwitchCase{"MusicOff", false, json(), true, true, 0, 1},
                                           SwitchCase{"EffectsOff", true, false, false, false, 1, 0},
                                           SwitchCase{"NotSwitchesCountAsOn", "off", 0, false, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SoundManagerTest, AFullListGivesWayOnlyToAHigherPriorityAndThenToItsEarliestLowest) {
    auto m = managerWithSounds();
    // Music: one at a time.
    auto first = m->getSoundMusic("long");
    first->play();
    first->pause();
    auto equal = m->getSoundMusic("long");
    // It has the same priority as the holder, so it is refused: a newcomer must rank strictly
    // higher.
    equal->play();
    EXPECT_FALSE(equal->isPlaying()) << "a paused track still holds the list";
    EXPECT_FALSE(equal->channel());
    auto higher = m->getSoundMusic("long");
    higher->priority(1);
    higher->play();
    EXPECT_TRUE(higher->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(m->musicPlayList(), (std::vector<ZOLK_SoundManager::SoundObjectPtr>{higher}));

    // Effects: of the lowest priority, the earliest admitted goes.
    m->setMaxEffectsToPlay(3);
    auto a = m->getSoundEffect("long"), b = m->getSoundEffect("long"), c = m->getSoundEffect("long");
    b->priority(-1);
    c->priority(-1);
    for (auto& e : {a, b, c}) e->play();
    // Admission order is a, b, c. The default priority of d outranks -1, where b and c tie, and b
    // came in earlier, so b goes and a, c, d remain.
    auto d = m->getSoundEffect("long");
    d->play();
    EXPECT_EQ(m->effectsPlayList(), (std::vector<ZOLK_SoundManager::SoundObjectPtr>{a, c, d}));
    EXPECT_FALSE(b->isPlaying());
    // A lower limit evicts nothing now; the next newcomer meets a full list.
    m->setMaxEffectsToPlay(1);
    EXPECT_EQ(m->effectsPlayList().size(), 3u);
    auto e = m->getSoundEffect("long");
    e->priority(-1);
    e->play();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(m->effectsPlayList().size(), 3u);
    // Played again, a listed object leaves the list first and comes back in as a newcomer.
    a->play();
    EXPECT_TRUE(a->isPlaying());
    // Once a has left, the list is c, d, still over the limit of 1. a outranks c and takes its
    // place, giving d, a: one newcomer evicts one entry, so the list stays longer than the limit.
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(m->effectsPlayList(), (std::vector<ZOLK_SoundManager::SoundObjectPtr>{d, a}));
}

TEST_F(SoundManagerTest, OwnVolumeTimesTheFactorOfItsKind) {
    auto m = managerWithSounds();
    auto music = m->getSoundMusic("long");
    music->volume(0.5); // no channel yet: ignored
    // The passed volume of 0.2 is replaced by the own volume 1 times the music factor 1; the pan
    // of 0.7 has no such factor and goes through.
    music->play(0, 0, platform::SoundTransform{0.2, 0.7});
    EXPECT_DOUBLE_EQ(music->getVolume(), 1.0) << "the factor overrides a given volume";
    EXPECT_DOUBLE_EQ(pan(music), 0.7) << "a given pan stays";
    music->volume(0.5);
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.5);

    // Muting silences the music, which runs on, and leaves effects alone.
    auto effect = m->getSoundEffect("long");
    effect->play();
    // Muting sets the music factor to 0 and leaves the object's own volume of 0.5 alone, so unMute
    // gets back to 0.5 just by restoring the factor.
    m->mute();
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.0);
    EXPECT_TRUE(music->channel()->playing());
    EXPECT_DOUBLE_EQ(effect->getVolume(), 1.0);
    driver.step(6);
    m->unMute();
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.5);
    EXPECT_GT(music->channel()->position(), 200.0) << "on from where it had got to";

    m->effectsEnable(false);
    EXPECT_DOUBLE_EQ(effect->getVolume(), 0.0);
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.5);
    m->effectsEnable(true);
    // Values out of range are clamped: a factor of 7 becomes 1, and a pan of -3 becomes -1 further
    // down.
    m->setEffectVolume(7);
    EXPECT_DOUBLE_EQ(m->getEffectVolumeFactor(), 1.0);

    // stop then play: the own volume again, the pan back in the centre.
    music->pan(-3);
    EXPECT_DOUBLE_EQ(pan(music), -1.0);
    music->stop();
    EXPECT_FALSE(music->channel());
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.0);
    music->volume(0.9); // no channel: ignored
    music->play();
    // The 0.5 was set while a channel existed and outlives the stop; the 0.9 came without one and
    // left no trace.
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.5);
    EXPECT_DOUBLE_EQ(pan(music), 0.0);
}

TEST_F(SoundManagerTest, PauseAndResumeContinueWhereTheSoundWas) {
    auto m = managerWithSounds();
    auto music = m->getSoundMusic("long");
    music->play(0, 3);
    music->volume(0.4);
    music->pan(0.3);
    driver.step(12); // 500 ms
    music->pause();
    const double at = music->channel()->position();
    EXPECT_NEAR(at, 500.0, 1.0);
    EXPECT_FALSE(music->channel()->playing());
    EXPECT_TRUE(music->isPlaying()) << "paused counts as playing";
    EXPECT_EQ(m->musicPlayList().size(), 1u);
    driver.step(12);
    music->resume();
    EXPECT_NEAR(music->channel()->position(), at, 1e-6);
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.4);
    EXPECT_DOUBLE_EQ(pan(music), 0.3);
    EXPECT_EQ(m->musicPlayList().size(), 1u);
    // A resume without a pause starts over.
    driver.step(2);
    music->resume();
    EXPECT_DOUBLE_EQ(music->channel()->position(), 0.0);
    // Nothing to resume after a stop.
    music->stop();
    music->resume();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(platform::AudioMixer::instance().activeChannels(), 0u);
}

TEST_F(SoundManagerTest, ACompletedPlayLeavesItsListAndPlaysAgainFromTheStart) {
    auto m = managerWithSounds();
    // With room for one effect, an entry left behind by the finished play would keep the next
    // effect out.
    m->setMaxEffectsToPlay(1);
    auto effect = m->getSoundEffect("short");
    effect->play();
    EXPECT_TRUE(effect->isPlaying());
    ASSERT_TRUE(stepUntil([&] { return !effect->isPlaying(); }));
    EXPECT_TRUE(m->effectsPlayList().empty());
    // The finished channel still takes volume and pan.
    effect->volume(0.3);
    EXPECT_DOUBLE_EQ(effect->getVolume(), 0.3);
    // The list is free again for another.
    auto other = m->getSoundEffect("short");
    other->play();
    EXPECT_TRUE(other->isPlaying());
    // The list must be freed first, as effect has the same priority and would be refused.
    other->stop();
    effect->play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_DOUBLE_EQ(effect->channel()->position(), 0.0);
    EXPECT_DOUBLE_EQ(effect->getVolume(), 0.3);
    // Repeats: three plays of 100 ms end after about 300 ms.
    effect->play(0, 3);
    // 250 ms falls in the third play of 100 ms, so a sound still playing here shows that the
    // repeats ran.
    driver.step(6); // 250 ms
    EXPECT_TRUE(effect->isPlaying());
    ASSERT_TRUE(stepUntil([&] { return !effect->isPlaying(); }));
}

TEST_F(SoundManagerTest, SoundsByKeyAndObjectsOfAnotherMakerAreRefusedWithALog) {
    auto m = ZOLK_SoundManager::getInstance();
    auto first = soundOf(100);
    m->addSound("", first);
    m->addSound("   ", first);
    EXPECT_TRUE(logs().empty()) << "blank keys are ignored silently";
    // A refused null leaves the key free, so the next call registers it; the third finds it taken
    // and keeps the earlier sound.
    m->addSound("pop", nullptr);
    m->addSound("pop", first);
    m->addSound("pop", soundOf(500));
    // An unknown key still yields an object, not null. It has no sound, and its play adds no log
    // line, as the exact list below shows.
    auto noSound = m->getSoundEffect("nothing");
    noSound->play();
    EXPECT_FALSE(noSound->isPlaying());
    EXPECT_EQ(logs(), (std::vector<std::string>{
                          "ZOLK_SoundManager::addSound|the sound is null|Framework Error",
                          "ZOLK_SoundManager::addSound|That sound key already exists|Warning",
                          "ZOLK_SoundManager::getSound|Key doesn't exists|Warning",
                      }));
    auto pop = m->getSoundEffect("pop");
    pop->play();
    ASSERT_TRUE(pop->channel());
    EXPECT_NEAR(pop->channel()->position(), 0.0, 1e-9);
    // 250 ms lies between the two lengths, so a sound that has ended means the 100 ms one is in
    // use.
    driver.step(6);
    EXPECT_FALSE(pop->isPlaying()) << "the first sound stayed: 100 ms, not 500";

    // A blank key gives an object without a sound, silently.
    auto before = logs().size();
    m->getSoundMusic(" ")->play();
    EXPECT_EQ(logs().size(), before);

    // Built without the manager, so its hash doesn't match. It carries a real sound, which shows
    // that the refusal comes from the hash and not from missing audio.
    auto stranger = std::make_shared<ZOLK_SoundEffect>("not the manager's", first);
    stranger->play();
    EXPECT_FALSE(stranger->isPlaying());
    EXPECT_TRUE(logged("ZOLK_SoundManager::checkHash|The hash not match, use getSoundEffect or getSoundMusic to work with "
                       "the SoundManager.|Framework Error"));
    EXPECT_FALSE(pop->getRemovedCallBack("not the manager's"));

    // Destroyed: out of its list for good.
    auto music = m->getSoundMusic("pop");
    music->play();
    music->destroy();
    EXPECT_TRUE(m->musicPlayList().empty());
    music->play();
    EXPECT_FALSE(music->isPlaying());
    m->clearBuffer();
    m->getSoundEffect("pop");
    EXPECT_TRUE(logged("ZOLK_SoundManager::getSound|Key doesn't exists|Warning"));

    ZOLK_SoundManager stray(nullptr);
    EXPECT_EQ(logs().back(), "ZOLK_SoundManager::ZOLK_SoundManager|ZOLK_SoundManager is a singleton class, use "
                             "getInstance() instead.|Framework Error");
}
