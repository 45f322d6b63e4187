// The screens and windows of the real game that only the real game shows as the player sees them: every
// mode's playing screen with its instructions window over the board, the store warning and the loader's
// progress window in the game's art, and the house ads' interstitial and banner with pictures from the
// maker's site. Left at 540 x 960 and 720 x 1280 in build/<preset>/screens/ as
// game_<screen>_<w>x<h>.png for people to look at.
#include "game/RealGame.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Library.hpp"
#include "platform/system/Settings.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace adapters;
using namespace game;

namespace {

using Size = std::pair<int, int>;

// The real game on a screen of the size that size() gives.
template <class Param>
class RealGameOn : public ::testing::TestWithParam<Param> {
protected:
    virtual Size size() const = 0;
    void SetUp() override { boot(); }
    void boot() {
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir("realscreens") + "/data", size().first,
                                                    size().second);
        ASSERT_TRUE(game->boot());
    }
    void TearDown() override { game.reset(); }

    void shot(const std::string& name) {
        game->frames(1);
        const auto [w, h] = size();
        const std::string path =
            testsupport::screensDir() + "/game_" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(game->driver().shot(path)) << path;
    }
    // What the menu's Play and the mode choice set, then through the gate to the first level of the
    // mode, its instructions window up.
    bool playFirstLevel(int mode) {
        game->enterGate(mode);
        return game->until("StatePlayingGame");
    }

    std::unique_ptr<gametest::RealGame> game;
};

class RealGameScreens : public RealGameOn<Size> {
protected:
    Size size() const override { return GetParam(); }
};

struct ModeOnScreen {
    int mode;
    const char* name;
    Size size;
};

class ModeScreens : public RealGameOn<ModeOnScreen> {
protected:
    Size size() const override { return GetParam().size; }
};

} // namespace

TEST_P(ModeScreens, InstructionsThenUnderWay) {
    ASSERT_TRUE(playFirstLevel(GetParam().mode));
    shot(std::string("instructions_") + GetParam().name);
    ASSERT_TRUE(game->press("btnText00"));
    game->frames(2);
    // The board cursor in view: a press on the board, then the arrow keys, as a keyboard player does.
    const int board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    game->driver().tap(ScreenReferences::getWidth() / 2.0, board / 2.0);
    game->frames(1);
    for (int arrow : {platform::Keyboard::RIGHT, platform::Keyboard::RIGHT, platform::Keyboard::UP})
        game->driver().key(arrow);
    game->frames(1);
    shot(std::string("playing_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ModeScreens,
    ::testing::ValuesIn([] {
        std::vector<ModeOnScreen> all;
        for (Size size : {Size{540, 960}, Size{720, 1280}})
            for (auto [mode, name] : {std::pair{TypeGameModes::CLASSIC, "classic"}, {TypeGameModes::PUZZLE, "puzzle"},
                                      {TypeGameModes::ACTION, "action"}, {TypeGameModes::ACTION_PLUS, "actionPlus"},
                                      {TypeGameModes::QUEST, "quest"}, {TypeGameModes::CHAOS, "chaos"},
                                      {TypeGameModes::LINE_UP, "lineUp"}, {TypeGameModes::ARCADE, "arcade"}})
                all.push_back({mode, name, size});
        return all;
    }()),
    [](const auto& info) {
        return std::string(info.param.name) + "_" + std::to_string(info.param.size.first) + "x" +
               std::to_string(info.param.size.second);
    });

TEST_P(RealGameScreens, StoreWarningAndLoaderProgressOverTheMenu) {
    // A store that cannot be written: the next save puts the warning up.
    const std::string blocked = game->dataDir() + "/../blocked";
    std::ofstream(blocked) << "x";
    platform::LocalStore::setDataDirectory(blocked);
    ZOLK_SharedData::saveData("LevelUnlock", "levels", nlohmann::json::array({1}));
    EXPECT_TRUE(game->shown("Your progress could not be saved."));
    shot("store_warning");
    ASSERT_TRUE(game->press("btnClose"));
    EXPECT_FALSE(game->shown("Your progress could not be saved."));
    platform::LocalStore::setDataDirectory(game->dataDir());

    ASSERT_TRUE(platform::Library::has(ZOLK_DefaultLoaderProgress::ART)) << "the game's own progress art";
    auto progress = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    progress->show();
    progress->percent(64);
    shot("loader_progress");
    progress->destroy();
}

namespace {

// A stand-in for a picture of the maker's site: a diagonal gradient of a from the top left to b, with
// a light bar across the middle so that scaling and placement show.
std::string pictureOf(int w, int h, double a, double b) { return imagetest::adPicturePng(w, h, a, b, 0.4, 0.2); }

// The house ads of the built-in list, their pictures served from a loopback maker's site.
class HouseAdScreens : public RealGameScreens {
protected:
    void SetUp() override {
        const std::string poster = pictureOf(750, 750, 0.55, 0.3), banner = pictureOf(640, 100, 0.5, 0.35);
        server.http.Get(R"(/mobile/banners/(.*))", [poster, banner](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.path.find("640x100") != std::string::npos ? banner : poster, "image/png");
        });
        server.start();
        platform::Settings::init("", {{std::string(ManagerIAP::SETTING_MAKER_SITE), server.url("")}});
        boot();
    }
    void TearDown() override {
        RealGameScreens::TearDown();
        platform::Settings::init("", {});
    }
    nettest::LoopbackServer server;
};

} // namespace

TEST_P(HouseAdScreens, TheInterstitialAtTheGateAndTheBannerUnderThePlayingScreen) {
    auto house = std::dynamic_pointer_cast<AdNetworkVelnora>(
        ZOLK_AdNetworksManager::getInstance()->getAdNetwork(ZOLK_AdNetworkTypes::VELNORA));
    ASSERT_TRUE(house);
    ASSERT_TRUE(playFirstLevel(TypeGameModes::PUZZLE));
    ASSERT_TRUE(game->press("btnText00"));

    // The banner goes up at the bottom, over the playing screen's footer, once its picture is in.
    house->showAd();
    ASSERT_TRUE(game->framesUntil([&] { return house->bannerView() != nullptr; }));
    shot("house_banner");
    house->removeAd();

    // The interstitial covers the whole screen.
    std::vector<std::string> results;
    house->showInterstitialAd([&results](const std::string& r) { results.push_back(r); });
    game->framesUntil([&] { return !results.empty(); });
    ASSERT_EQ(results, std::vector<std::string>{"interstitialSuccess"});
    shot("house_interstitial");
    house->hideInterstitialAd();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HouseAdScreens, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, RealGameScreens, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
