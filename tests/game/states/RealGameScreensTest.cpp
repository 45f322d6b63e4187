// The screens and windows of the real game that only the real game shows as the player sees them: every
// mode's playing screen with its instructions window over the board, the store warning and the loader's
// progress window in the game's art. Left at 540 x 960 and 720 x 1280 in build/<preset>/screens/ as
// game_<screen>_<w>x<h>.png for people to look at.
#include "game/RealGame.hpp"

#include "framework/core/ZOLK_Create.hpp"
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/display/Library.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

namespace {

using Size = std::pair<int, int>;

class RealGameScreens : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir("realscreens") + "/data", GetParam().first,
                                                    GetParam().second);
        ASSERT_TRUE(game->boot());
    }
    void TearDown() override { game.reset(); }

    void shot(const std::string& name) {
        game->frames(1);
        const auto [w, h] = GetParam();
        const std::string path =
            testsupport::screensDir() + "/game_" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(game->driver().shot(path)) << path;
    }
    // From the menu through the gate to the first level of the mode, its instructions window up.
    bool playFirstLevel(int mode) {
        auto run = SettingsGamePlay::getInstance();
        run->currentModeGame(mode);
        run->currentLevel(0);
        run->currentScore(0);
        StateShowInterstitial::FIRST_TIME(true);
        game->main()->gameLoop()->changeState(StateShowInterstitial::stateClass());
        return game->until("StatePlayingGame");
    }

    std::unique_ptr<gametest::RealGame> game;
};

} // namespace

TEST_P(RealGameScreens, EveryModeWithItsInstructionsThenUnderWay) {
    const std::pair<int, const char*> modes[] = {
        {TypeGameModes::CLASSIC, "classic"}, {TypeGameModes::PUZZLE, "puzzle"},     {TypeGameModes::ACTION, "action"},
        {TypeGameModes::ACTION_PLUS, "actionPlus"}, {TypeGameModes::QUEST, "quest"}, {TypeGameModes::CHAOS, "chaos"},
        {TypeGameModes::LINE_UP, "lineUp"},  {TypeGameModes::ARCADE, "arcade"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(playFirstLevel(mode));
        shot(std::string("instructions_") + name);
        ASSERT_TRUE(game->press("btnText00"));
        game->frames(24);
        shot(std::string("playing_") + name);
        ASSERT_TRUE(game->press("buttonPause"));
        ASSERT_TRUE(game->press("btnText01"));
        ASSERT_TRUE(game->until("StatePrincipalMenu", 4));
    }
}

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

INSTANTIATE_TEST_SUITE_P(Sizes, RealGameScreens, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
