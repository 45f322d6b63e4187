/*
 * Opens the main menu on the headless driver and checks which buttons a platform and device pair
 * creates, where they stand and what a tap on them does. One parameterized suite covers presence
 * across the builds; the other fixtures each pick one build and go on to visibility, sign-in,
 * navigation and layout. The Android fixture starts a simulated game services session before a
 * menu opens, and its tests read the service journal and the captured links. Service results
 * arrive in later frames, so the driver is stepped before stored flags are read.
 */
#include "game/states/StatePrincipalMenu.hpp"

#include "adapters/googlePlayGames/GooglePlayGamesManager.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/packages/GameServicesPackage.hpp"

#include "game/states/MenuScreensTestSupport.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace adapters;
using namespace game;

using Lines = std::vector<std::string>;
using S = StatePrincipalMenu;

namespace {

// The order here is the expected order from top to bottom: the test collects the existing buttons
// in this sequence and then checks each height by its index.
const Lines COLUMN_IDS = {S::BUTTON_PLAY,       S::BUTTON_ABOUT,     S::BUTTON_INSTRUCTIONS,
                          S::BUTTON_HIGH_SCORES, S::BUTTON_MOREGAMES, S::BUTTON_RATE_ME};

// The three flags speak of buttons that exist, not of buttons that show: the iOS row has
// gameServices true although those buttons stay hidden until sign-in.
struct Build {
    int platformId, deviceId;
    Lines column;
    bool gameServices, share, badges;
};

class MenuOfEachBuild : public gametest::MenuScreensTest, public ::testing::WithParamInterface<Build> {
protected:
    MenuOfEachBuild() : MenuScreensTest(540, 960, GetParam().platformId, GetParam().deviceId) {}
};

} // namespace

TEST_P(MenuOfEachBuild, ShowsTheControlsOfItsPlatformAndDevice) {
    const Build& b = GetParam();
    auto menu = open<StatePrincipalMenu>();
    Lines column;
    for (const auto& id : COLUMN_IDS)
        if (menu->button(id)) column.push_back(id);
    EXPECT_EQ(column, b.column);
    for (const auto& id : {S::BUTTON_LEADERBOARD, S::BUTTON_ACHIEVEMENT, S::BUTTON_GOOGLE_PLAY_GAMES})
        EXPECT_EQ(menu->button(id) != nullptr, b.gameServices) << id;
    for (const auto& id : {S::BUTTON_FACEBOOK, S::BUTTON_TWITTER})
        EXPECT_EQ(menu->button(id) != nullptr, b.share) << id;
    for (const auto& id : {S::BUTTON_ICON_APPSTORE, S::BUTTON_ICON_GOOGLE_PLAY, S::BUTTON_ICON_WINDOWS_PHONE})
        EXPECT_EQ(menu->button(id) != nullptr, b.badges) << id;

    // The column stands on the first n of n + 1 steps below the record's top.
    const auto& d = menu->dataResources();
    // With k = 0 the first button stands one deltaYOneColumn below yOneColumn, and in a column of
    // five the last stands five below. The index runs over the collected column, so a button
    // missing from a build leaves no gap.
    for (std::size_t k = 0; k < column.size(); ++k) {
        EXPECT_EQ(menu->button(column[k])->x(), d.xOneColumn);
        EXPECT_EQ(menu->button(column[k])->y(), d.yOneColumn + static_cast<int>(k + 1) * d.deltaYOneColumn);
    }
}

// The device decides as well as the platform. On ANDROID, AMAZON loses more games and the game
// services, and NOKIA_X loses the rating button too; on WEB, TARVOLA and QUILLFEN differ in game
// services alone.
INSTANTIATE_TEST_SUITE_P(
    Builds, MenuOfEachBuild,
    ::testing::Values(
        Build{ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::ANDROID,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_HIGH_SCORES, S::BUTTON_MOREGAMES, S::BUTTON_RATE_ME}, true,
              true, false},
        Build{ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::PERSONAL,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_INSTRUCTIONS, S::BUTTON_HIGH_SCORES, S::BUTTON_MOREGAMES,
               S::BUTTON_RATE_ME},
              true, true, false},
        Build{ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::AMAZON,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_HIGH_SCORES, S::BUTTON_RATE_ME}, false, true, false},
        Build{ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::NOKIA_X,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_HIGH_SCORES}, false, true, false},
        Build{ZOLK_TypePlatform::IOS, ZOLK_TypeDevices::IPHONE_5,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_HIGH_SCORES, S::BUTTON_MOREGAMES, S::BUTTON_RATE_ME}, true,
              false, false},
        Build{ZOLK_TypePlatform::WEB, ZOLK_TypeDevices::TARVOLA, {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_INSTRUCTIONS},
              true, true, true},
        Build{ZOLK_TypePlatform::WEB, ZOLK_TypeDevices::QUILLFEN, {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_INSTRUCTIONS},
              false, true, true},
        Build{ZOLK_TypePlatform::WEB, ZOLK_TypeDevices::DESKTOP,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_INSTRUCTIONS, S::BUTTON_HIGH_SCORES}, false, true, true},
        Build{ZOLK_TypePlatform::BLACKBERRY, ZOLK_TypeDevices::BB_10,
              {S::BUTTON_PLAY, S::BUTTON_ABOUT, S::BUTTON_HIGH_SCORES}, false, false, false}));

namespace {

// The Android build with game services simulated.
class Menu : public gametest::MenuScreensTest {
protected:
    // The journal is cleared after the session starts, so signIns() counts what a menu asked for
    // and not what the setup did.
    explicit Menu(int w = 540, int h = 960) : MenuScreensTest(w, h) {
        ZOLK_GameCenter::getInstance()->startSession(std::make_shared<GooglePlayGamesManager>(), "", nullptr);
        services.clearJournal();
        ZOLK_WebTools::setLinkOpener([this](const std::string& url) { links.push_back(url); });
    }
    // The opener holds this fixture's address, so it has to be taken out before links is
    // destroyed.
    ~Menu() override { ZOLK_WebTools::setLinkOpener(nullptr); }
    std::shared_ptr<StatePrincipalMenu> openMenu() { return open<StatePrincipalMenu>(); }
    // False for a missing button as well as for a hidden one.
    bool visible(const std::shared_ptr<StatePrincipalMenu>& menu, const std::string& id) {
        auto b = menu->button(id);
        return b && b->visible();
    }
    // Reading empties the journal, so each call counts the attempts since the call before. Two
    // readings of 1 in a row mean two separate attempts.
    int signIns() {
        int n = 0;
        for (auto& call : testsupport::journalText(services))
            if (call == "signIn()") ++n;
        services.clearJournal();
        return n;
    }
    bool stored(const char* key) { return ManagerIAP::getInstance()->readBooleanValue(key, false); }

    platform::GameServicesPackage& services = platform::GameServicesPackage::instance();
    Lines links;
};

} // namespace

// The steps build on one another through the stored profile: addSession() stands for a launch, and
// openMenu() may come several times within one. Moving a step changes what the later counts mean.
TEST_F(Menu, SignsInByItselfFromTheSecondLaunchOnWhileTheLastSignInHeld) {
    auto profile = ManagerIAP::getInstance();
    // First launch: no attempt, only the sign-in button.
    profile->addSession();
    auto menu = openMenu();
    EXPECT_EQ(signIns(), 0);
    EXPECT_TRUE(visible(menu, S::BUTTON_GOOGLE_PLAY_GAMES));
    EXPECT_FALSE(visible(menu, S::BUTTON_LEADERBOARD));
    EXPECT_FALSE(visible(menu, S::BUTTON_ACHIEVEMENT));

    // Second launch: the first automatic attempt, flagged before it starts; the player declines.
    profile->addSession();
    services.fail("signIn", "declined", 1);
    menu = openMenu();
    EXPECT_TRUE(stored(ManagerIAP::GPG_FIRST_AUTO_LOGIN));
    EXPECT_EQ(signIns(), 1);
    // The request is in the journal at once, but its result comes with the next frames, so
    // GPG_ISLOGIN is read after them.
    driver.step(2);
    EXPECT_FALSE(stored(ManagerIAP::GPG_ISLOGIN));
    menu = openMenu();
    EXPECT_EQ(signIns(), 0) << "no further automatic attempt after a declined one";

    // The sign-in button succeeds: the row swaps and the flag holds, so every later menu signs in.
    tap(menu->button(S::BUTTON_GOOGLE_PLAY_GAMES));
    EXPECT_EQ(signIns(), 1);
    driver.step(2);
    EXPECT_TRUE(stored(ManagerIAP::GPG_ISLOGIN));
    EXPECT_TRUE(visible(menu, S::BUTTON_LEADERBOARD));
    EXPECT_TRUE(visible(menu, S::BUTTON_ACHIEVEMENT));
    EXPECT_FALSE(visible(menu, S::BUTTON_GOOGLE_PLAY_GAMES));
    menu = openMenu();
    EXPECT_EQ(signIns(), 1);
}

// The same tap and two frames store GPG_ISLOGIN as true while the menu is still there, so false
// here shows that the late result was dropped.
TEST_F(Menu, AResultAfterTheMenuIsGoneReachesNothing) {
    auto menu = openMenu();
    tap(menu->button(S::BUTTON_GOOGLE_PLAY_GAMES));
    menu->destroy();
    // Both the fixture's pointer and the local one are released; otherwise the menu object would
    // still be alive when the result arrives.
    state.reset();
    menu.reset();
    driver.step(2);
    EXPECT_FALSE(stored(ManagerIAP::GPG_ISLOGIN));
}

TEST_F(Menu, PlayStartsARunAtClassicLevelZero) {
    auto settings = SettingsGamePlay::getInstance();
    // Each value starts away from what Play must leave, so a skipped reset shows up: 1 becomes 6,
    // 12 and 900 become 0, QUEST becomes CLASSIC and the gate's counter goes from 5 to 0.
    settings->magicHands(1);
    settings->currentLevel(12);
    settings->currentScore(900);
    settings->currentModeGame(TypeGameModes::QUEST);
    StateShowInterstitial::contShow(5);
    auto menu = openMenu();
    tap(menu->button(S::BUTTON_PLAY));
    EXPECT_EQ(StateShowInterstitial::contShow(), 0) << "the gate counts its passes afresh";
    EXPECT_EQ(settings->magicHands(), 6);
    EXPECT_EQ(settings->currentLevel(), 0);
    EXPECT_EQ(settings->currentScore(), 0);
    EXPECT_EQ(settings->currentModeGame(), TypeGameModes::CLASSIC);
    EXPECT_EQ(next(), "StateChooseModePlay");
}

TEST_F(Menu, ButtonsLeadToTheirScreensAndViews) {
    const std::vector<std::pair<std::string, std::string>> screens = {{S::BUTTON_ABOUT, "StateAbout"},
                                                                      {S::BUTTON_HIGH_SCORES, "StateHighScore"}};
    // The trailing underscore keeps the binding from hiding the fixture's next(), which the loop
    // calls. A fresh menu is opened each time because a tap leads away from it.
    for (const auto& [id, next_] : screens) {
        auto menu = openMenu();
        tap(menu->button(id));
        EXPECT_EQ(next(), next_) << id;
    }
    auto menu = openMenu();
    tap(menu->button(S::BUTTON_MOREGAMES));
    ASSERT_EQ(links.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix; the rest of the link is left open.
    EXPECT_EQ(links[0].rfind("https://play.google.com/", 0), 0u) << links[0];
}

TEST_F(Menu, AShareShowsThanksOrSorry) {
    // Empties the record of dialogs before the first share. Each reading takes the entries out,
    // which is why every round below expects exactly one alert.
    dialogs();
    for (const auto& result : {ZOLK_Facebook::FB_DIALOG_CANCELED, ZOLK_Facebook::FB_DIALOG_FAILED,
                               ZOLK_Facebook::FB_NOT_SUPPORT}) {
        S::callBackTwitterPost(result);
        driver.step(1);
        EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Sorry!", "We cannot complete the request. Please try again later.", "Ok"))"}))
            << result;
    }
    S::callBackFacebookPost("SOMETHING_ELSE");
    driver.step(1);
    EXPECT_EQ(dialogs(), Lines{});
    S::callBackFacebookPost(ZOLK_Facebook::FB_DIALOG_FINISHED);
    driver.step(1);
    EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Thanks for sharing the game with your friends!", "", "Ok"))"}));
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade()) << "a share from the menu unlocks nothing";
}

namespace {
class MainMenuPictures : public Menu, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    MainMenuPictures() : Menu(GetParam().first, GetParam().second) {}
};
} // namespace

TEST_P(MainMenuPictures, TheMainMenu) {
    openMenu();
    screen.shoot("main_menu");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuPictures, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}));

TEST_F(Menu, TheRowsStandOnTheLineAboveTheFooter) {
    auto menu = openMenu();
    const int W = ScreenReferences::getWidth(), H = ScreenReferences::getHeight();
    const int h = static_cast<int>(menu->button(S::BUTTON_PLAY)->source()->height());
    const int w = static_cast<int>(menu->button(S::BUTTON_ABOUT)->source()->width());
    const int yRow = H - GetAssets::getInstance()->getHeightLines() - h;
    // Half of the space between the screen edge and a centred button of width w. With W = 540 and
    // w = 200 this is (270 - 100) / 2 = 85, and the achievement button mirrors it at 455.
    const int xLeft = static_cast<int>((W * 0.5 - w / 2.0) / 2);
    for (const auto& id : {S::BUTTON_LEADERBOARD, S::BUTTON_ACHIEVEMENT, S::BUTTON_GOOGLE_PLAY_GAMES,
                           S::BUTTON_FACEBOOK, S::BUTTON_TWITTER})
        EXPECT_EQ(menu->button(id)->y(), yRow) << id;
    EXPECT_EQ(menu->button(S::BUTTON_LEADERBOARD)->x(), xLeft);
    EXPECT_EQ(menu->button(S::BUTTON_GOOGLE_PLAY_GAMES)->x(), xLeft);
    EXPECT_EQ(menu->button(S::BUTTON_ACHIEVEMENT)->x(), W - xLeft);
    const double icon = menu->button(S::BUTTON_FACEBOOK)->source()->width();
    // The icon is scaled from the Play button with a truncation before the doubling: h = 96 gives
    // 38.4, then 38, then a width of 76. The tolerance of 1 allows for rounding in the scaled
    // width.
    EXPECT_NEAR(icon, 2 * static_cast<int>(h * 0.4), 1);
    EXPECT_EQ(menu->button(S::BUTTON_FACEBOOK)->x(), static_cast<int>(W * 0.5 + 0.85 * icon));
    EXPECT_EQ(menu->button(S::BUTTON_TWITTER)->x(), static_cast<int>(W * 0.5 - 0.85 * icon));
}

namespace {
// Derives from MenuScreensTest and not from Menu, so the fixture itself starts no game services
// session; the rankings must show without one.
class WebMenu : public gametest::MenuScreensTest {
protected:
    WebMenu() : MenuScreensTest(540, 960, ZOLK_TypePlatform::WEB, ZOLK_TypeDevices::TARVOLA) {}
};
class IosMenu : public gametest::MenuScreensTest {
protected:
    IosMenu() : MenuScreensTest(540, 960, ZOLK_TypePlatform::IOS, ZOLK_TypeDevices::IPHONE_5) {}
};
} // namespace

TEST_F(WebMenu, RankingsShowWithoutSignInBelowTheColumnAndTheBadgesStandInARow) {
    auto menu = open<StatePrincipalMenu>();
    const int W = ScreenReferences::getWidth(), H = ScreenReferences::getHeight();
    for (const auto& id : {S::BUTTON_LEADERBOARD, S::BUTTON_ACHIEVEMENT}) {
        EXPECT_TRUE(menu->button(id)->visible()) << id;
        EXPECT_EQ(menu->button(id)->y(), static_cast<int>(H * 0.85)) << id;
    }
    EXPECT_FALSE(menu->button(S::BUTTON_GOOGLE_PLAY_GAMES)->visible());
    const int yBadge = static_cast<int>(H - GetAssets::getInstance()->getHeightLines() -
                                        0.6 * menu->button(S::BUTTON_ICON_APPSTORE)->source()->height());
    // Fractions of the screen width: at W = 540 the badges stand at 108, 270 and 432.
    const std::vector<std::pair<std::string, double>> badges = {
        {S::BUTTON_ICON_APPSTORE, 0.2}, {S::BUTTON_ICON_GOOGLE_PLAY, 0.5}, {S::BUTTON_ICON_WINDOWS_PHONE, 0.8}};
    for (const auto& [id, at] : badges) {
        EXPECT_EQ(menu->button(id)->x(), static_cast<int>(W * at)) << id;
        EXPECT_EQ(menu->button(id)->y(), yBadge) << id;
    }
}

// The buttons exist on this build, as its row in the build table demands, so visible() can be
// called on them. Unlike on Android, even the sign-in button stays hidden.
TEST_F(IosMenu, NoGameServicesButtonShowsUntilSignedIn) {
    auto menu = open<StatePrincipalMenu>();
    for (const auto& id : {S::BUTTON_LEADERBOARD, S::BUTTON_ACHIEVEMENT, S::BUTTON_GOOGLE_PLAY_GAMES})
        EXPECT_FALSE(menu->button(id)->visible()) << id;
}
