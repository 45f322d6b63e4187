// The real game on the services a desktop has (the default): shares go to the browser through the
// opener seam (here a recording one), their results show in dialogs drawn in the game's window, and
// the rating prompt comes by its rule. The dialogs are left at 540 x 960 and 720 x 1280 in
// build/<preset>/screens/ as game_desktop_<dialog>_<w>x<h>.png for people to look at.
#include "game/RealGame.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "adapters/plaudix/PlaudixClass.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/packages/RatingPackage.hpp"
#include "platform/packages/desktop/DesktopUi.hpp"
#include "support/RecordingOpener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace adapters;
using namespace game;

namespace {

using Size = std::pair<int, int>;
using Lines = std::vector<std::string>;

// What the share buttons hand the browser: the public share page of the store link, and the tweet
// page with the tweet's text (its link inside).
const std::string FACEBOOK_SHARE = "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore"
                                   "%2Fapps%2Fdetails%3Fid%3Dcom.example.tessarix";
const std::string TWEET = "https://twitter.com/intent/tweet?text=Play%20%23Tessarix%20-%20Addicting%20Match%203%20Game"
                          "%20for%20FREE%21%21%20https%3A%2F%2Fexample.com%2Ftessarix%20%23IndieGame";

class DesktopServices : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        ASSERT_EQ(platform::Packages::mode(), platform::PackageMode::Desktop) << "the default";
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir("desktop") + "/data", GetParam().first,
                                                    GetParam().second, 11, /*simulatedPackages=*/false);
        ASSERT_TRUE(game->boot());
    }
    void TearDown() override { game.reset(); }

    void shot(const std::string& name) {
        game->frames(1);
        const std::string path = testsupport::screensDir() + "/game_desktop_" + name + "_" +
                                 std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second) + ".png";
        EXPECT_TRUE(game->driver().shot(path)) << path;
    }
    bool dialogUp() const { return !platform::desktop::Overlay::openLayers().empty(); }
    // The mode choice with Arcade's pop-up up.
    void toArcadePopUp() {
        ASSERT_TRUE(game->press("buttonPlay", 2));
        ASSERT_TRUE(game->press("buttonArcade", 2));
        ASSERT_EQ(game->state(), "StateChooseModePlay");
        ASSERT_TRUE(game->driver().findVisible("btnFacebook"));
    }

    testsupport::RecordingOpener opener;
    std::unique_ptr<gametest::RealGame> game;
};

} // namespace

TEST_P(DesktopServices, TheArcadePopUpsShareUnlocksArcadeAndTheModeIsPlayed) {
    toArcadePopUp();
    ASSERT_TRUE(game->press("btnFacebook", 1));
    EXPECT_EQ(opener.opened, Lines{FACEBOOK_SHARE}) << "logged in from the start: the first tap shares";
    game->frames(2);
    EXPECT_TRUE(game->shown("Thanks for sharing the game with your friends!"));
    EXPECT_TRUE(game->shown("Enjoy the new levels!"));
    EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
    shot("thanks_arcade");
    // The dialog takes every tap: Arcade's button under it does nothing until OK.
    ASSERT_TRUE(game->press("buttonArcade", 2));
    EXPECT_EQ(game->state(), "StateChooseModePlay");
    ASSERT_TRUE(game->press("dialogButton0", 2));
    EXPECT_FALSE(dialogUp());
    EXPECT_FALSE(game->driver().findVisible("btnFacebook")) << "the pop-up went with the share";

    // Arcade's first level, played.
    ASSERT_TRUE(game->press("buttonArcade", 2));
    ASSERT_EQ(game->state(), "StateChooseLevel");
    ASSERT_TRUE(game->press("0", 1));
    ASSERT_TRUE(game->until("StatePlayingGame", 10)) << game->state();
    ASSERT_TRUE(game->press("btnText00", 2));
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::ARCADE);
    auto mode = playtest::modeOnStage();
    ASSERT_TRUE(mode);
    for (int taps = 0, i = 0; taps < 3 && i < 200; ++i) {
        if (!mode->checkIfThereIsAnyBallMoving())
            if (auto pick = endtoend::best(endtoend::groups(endtoend::read(*mode)),
                                           [](const endtoend::Group& g) { return g.size; })) {
                auto p = endtoend::cellPoint(*mode, pick->row, pick->column);
                game->driver().tap(p.x, p.y);
                ++taps;
            }
        game->frames(1);
    }
    EXPECT_GT(mode->score(), 0);

    // Kept for the next launch.
    ASSERT_TRUE(game->restart());
    EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
}

TEST_P(DesktopServices, ABrowserThatCannotStartGivesSorryAndArcadeStaysLocked) {
    opener.starts = false;
    toArcadePopUp();
    ASSERT_TRUE(game->press("btnTwitter", 3));
    EXPECT_EQ(opener.opened, Lines{TWEET});
    EXPECT_TRUE(game->shown("Sorry!"));
    EXPECT_TRUE(game->shown("We cannot complete the request. Please try again later."));
    shot("sorry");
    game->driver().key(platform::Keyboard::ENTER);
    game->frames(2);
    EXPECT_FALSE(dialogUp());
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade());
    EXPECT_TRUE(game->driver().findVisible("btnFacebook")) << "the pop-up stays for another try";
}

TEST_P(DesktopServices, AShareFromTheMenuShowsTheThanksDialog) {
    ASSERT_TRUE(game->press("buttonFacebook", 3));
    EXPECT_TRUE(game->shown("Thanks for sharing the game with your friends!"));
    shot("thanks_menu");
    game->driver().key(platform::Keyboard::ESCAPE);
    game->frames(1);
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(game->state(), "StatePrincipalMenu") << "Escape answered the dialog, nothing else";
    ASSERT_TRUE(game->press("buttonTwitter", 3));
    EXPECT_TRUE(game->shown("Thanks for sharing the game with your friends!"));
    EXPECT_EQ(opener.opened, (Lines{FACEBOOK_SHARE, TWEET}));
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade()) << "only the pop-up's share unlocks Arcade";
}

TEST_P(DesktopServices, TheRatingPromptComesByItsRuleAndNeverHoldsAcrossARestart) {
    // The rule the adapter sets: five launches. Each start counts one, and so does each return of the
    // window's focus.
    auto refocus = [&] {
        game->runtime().setActive(false);
        game->runtime().setActive(true);
        game->frames(2);
    };
    for (int launch = 2; launch <= 4; ++launch) {
        ASSERT_TRUE(game->restart());
        EXPECT_FALSE(dialogUp()) << "launch " << launch;
    }
    refocus();
    ASSERT_TRUE(dialogUp()) << "the fifth launch";
    EXPECT_TRUE(game->shown("Rate My App"));
    EXPECT_TRUE(game->shown("If you like this app, please rate it 5 stars!"));
    for (const char* label : {"Rate Now", "Not Now", "Don\u00b4t ask again"}) EXPECT_TRUE(game->shown(label)) << label;
    shot("rating_prompt");
    ASSERT_TRUE(game->press("dialogButton2", 2));
    EXPECT_FALSE(dialogUp());
    auto never = ZOLK_SharedData::readKeyData(PlaudixClass::SHARE_DATA_ID, PlaudixClass::WILL_NEVER_RATE);
    ASSERT_TRUE(never);
    EXPECT_EQ(*never, 1);
    EXPECT_TRUE(opener.opened.empty()) << "never opens nothing";

    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_TRUE(game->restart());
        for (int i = 0; i < 5; ++i) refocus();
        EXPECT_FALSE(dialogUp()) << "never holds";
    }
    // "Rate Game" opens the store page at once, prompt or no prompt.
    ASSERT_TRUE(game->press("buttonRateMe", 1));
    EXPECT_EQ(opener.opened, Lines{platform::RatingPackage::RATING_PAGE_DEFAULT});
    EXPECT_FALSE(dialogUp());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopServices, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
