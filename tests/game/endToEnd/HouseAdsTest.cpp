// The house ads of the real game, their pictures served by a loopback maker's site that can hold a
// picture back: a picture that comes after its show has ended never goes up (after the gate's Play,
// after a change of screen), and a banner of any shape stays in the strip under the playing screen's
// board and buttons. The tall banner is left in build/<preset>/screens/ as
// game_house_banner_tall_<w>x<h>.png.
#include "game/RealGame.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "adapters/velnora/AdNetworkVelnoraBanner.hpp"
#include "adapters/velnora/AdNetworkVelnoraInterstitial.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/states/StateBaseQVUI.hpp"
#include "game/states/StatePlayingGame.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/system/Settings.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

using namespace adapters;
using namespace game;

namespace {

using T = ZOLK_AdNetworkTypes;
using Size = std::pair<int, int>;

// A picture of the maker's site: a gradient with a light bar across, so that scaling shows.
std::string pictureOf(int w, int h) { return imagetest::adPicturePng(w, h); }

class HouseAdGame {
protected:
    // The game booted with the built-in lists, the maker's site at the loopback server; its banner
    // picture is `banner`.
    void start(Size size, std::string bannerPicture) {
        banner = std::move(bannerPicture);
        poster = pictureOf(750, 750);
        server.http.Get(R"(/mobile/banners/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            while (holding && !server.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content(req.path.find("640x100") != std::string::npos ? banner : poster, "image/png");
        });
        server.start();
        platform::Settings::init("", {{std::string(ManagerIAP::SETTING_MAKER_SITE), server.url("")}});
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir("houseads") + "/data", size.first, size.second);
        ASSERT_TRUE(game->boot());
        ads = ZOLK_AdNetworksManager::getInstance();
        house = std::dynamic_pointer_cast<AdNetworkVelnora>(ads->getAdNetwork(T::VELNORA));
        ASSERT_TRUE(house);
    }
    void stop() {
        holding = false;
        game.reset();
        platform::Settings::init("", {});
    }

    // Lets the held pictures go and waits until every fetch has ended.
    bool letGo() {
        holding = false;
        const bool ended = game->framesUntil([] { return ZOLK_Loader::getInstance()->activeLoaders() == 0; });
        game->frames(5);
        return ended;
    }
    // Through the gate (that shows an ad unless it is the launch's first pass) to the first level of
    // the mode, its instructions up.
    void enterGate(int mode, bool firstPass) { game->enterGate(mode, firstPass); }
    bool playFirstLevel(int mode) {
        enterGate(mode, true);
        return game->until("StatePlayingGame");
    }
    // Out of a level just begun: its instructions' Play, then Pause and Menu.
    bool toMenu() {
        return game->press("btnText00", 2) && game->press(StatePlayingGame::BUTTON_PAUSE, 2) &&
               game->press("btnText01", 2) && game->until("StatePrincipalMenu");
    }
    bool houseBannerUp() const { return house->bannerView() || house->bannerContainer()->parent(); }
    bool housePanelUp() const { return house->interstitialView() || house->interstitialContainer()->parent(); }

    nettest::LoopbackServer server;
    std::atomic<bool> holding{false};
    std::string banner, poster;
    std::unique_ptr<gametest::RealGame> game;
    std::shared_ptr<ZOLK_AdNetworksManager> ads;
    std::shared_ptr<AdNetworkVelnora> house;
};

class LatePictures : public HouseAdGame, public ::testing::Test {
protected:
    void SetUp() override { start({540, 960}, pictureOf(640, 100)); }
    void TearDown() override { stop(); }
};

} // namespace

TEST_F(LatePictures, AnInterstitialThatComesAfterTheGatesPlayNeverCoversTheLevel) {
    ads->setListInterstitialsId(std::vector<int>{T::VELNORA});
    ads->frequentShowInterstitial(1);
    holding = true;
    enterGate(TypeGameModes::PUZZLE, false);
    ASSERT_TRUE(game->until("StateShowInterstitial"));
    ASSERT_TRUE(game->framesUntil([&] { return server.requests > 0; })) << "the house interstitial is asked for";
    // The gate offers its Play once its countdown has run, the picture still on its way.
    for (int i = 0; i < 24 * (StateShowInterstitial::TIME_COUNTDOWN + 2) && !game->driver().findVisible(StateBaseQVUI::BUTTON_BACK); ++i)
        game->frames(1);
    ASSERT_TRUE(game->press(StateBaseQVUI::BUTTON_BACK));
    ASSERT_TRUE(game->until("StatePlayingGame"));

    ASSERT_TRUE(letGo());
    EXPECT_FALSE(housePanelUp()) << "the late picture is dropped";
    EXPECT_FALSE(house->currentInterstitial()->displayObject());
    // The level is the player's: its instructions' Play starts it.
    EXPECT_TRUE(game->press("btnText00", 2));
    EXPECT_EQ(game->state(), "StatePlayingGame");
}

TEST_F(LatePictures, ABannerThatComesAfterItsLevelEndedNeverGoesUpOverTheNextScreens) {
    ASSERT_TRUE(ads->getAdNetwork(T::AD_MOB)->isSupported()) << "the next level's banner is AdMob's";
    ads->setListBannersId(std::vector<int>{T::VELNORA, T::AD_MOB});
    holding = true;
    ASSERT_TRUE(playFirstLevel(TypeGameModes::PUZZLE));
    ASSERT_TRUE(game->framesUntil([&] { return server.requests > 0; })) << "the house banner is asked for";
    ASSERT_TRUE(toMenu());
    ASSERT_TRUE(playFirstLevel(TypeGameModes::PUZZLE));

    // The house picture arrives during the next level, under AdMob's banner.
    ASSERT_TRUE(letGo());
    EXPECT_FALSE(houseBannerUp()) << "not over the next level";
    ASSERT_TRUE(toMenu());
    EXPECT_FALSE(houseBannerUp()) << "nor over the menu";
    EXPECT_TRUE(game->press("buttonPlay", 3));
    EXPECT_EQ(game->state(), "StateChooseModePlay");
    EXPECT_TRUE(game->runtime().openedLinks.empty());
    EXPECT_EQ(ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::SYSTEM)->numChildren(), 0);
}

namespace {

class TallBanner : public HouseAdGame, public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override { start(GetParam(), pictureOf(640, 1200)); }
    void TearDown() override { stop(); }
};

} // namespace

TEST_P(TallBanner, StaysInItsStripAndLeavesTheBoardAndThePauseButtonToThePlayer) {
    const auto [W, H] = GetParam();
    ads->setListBannersId(std::vector<int>{T::VELNORA});
    ASSERT_TRUE(playFirstLevel(TypeGameModes::PUZZLE));
    ASSERT_TRUE(game->press("btnText00", 2)) << "the instructions' Play";
    ASSERT_TRUE(game->framesUntil([&] { return house->bannerView() != nullptr; }));
    game->frames(2);
    EXPECT_TRUE(game->driver().shot(testsupport::screensDir() + "/game_house_banner_tall_" + std::to_string(W) + "x" +
                                    std::to_string(H) + ".png"));

    // The strip lies under the board and the two buttons, down to the bottom; the banner inside it.
    const auto& strip = ads->bannerStrip();
    ASSERT_TRUE(strip);
    auto box = house->bannerView()->getBounds();
    EXPECT_GE(box.y, strip->y - 0.5);
    EXPECT_LE(box.y + box.height, H + 0.5);
    EXPECT_NEAR(box.height, strip->height, 1) << "fitted to the strip's height";
    for (const char* control : {StatePlayingGame::BUTTON_PAUSE.c_str(), StatePlayingGame::BUTTON_SOUND.c_str()}) {
        auto clip = game->driver().findVisible(control);
        ASSERT_TRUE(clip) << control;
        auto b = clip->getBounds();
        EXPECT_LE(b.y + b.height, strip->y + 0.5) << control;
    }

    // A tap on the board reaches the board, and the pause button pauses; no tap opens the ad.
    auto mode = playtest::modeOnStage();
    ASSERT_TRUE(mode);
    const auto board = endtoend::read(*mode);
    auto pick = endtoend::best(endtoend::groups(board), [](const endtoend::Group& g) { return g.size; });
    ASSERT_TRUE(pick);
    const auto p = endtoend::cellPoint(*mode, pick->row, pick->column);
    game->driver().tap(p.x, p.y);
    game->frames(2);
    EXPECT_NE(endtoend::read(*mode), board) << "the group went";
    ASSERT_TRUE(game->press(StatePlayingGame::BUTTON_PAUSE, 2));
    EXPECT_TRUE(game->shown("Pause"));
    EXPECT_TRUE(game->runtime().openedLinks.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TallBanner, ::testing::Values(Size{540, 960}, Size{720, 1280}), [](const auto& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
});
