// The menus of the real game, booted headless with simulated services: from the main menu through the
// mode choice to the level choice, and the Arcade unlock across a restart.
#include "Tessarix_android.hpp"

#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/packages/SocialPackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/text/TextField.hpp"

#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace game;

using Lines = std::vector<std::string>;

namespace {

// The topmost visible text field showing exactly `text`.
platform::DisplayObjectPtr visibleText(const platform::DisplayObjectPtr& node, const std::string& text) {
    // A hidden node ends the search for everything below it, since its children cannot be seen
    // either.
    if (!node || !node->visible()) return nullptr;
    // The whole text has to match, so a search for "2" passes over "12".
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(node))
        return field->text() == text ? node : nullptr;
    // Later children are drawn over earlier ones, so going backwards meets the topmost match
    // first.
    if (auto c = node->asContainer())
        for (int i = c->numChildren() - 1; i >= 0; --i)
            if (auto found = visibleText(c->getChildAt(i), text)) return found;
    return nullptr;
}

// Holds one running game and the services around it. Tests reach the menu with toMenu, act through
// the tap helpers and read the outcome from the current state, the alerts and the game's
// singletons.
class MenuFlow : public ::testing::Test {
protected:
    // The data directory is set before any boot, so the game loads and saves in this test's own
    // place.
    void SetUp() override {
        art::registerSymbols();
        platform::LocalStore::setDataDirectory(testsupport::tempDir("menuflow"));
    }
    // The game goes first, while its data directory is still set. The directory is a global
    // setting and would otherwise reach into the next test.
    void TearDown() override {
        shutDown();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    // The order follows the dependencies: the driver and the game are built from the runtime, and
    // the framework's stage is given the real one before the game is created.
    void boot(int platformId = ZOLK_TypePlatform::ANDROID, int deviceId = ZOLK_TypeDevices::ANDROID) {
        rt = std::make_unique<platform::Runtime>(540, 960, true);
        driver.emplace(*rt);
        ZOLK_Stage::getInstance()->setRuntimeStage(rt->stagePtr());
        main = ZOLK_Create<Tessarix_android>(rt->application(), rt->stagePtr(), platformId, deviceId);
    }
    // Works in the reverse order of boot, so the game and the driver are gone before the runtime
    // they were built on. It can be called twice or before a boot, because resetting an empty
    // pointer or optional does nothing.
    void shutDown() {
        main.reset();
        driver.reset();
        rt.reset();
    }
    // A new process on the same data directory, up to its main menu.
    void relaunch() {
        // Everything held in memory is dropped: the game, the store's state, the singletons and
        // the simulated services. The data directory setting stays, so what the new game still
        // knows has to come from what was saved.
        shutDown();
        platform::LocalStore::resetForTesting();
        ZOLK_Singleton::resetForTests();
        packages.reset();
        packages.emplace();
        toMenu();
    }
    // Boots with the default ids only if no game is running, so a test that needs another device
    // calls boot first. The limit of 120 frames turns a game that never gets to the menu into a
    // failure instead of an endless loop.
    void toMenu() {
        if (!main) boot();
        for (int i = 0; i < 120 && state() != "StatePrincipalMenu"; ++i) driver->step(1);
        ASSERT_EQ(state(), "StatePrincipalMenu");
    }
    std::string state() const { return main->gameLoop()->currentState().name(); }
    // Taps the control labelled `text`, then lets the next frame carry out what it asked.
    void tapText(const std::string& text) {
        auto label = visibleText(rt->stagePtr(), text);
        ASSERT_TRUE(label) << "no visible \"" << text << "\"";
        // Bounds are asked for in stage coordinates, because the tap is given on the stage while
        // the label may sit inside nested containers. The middle is tapped: x 200 with width 140
        // gives 270.
        auto r = label->getBounds(&rt->stage());
        driver->tap(r.x + r.width / 2, r.y + r.height / 2);
        driver->step(1);
    }
    void tapName(const std::string& name) {
        ASSERT_TRUE(driver->tapName(name)) << name;
        driver->step(1);
    }
    // Returns the alerts since the last call and empties the journal, so each check sees only what
    // came after the one before it.
    Lines dialogs() {
        Lines out;
        // Only entries that begin with showAlert( are kept: rfind limited to position 0 cannot
        // match further along.
        for (auto& line : testsupport::journalText(platform::NativeServicesPackage::instance()))
            if (line.rfind("showAlert(", 0) == 0) out.push_back(line);
        platform::NativeServicesPackage::instance().clearJournal();
        return out;
    }

    // Built in place, so the simulated services exist before SetUp runs, and declared first, so
    // they are destroyed last. Being optional, they can be replaced for a restart or removed
    // altogether.
    std::optional<testsupport::SimulatedPackages> packages{std::in_place};
    std::unique_ptr<platform::Runtime> rt;
    std::optional<platform::HeadlessDriver> driver;
    std::shared_ptr<Tessarix_android> main;
};

} // namespace

// Levels are labelled from 1 but counted from 0, so label 2 stands for level 1. Tapping it while
// locked must leave both the screen and the current level of 0 as they were.
TEST_F(MenuFlow, PlayChoosesAModeAndALevelWithinTheUnlockedOnes) {
    toMenu();
    tapText("Play");
    EXPECT_EQ(state(), "StateChooseModePlay");
    tapText("Puzzle");
    EXPECT_EQ(state(), "StateChooseLevel");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::PUZZLE);
    tapText("2"); // locked: nothing happens
    EXPECT_EQ(state(), "StateChooseLevel");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 0);
}

// The steps build on one another: the log-in from the first tap is what lets the later taps reach
// the share dialog.
TEST_F(MenuFlow, AFinishedShareUnlocksArcadeForGood) {
    toMenu();
    tapText("Play");
    tapText("Arcade");
    // Arcade is still locked, so the tap brings up the pop-up and the mode screen stays current.
    EXPECT_EQ(state(), "StateChooseModePlay");
    EXPECT_TRUE(driver->findVisible("btnFacebook"));
    // Called only to empty the journal, so that earlier alerts do not show up in the checks below.
    dialogs();

    // The first tap only logs the player in to Facebook; the share itself is dropped.
    tapName("btnFacebook");
    // Gives an alert time to appear, so that the empty list below means none was shown.
    driver->step(3);
    EXPECT_EQ(dialogs(), Lines{});
    EXPECT_TRUE(platform::SocialPackage::instance().isFacebookLoggedIn());

    // A cancelled share: the apology, and the pop-up stays.
    platform::SocialPackage::instance().answerOnce("showFeedDialog", "cancelled");
    tapName("btnFacebook");
    driver->step(2);
    EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Sorry!", "We cannot complete the request. Please try again later.", "Ok"))"}));
    EXPECT_TRUE(driver->findVisible("btnFacebook"));
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade());

    // A finished one: the thanks, the pop-up gone, Arcade open.
    tapName("btnFacebook");
    // The cancelled answer was set for one request only, so this share gets the simulated
    // service's default one.
    driver->step(2);
    EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Thanks for sharing the game with your friends!", "Enjoy the new levels!", "Ok"))"}));
    EXPECT_FALSE(driver->findVisible("btnFacebook"));
    tapText("Arcade");
    EXPECT_EQ(state(), "StateChooseLevel");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::ARCADE);

    // The singleton that knew of the unlock is made anew here, so reaching the level choice shows
    // that the unlock was saved.
    relaunch();
    tapText("Play");
    tapText("Arcade");
    EXPECT_EQ(state(), "StateChooseLevel");
}

TEST_F(MenuFlow, ThePersonalDeviceAddsInstructionsAndAbsentServicesDoNothing) {
    packages.reset(); // every outside package absent, as on a device without them
    // Set once the simulated services are gone and before the boot, so the game starts up with the
    // services already absent.
    platform::Packages::setMode(platform::PackageMode::Absent);
    boot(ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::PERSONAL);
    // A game is already running, so this keeps the device chosen above and only steps on to the
    // menu.
    toMenu();
    for (const char* label : {"Play", "About", "Instructions", "High Scores", "More Games", "Rate Game"})
        EXPECT_TRUE(visibleText(rt->stagePtr(), label)) << label;
    tapText("Rate Game");
    EXPECT_EQ(state(), "StatePrincipalMenu");
    tapText("Play");
    tapText("Arcade");
    tapName("btnTwitter");
    driver->step(3);
    EXPECT_TRUE(driver->findVisible("btnTwitter")) << "no answer comes: the pop-up stays";
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade());
}

TEST_F(MenuFlow, TheMenuButtonsReportTheirClicks) {
    toMenu();
    // Start-up may already have sent events, so only those after this mark are looked at.
    const std::size_t mark = testsupport::analyticsSent().size();
    for (const char* name : {"buttonMoreGames", "buttonRateMe", "buttonGooglePlayGames", "buttonFacebook",
                             "buttonTwitter"}) {
        tapName(name);
        driver->step(2);
    }
    Lines clicks;
    const Lines sent = testsupport::analyticsSent();
    // The prefix is 21 characters long, so "event:uiEvents|click|Button Rate Me" is kept as
    // "Button Rate Me"; other events are skipped.
    for (std::size_t i = mark; i < sent.size(); ++i)
        if (sent[i].rfind("event:uiEvents|click|", 0) == 0) clicks.push_back(sent[i].substr(21));
    // Compares order as well as content, with exactly one click per tap. The reported text is not
    // simply the object's name: buttonGooglePlayGames is reported as Button Login GPG.
    EXPECT_EQ(clicks, (Lines{"Button More Games", "Button Rate Me", "Button Login GPG", "Button Facebook",
                             "Button Twitter"}));
    EXPECT_EQ(state(), "StatePrincipalMenu");
}
