// The playing screen on real levels: the instructions first, pause and resume, the sound switch, and
// the level's end leading to the result screens, through real taps on the headless runtime.
#include "game/gamePlay/mode/PlayTestSupport.hpp"
#include "game/states/ScreenTestSupport.hpp"

#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StatePlayingGame.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/store/LocalStore.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Adds the surrounding screens to the play-mode fixture: a level is reached through the game loop,
// and `mode` then refers to the board that the playing screen created.
class PlayingScreen : public playtest::PlayTest {
protected:
    explicit PlayingScreen(int w = 540, int h = 960) : PlayTest(w, h) {}
    void SetUp() override {
        PlayTest::SetUp();
        // A temporary data directory keeps unlocks and high scores saved by these tests apart from
        // other data.
        platform::LocalStore::setDataDirectory(testsupport::tempDir("playing") + "/data");
        // Installed before any level starts, so that the first startLevel report is caught.
        mofiler = screentest::RecordingMofiler::install();
        // Lets the first level start pass the gate without an ad, which startLevel relies on when
        // it expects the playing screen after two frames.
        StateShowInterstitial::FIRST_TIME(true);
        ZOLK_Messenger::getInstance()->registerKey("pauseApp", true);
    }
    void TearDown() override {
        // The order matters: the fixture gives up its hold on the board, the menu replaces the
        // screen, and a frame applies that change while the loop still exists. The base fixture is
        // taken down after that.
        mode.reset();
        loop->changeState(ScreenParts::principalMenu());
        frame();
        PlayTest::TearDown();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    // A level start as the game makes it: the gate, then the playing screen.
    void startLevel(int modeId, int level, int score = 0) {
        auto run = SettingsGamePlay::getInstance();
        run->currentModeGame(modeId);
        run->currentLevel(level);
        run->currentScore(score);
        loop->changeState(StateShowInterstitial::stateClass());
        // One frame enters the gate and the second moves from it to the playing screen.
        frame(2);
        ASSERT_EQ(loop->currentState().name(), "StatePlayingGame");
        // A new start creates a new board, so the fixture's pointer has to be fetched again.
        mode = playing();
        ASSERT_TRUE(mode);
    }
    // The play mode the playing screen put on the board layer.
    AbstractGamePlayModePtr playing() const {
        // Searches the stage at the time of the call, so the result is empty once the playing
        // screen has gone.
        return playtest::modeOnStage();
    }
    // The tests read the pause state straight after this call, with no frame in between, so the
    // message has to be handled at once.
    static void pauseApp() { ZOLK_Messenger::getInstance()->sendMessage("pauseApp", {}); }
    // Visible texts that hold `text`.
    int shown(const std::string& text) const {
        int n = 0;
        // Counts text fields, not occurrences: a field holding the text twice still adds 1.
        for (const auto& t : driver->visibleTexts()) n += t.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    bool visible(const std::string& name) const { return bool(driver->findVisible(name)); }
    bool tap(const std::string& name) { return driver->tapName(name); }
    std::string current() const { return loop->currentState().name(); }

    std::shared_ptr<screentest::RecordingMofiler> mofiler;
};

} // namespace

TEST_F(PlayingScreen, TheLevelWaitsBehindItsInstructionsUntilPlay) {
    startLevel(TypeGameModes::PUZZLE, 0);
    EXPECT_TRUE(mode->pause());
    EXPECT_EQ(shown("Play"), 1);
    EXPECT_TRUE(visible(StatePlayingGame::BUTTON_PAUSE));
    EXPECT_TRUE(visible(StatePlayingGame::BUTTON_SOUND));
    EXPECT_EQ(mofiler->values, (std::vector<std::string>{"startLevel=Puzzle_0"}));

    // The name btnText00 belongs to the first button of whichever window is up: Play here, Resume
    // in the pause window and Next after a win.
    ASSERT_TRUE(tap("btnText00"));
    EXPECT_FALSE(mode->pause());
    EXPECT_EQ(shown("Play"), 0) << "the instructions are gone";
}

TEST_F(PlayingScreen, PauseAndResume) {
    startLevel(TypeGameModes::PUZZLE, 0);
    // The instructions already hold the level paused. A pause window on top would be a second
    // cover, with a Resume button that could start play behind the instructions.
    pauseApp();
    EXPECT_EQ(shown("Resume"), 0) << "behind the instructions the level is paused already";
    EXPECT_TRUE(mode->pause());

    ASSERT_TRUE(tap("btnText00"));
    pauseApp();
    EXPECT_TRUE(mode->pause());
    EXPECT_EQ(shown("Resume"), 1);
    // The pause button still takes taps while the pause window is open, so both it and the message
    // have to leave the existing window alone.
    ASSERT_TRUE(tap(StatePlayingGame::BUTTON_PAUSE));
    pauseApp();
    EXPECT_EQ(shown("Resume"), 1) << "one pause window however often";
    frame(3);
    EXPECT_TRUE(mode->pause()) << "only Resume resumes";

    ASSERT_TRUE(tap("btnText00"));
    EXPECT_FALSE(mode->pause());
    EXPECT_EQ(shown("Resume"), 0);

    ASSERT_TRUE(tap(StatePlayingGame::BUTTON_PAUSE));
    EXPECT_TRUE(mode->pause());
    // The second button of the pause window is Menu; the frame after it carries out the change.
    ASSERT_TRUE(tap("btnText01"));
    frame();
    EXPECT_EQ(current(), "StatePrincipalMenu");
    EXPECT_EQ(mofiler->values, (std::vector<std::string>{"startLevel=Puzzle_0"})) << "Menu reports no leaving";
    EXPECT_FALSE(playing()) << "the board went with the screen";
    // Sent once the menu is up: a listener left behind by the old screen would open a pause window
    // over it.
    pauseApp();
    EXPECT_EQ(shown("Resume"), 0) << "the screen no longer listens";
}

TEST_F(PlayingScreen, TheSoundSwitchStartsCheckedWhenMutedAndUnmutes) {
    // Muted before the level starts, because the switch takes its first look from the sound
    // manager when the screen is built.
    ZOLK_SoundManager::getInstance()->mute();
    startLevel(TypeGameModes::CHAOS, 2);
    auto clip = std::dynamic_pointer_cast<platform::Clip>(driver->findVisible(StatePlayingGame::BUTTON_SOUND));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    ASSERT_TRUE(tap(StatePlayingGame::BUTTON_SOUND));
    EXPECT_FALSE(ZOLK_SoundManager::getInstance()->isMute());
    ASSERT_TRUE(tap(StatePlayingGame::BUTTON_SOUND));
    EXPECT_TRUE(ZOLK_SoundManager::getInstance()->isMute());
    // The report names the state after the tap, so unmuting gives enable and muting gives disable.
    EXPECT_EQ(mofiler->values, (std::vector<std::string>{"startLevel=Chaos_2", "sound=enable", "sound=disable"}));
}

TEST_F(PlayingScreen, AWonLevelSavesTheUnlockAndNextStartsTheFollowingLevel) {
    // Wraps the real puzzle levels and lowers the goal to two balls, so that a single tap on one
    // pair wins the level.
    playtest::setManager(TypeGameModes::PUZZLE,
                         std::make_shared<playtest::TweakedLevels>(playtest::realManager(TypeGameModes::PUZZLE),
                                                                   [](DataLevel& d) { d.cantBallsToDestroy = 2; }));
    startLevel(TypeGameModes::PUZZLE, 0, 100);
    ASSERT_TRUE(tap("btnText00"));
    // The row is set against the right edge of a board 15 columns wide, so BBRY fills columns 11
    // to 14. Column 12, tapped next, is the second B of the only pair.
    paintRight({"BBRY"});
    tapCell(fromBottom(0), 12);
    frame();
    // The win does not replace the screen within the first frame; the second frame brings in the
    // result screen.
    EXPECT_EQ(current(), "StatePlayingGame");
    frame();
    ASSERT_EQ(current(), "StateLevelComplete");
    // Lets go of the finished board, which would otherwise be kept alive by the fixture after its
    // screen has gone.
    mode.reset();
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(TypeGameModes::PUZZLE), 1);
    // The 100 points brought into the level plus 20 for the pair.
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentScore(), 120);
    EXPECT_EQ(shown("Level Complete"), 1);

    ASSERT_TRUE(tap("btnText00"));
    frame(2);
    ASSERT_EQ(current(), "StatePlayingGame");
    // The level-complete screen had already raised the level from 0 to 1, and the new start uses
    // that value.
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 1);
    EXPECT_EQ(mofiler->values, (std::vector<std::string>{"startLevel=Puzzle_0", "levelComplete=Puzzle_0",
                                                         "startLevel=Puzzle_1"}));
}

TEST_F(PlayingScreen, ALostLevelWithAQualifyingScoreGoesOnToNameEntryAndTheHighScores) {
    // No table is stored for this mode, so the 2500 points qualify and the game-over screen passes
    // straight on to name entry.
    startLevel(TypeGameModes::PUZZLE, 3, 2500);
    ASSERT_TRUE(tap("btnText00"));
    // Three cells of different colours contain no pair, so no move is possible.
    paintRight({"BRY"});
    // The number of frames until the loss is noticed is left open, but limited to ten so that a
    // level that never ends fails the test and does not hang it.
    for (int i = 0; i < 10 && current() == "StatePlayingGame"; ++i) frame();
    ASSERT_EQ(current(), "StateGameOver") << "no group left: the level is lost";
    // The game-over screen is current for just this one frame before name entry takes over.
    frame();
    ASSERT_EQ(current(), "StateEnterScore");
    mode.reset();
    driver->type("<b>Ann</b> & Co");
    driver->key(13);
    frame();
    ASSERT_EQ(current(), "StateHighScore");
    EXPECT_EQ(StateHighScore::modeSelected(), TypeGameModes::PUZZLE);
    auto name = std::dynamic_pointer_cast<platform::TextField>(driver->findVisible("tf00"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "<b>Ann</b> & Co");
    // The table held no real scores before, so the new row comes first. The name must be stored
    // unescaped, exactly as it was typed.
    EXPECT_EQ(ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(TypeGameModes::PUZZLE)[0],
              ZOLK_HighScoreData("<b>Ann</b> & Co", 2500));
}

namespace {

// Records the preloads asked of it.
class PreloadNetwork : public ZOLK_AbstractAdNetwork {
public:
    // The list belongs to the test and is only pointed to here, so it has to outlive any preload
    // call made on the network.
    PreloadNetwork(const ZOLK_CreateKey& key, int id, bool supported, std::vector<int>* preloads)
        : ZOLK_AbstractAdNetwork(key, id, "", ""), supported_(supported), preloads_(preloads) {}
    // Support is decided in init(), so a network built with false is registered like the others
    // but must be passed over when preloading.
    void init() override { _isSupported = supported_; }
    void preloadInterstitialAd() override { preloads_->push_back(_idNetwork); }

private:
    bool supported_;
    std::vector<int>* preloads_;
};

} // namespace

TEST_F(PlayingScreen, BannersAreAllowedWhileItIsUpAndSupportedNetworksPreloadAnInterstitial) {
    using T = ZOLK_AdNetworkTypes;
    std::vector<int> preloads;
    auto ads = ZOLK_AdNetworksManager::getInstance();
    // The middle network is the unsupported one. Registration runs VELNORA, SUPERSONIC, AD_MOB,
    // while the preloads are expected as AD_MOB, then VELNORA, so the order comes from the manager
    // and not from the order of adding.
    for (auto [id, supported] : {std::pair{T::VELNORA, true}, std::pair{T::SUPERSONIC, false}, std::pair{T::AD_MOB, true}})
        ads->addAdNetwork(ZOLK_Create<PreloadNetwork>(id, supported, &preloads));

    // Set before the level starts, because preloading is decided as the playing screen comes up.
    ZOLK_CurrentDevice::getInstance()->allowInterstitials(false);
    startLevel(TypeGameModes::PUZZLE, 0);
    EXPECT_TRUE(ads->canShowBanner());
    EXPECT_TRUE(preloads.empty()) << "no preload where interstitials are not allowed";

    ZOLK_CurrentDevice::getInstance()->allowInterstitials(true);
    StateShowInterstitial::FIRST_TIME(true); // the gate lets this start through without an ad
    startLevel(TypeGameModes::PUZZLE, 1);
    EXPECT_EQ(preloads, (std::vector<int>{T::AD_MOB, T::VELNORA}));
    loop->changeState(ScreenParts::principalMenu());
    mode.reset();
    // Banners stay allowed until this frame really removes the playing screen; the request above
    // is not enough.
    frame();
    EXPECT_FALSE(ads->canShowBanner());
}

class PlayingScreenShots : public PlayingScreen, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Splits the size parameter into the width and height that the playing fixture expects.
    PlayingScreenShots() : PlayingScreen(GetParam().first, GetParam().second) {}
    void save(const std::string& name) {
        // Runs a frame first, so that a window opened or closed just before is in the picture.
        frame();
        const auto [w, h] = GetParam();
        auto picture = platform::BitmapData::create(w, h, false, 0xFF000000);
        picture->draw(*screen->main(), {}, true);
        const std::string path =
            testsupport::screensDir() + "/" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        // A failed write, for example into a missing directory, fails the test and prints the
        // path.
        EXPECT_EQ(cairo_surface_write_to_png(picture->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    }
};

TEST_P(PlayingScreenShots, InstructionsPlayingAndPaused) {
    startLevel(TypeGameModes::QUEST, 4, 12400);
    save("screen_state_playing_instructions");
    ASSERT_TRUE(tap("btnText00"));
    // Lets the level run for a while after Play, so the picture shows it in progress and not at
    // its first moment.
    frame(24);
    save("screen_state_playing");
    ASSERT_TRUE(tap(StatePlayingGame::BUTTON_PAUSE));
    save("screen_state_playing_paused");
}

// Until Play the board is covered, not dimmed: with every cell of one colour, the screen looks the
// same pixel for pixel as with no board at all, for each of the six colours.
TEST_P(PlayingScreenShots, TheInstructionsHideEveryCubeColourUntilPlay) {
    // Raises the level to six colours, so that all six letters painted below are valid in it.
    playtest::setManager(TypeGameModes::PUZZLE,
                         std::make_shared<playtest::TweakedLevels>(playtest::realManager(TypeGameModes::PUZZLE),
                                                                   [](DataLevel& d) { d.cantColors = 6; }));
    startLevel(TypeGameModes::PUZZLE, 0);
    const auto [w, h] = GetParam();
    // The copies w = w and h = h are needed because a lambda cannot capture structured bindings by
    // name before C++20.
    auto render = [&, w = w, h = h] {
        frame();
        auto picture = platform::BitmapData::create(w, h, false, 0xFF000000);
        picture->draw(*screen->main(), {}, true);
        return picture;
    };
    // Hiding the board while the instructions stay up gives the reference picture for the
    // comparisons below.
    mode->setVisible(false);
    const auto without = render();
    mode->setVisible(true);
    const int board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    for (char colour : std::string("BRYGPW")) {
        SCOPED_TRACE(std::string(1, colour));
        paint(std::vector<std::string>(15, std::string(15, colour)));
        // The position in BRYGPW is the colour's number, so B is 0 and W is 5. Counting all 225
        // cells proves that the paint took effect; on an unpainted board, equal pictures would say
        // nothing about this colour.
        ASSERT_EQ(countColour(int(std::string("BRYGPW").find(colour))), 15 * 15);
        const auto with = render();
        // Counts differing pixels over the full width, from the top down to row board - 1, so a
        // failure also tells how much shows through.
        int showing = 0;
        for (int y = 0; y < board; ++y)
            for (int x = 0; x < w; ++x) showing += with->getPixel32(x, y) != without->getPixel32(x, y) ? 1 : 0;
        EXPECT_EQ(showing, 0) << "pixels of the board show through the instructions";
    }
    ASSERT_TRUE(tap("btnText00"));
    const auto playing = render();
    // The counter-check: once the instructions are gone, the middle pixel must differ from the
    // reference. Without it, a board that was never drawn would pass the comparisons above.
    EXPECT_NE(playing->getPixel32(w / 2, board / 2), without->getPixel32(w / 2, board / 2)) << "Play shows the board";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayingScreenShots, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // Produces names such as 720x1280, within the letters, digits and
                             // underscores that GoogleTest accepts.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
