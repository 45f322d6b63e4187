/*
 * Drives the mode-choice and level-choice screens through simulated taps and checks what they
 * leave in the shared game settings and which screen they request. A fixture builds the screen
 * under test directly with open(), so the loop stays where it started until a tap asks for a
 * change and next() runs the frame that carries it out. Mode and level are therefore checked on
 * the settings singleton, and navigation on the loop. Unlocks are set up through the level and
 * purchase managers, over a data directory made anew for each test.
 */
#include "game/states/StateChooseModePlay.hpp"

#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/states/StateChooseLevel.hpp"
#include "game/windowsTypes/PopUpUnlockArcadeMode.hpp"

#include "game/states/MenuScreensTestSupport.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace adapters;
using namespace game;

using Lines = std::vector<std::string>;

namespace {

// The inherited constructors let a derived fixture pick another screen size or platform. The
// screen is held twice, by choose with its own type and by state in the base, so both must be let
// go before it can be freed.
class ChooseMode : public gametest::MenuScreensTest {
protected:
    using MenuScreensTest::MenuScreensTest;
    // Needs openChooser() first, as it reads choose. An unknown id gives null, which tap() reports
    // as a failure; that assertion leaves only tap(), and the test itself runs on.
    ZOLK_GenericButtonPtr modeButton(const std::string& id) {
        for (auto& b : choose->modeButtons())
            if (b->id() == id) return b;
        return nullptr;
    }
    void openChooser() { choose = open<StateChooseModePlay>(); }
    std::shared_ptr<StateChooseModePlay> choose;
};

class ChooseLevel : public gametest::MenuScreensTest {
protected:
    // The mode goes in before the screen is built, so it is already current during construction.
    std::shared_ptr<StateChooseLevel> openLevels(int mode) {
        SettingsGamePlay::getInstance()->currentModeGame(mode);
        return open<StateChooseLevel>();
    }
};

} // namespace

TEST_F(ChooseMode, EachModeButtonSetsItsModeAndLeadsOn) {
    struct Case {
        std::string id;
        int mode;
        std::string next;
    };
    const std::vector<Case> cases = {
        {StateChooseModePlay::BUTTON_CLASSIC, TypeGameModes::CLASSIC, "StateShowInterstitial"},
        {StateChooseModePlay::BUTTON_PUZZLE, TypeGameModes::PUZZLE, "StateChooseLevel"},
        {StateChooseModePlay::BUTTON_ACTION, TypeGameModes::ACTION, "StateChooseLevel"},
        {StateChooseModePlay::BUTTON_ACTION_PLUS, TypeGameModes::ACTION_PLUS, "StateChooseLevel"},
        {StateChooseModePlay::BUTTON_QUEST, TypeGameModes::QUEST, "StateChooseLevel"},
        {StateChooseModePlay::BUTTON_CHAOS, TypeGameModes::CHAOS, "StateChooseLevel"},
        {StateChooseModePlay::BUTTON_LINE_UP, TypeGameModes::LINE_UP, "StateChooseLevel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Arcade is not among the cases, so a tap that changed nothing would fail the mode check
        // below.
        SettingsGamePlay::getInstance()->currentModeGame(TypeGameModes::ARCADE);
        SettingsGamePlay::getInstance()->currentLevel(0);
        openChooser();
        tap(modeButton(c.id));
        // The mode must be set by the tap itself, before the frame that changes screen.
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), c.mode);
        EXPECT_EQ(next(), c.next);
        EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 0);
    }
    openChooser();
    tap(choose->backButton());
    EXPECT_EQ(next(), "StatePrincipalMenu");
}

TEST_F(ChooseMode, TheButtonsStandInTwoColumnsOfFourRows) {
    openChooser();
    // Fatal on a mismatch, because the fixed indices below would otherwise run past the list.
    ASSERT_EQ(choose->modeButtons().size(), 8u);
    // (column, row) of each button in the order they are made.
    const std::vector<std::pair<int, int>> places = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 4}, {2, 4}};
    const auto& first = choose->modeButtons()[0];
    // Button 3 stands at (2,1) and button 1 at (1,2), so each differs from button 0 in one
    // direction only and gives the column and row steps. The last button, at (2,4), is then
    // expected at first x + dx and first y + 3 * dy.
    const int dx = choose->modeButtons()[3]->x() - first->x(), dy = choose->modeButtons()[1]->y() - first->y();
    EXPECT_GT(dx, 0);
    EXPECT_GT(dy, 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(choose->modeButtons()[i]->x(), first->x() + (places[i].first - 1) * dx) << i;
        EXPECT_EQ(choose->modeButtons()[i]->y(), first->y() + (places[i].second - 1) * dy) << i;
    }
}

TEST_F(ChooseMode, LockedArcadeShowsThePopUpAndItsDimmingTakesEveryTap) {
    // A mode other than Arcade, so that the checks below can tell that the locked button did not
    // select its own.
    SettingsGamePlay::getInstance()->currentModeGame(TypeGameModes::PUZZLE);
    openChooser();
    ASSERT_TRUE(choose->popUp());
    EXPECT_FALSE(choose->popUp()->isVisible());
    tap(modeButton(StateChooseModePlay::BUTTON_ARCADE));
    EXPECT_TRUE(choose->popUp()->isVisible());
    EXPECT_EQ(choose->popUp()->x(), ZOLK_ScreenDevice::getInstance()->width() / 2);
    EXPECT_EQ(choose->popUp()->y(), ZOLK_ScreenDevice::getInstance()->height() / 2);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::PUZZLE);
    // The loop's own starting state: the name stands for no change of screen having been
    // requested.
    EXPECT_EQ(next(), "ZOLK_DefaultState");

    // The dimming covers the whole screen: the mode buttons and the back button under it stay dead.
    auto dim = choose->popUp()->dimmingLayer()->getBounds(&driver.stage());
    EXPECT_LE(dim.x, 0);
    EXPECT_LE(dim.y, 0);
    EXPECT_GE(dim.x + dim.width, ScreenReferences::getWidth());
    EXPECT_GE(dim.y + dim.height, ScreenReferences::getHeight());
    tap(modeButton(StateChooseModePlay::BUTTON_CLASSIC));
    tap(choose->backButton());
    EXPECT_EQ(next(), "ZOLK_DefaultState");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::PUZZLE);

    ASSERT_TRUE(choose->popUp()->buttonFacebook());
    ASSERT_TRUE(choose->popUp()->buttonTwitter());
}

TEST_F(ChooseMode, AShareResultUnlocksArcadeOnlyWhenFinished) {
    openChooser();
    tap(modeButton(StateChooseModePlay::BUTTON_ARCADE));
    std::weak_ptr<PopUpUnlockArcadeMode> popup = choose->popUp();
    // Called for its side effect: it moves the mark past the dialogs shown so far, so the later
    // calls return only what each result adds.
    dialogs();

    // The three known failures show the same apology, while an unknown result shows nothing. None
    // of them closes the pop-up or unlocks the mode.
    for (const auto& result : {ZOLK_Facebook::FB_DIALOG_CANCELED, ZOLK_Facebook::FB_DIALOG_FAILED,
                               ZOLK_Facebook::FB_NOT_SUPPORT, std::string("SOMETHING_ELSE")}) {
        SCOPED_TRACE(result);
        PopUpUnlockArcadeMode::shareResult(popup, "Facebook", result);
        driver.step(2);
        EXPECT_TRUE(choose->popUp()->isVisible());
        EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade());
        if (result == "SOMETHING_ELSE")
            EXPECT_EQ(dialogs(), Lines{});
        else
            EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Sorry!", "We cannot complete the request. )"
                                        R"(Please try again later.", "Ok"))"}));
    }

    // The other network's label with the same finished result: the unlock is not tied to one
    // network.
    PopUpUnlockArcadeMode::shareResult(popup, "Twitter", ZOLK_Facebook::FB_DIALOG_FINISHED);
    driver.step(2);
    EXPECT_EQ(dialogs(), (Lines{R"(showAlert("Thanks for sharing the game with your friends!", )"
                                R"("Enjoy the new levels!", "Ok"))"}));
    EXPECT_FALSE(choose->popUp()->isVisible());
    EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
    // Stored for the next launches.
    auto stored = ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, ManagerIAP::UNLOCK_ARCADE);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, nlohmann::json::array({true}));
    // Not chosen by the share: the next release on Arcade opens its levels.
    EXPECT_EQ(next(), "ZOLK_DefaultState");
    // The same screen is still open, so the unlock has to take effect without building it again.
    tap(modeButton(StateChooseModePlay::BUTTON_ARCADE));
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::ARCADE);
    EXPECT_EQ(next(), "StateChooseLevel");
}

TEST_F(ChooseMode, AFinishedShareAfterTheScreenIsGoneStillUnlocks) {
    openChooser();
    std::weak_ptr<PopUpUnlockArcadeMode> popup = choose->popUp();
    choose->destroy();
    // Both owners are dropped so that the pop-up really expires. Clearing state also keeps the
    // fixture's destructor from destroying the screen a second time.
    choose.reset();
    state.reset();
    EXPECT_TRUE(popup.expired());
    // The weak pointer is already empty here, so the unlock cannot depend on reaching the pop-up.
    PopUpUnlockArcadeMode::shareResult(popup, "Facebook", ZOLK_Facebook::FB_DIALOG_FINISHED);
    EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
}

namespace {
class ChooseModeIos : public ChooseMode {
protected:
    // Same size as the default fixture; only the platform and device differ.
    ChooseModeIos() : ChooseMode(540, 960, ZOLK_TypePlatform::IOS, ZOLK_TypeDevices::IPHONE_5) {}
};
} // namespace

TEST_F(ChooseModeIos, ArcadeIsAlwaysOpen) {
    openChooser();
    tap(modeButton(StateChooseModePlay::BUTTON_ARCADE));
    EXPECT_FALSE(choose->popUp()->isVisible());
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::ARCADE);
    EXPECT_EQ(next(), "StateChooseLevel");
}

TEST_F(ChooseLevel, LevelsAreOpenUpToTheUnlockedOne) {
    struct Case {
        int stored; // -1: nothing stored
        int open;
    };
    // The cases share one data directory, so the one with nothing stored must come first. Storing
    // level 12 opens indices 0 to 12, which makes 13 open; 39 opens the full grid of 40.
    for (const auto& c : std::vector<Case>{{-1, 1}, {12, 13}, {39, 40}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(c.stored, TypeGameModes::QUEST);
        auto levels = openLevels(TypeGameModes::QUEST);
        ASSERT_EQ(levels->levelButtons().size(), 40u);
        for (int i = 0; i < 40; ++i) {
            const auto& b = levels->levelButtons()[static_cast<std::size_t>(i)];
            EXPECT_EQ(b->id(), std::to_string(i));
            EXPECT_EQ(b->enabled(), i < c.open) << i;
            // A locked level is shown at half opacity as well as being disabled.
            EXPECT_EQ(b->source()->alpha(), i < c.open ? 1.0 : 0.5) << i;
        }
    }
}

TEST_F(ChooseLevel, TheGridStandsInFiveColumnsOfEightRows) {
    auto levels = openLevels(TypeGameModes::PUZZLE);
    const auto& b = levels->levelButtons();
    for (int i = 0; i < 40; ++i) {
        // Levels fill row by row: index 7 falls in column 2 (7 % 5) of row 1 (7 / 5), and index 39
        // in column 4 of row 7, counting from 0.
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->x(),
                  ScreenReferences::MENU_CHSLEVEL_BUTTON_X0 + (i % 5) * ScreenReferences::MENU_CHSLEVEL_BUTTON_DELTAX);
        EXPECT_EQ(b[static_cast<std::size_t>(i)]->y(),
                  ScreenReferences::MENU_CHSLEVEL_BUTTON_Y0 + (i / 5) * ScreenReferences::MENU_CHSLEVEL_BUTTON_DELTAY);
    }
}

TEST_F(ChooseLevel, AnOpenLevelStartsThroughTheGateAndALockedOneTakesNoTap) {
    // Storing 6 opens indices 0 to 6, so 7 is the first locked level and 6 the last open one.
    ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(6, TypeGameModes::CHAOS);
    auto levels = openLevels(TypeGameModes::CHAOS);
    tap(levels->levelButtons()[7]);
    EXPECT_EQ(next(), "ZOLK_DefaultState");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 0);

    tap(levels->levelButtons()[6]); // the label "7"
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 6);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::CHAOS);
    EXPECT_EQ(next(), "StateShowInterstitial");

    // A level different from the one just tapped, to show that going back leaves both level and
    // mode as they were.
    SettingsGamePlay::getInstance()->currentLevel(3);
    levels = openLevels(TypeGameModes::CHAOS);
    tap(levels->backButton());
    EXPECT_EQ(next(), "StateChooseModePlay");
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 3);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::CHAOS);
}

namespace {
// The base fixture is a plain test, so the parameter comes in through the separate interface.
class MenuPictures : public gametest::MenuScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam() is static and its value is set before the fixture is constructed, so it can be
    // used while the base is being initialised.
    MenuPictures() : MenuScreensTest(GetParam().first, GetParam().second) {}
};
} // namespace

TEST_P(MenuPictures, ModeChoiceLevelChoiceAndPopUp) {
    open<StateChooseModePlay>();
    screen.shoot("choose_mode");
    // The cast is valid because state still holds the screen opened just above.
    auto choose = std::static_pointer_cast<StateChooseModePlay>(state);
    for (auto& b : choose->modeButtons())
        if (b->id() == StateChooseModePlay::BUTTON_ARCADE) tap(b);
    ASSERT_TRUE(choose->popUp()->isVisible());
    screen.shoot("choose_mode_popup");

    // Opens the first nine levels, so the picture shows both open and locked buttons.
    ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(8, TypeGameModes::PUZZLE);
    SettingsGamePlay::getInstance()->currentModeGame(TypeGameModes::PUZZLE);
    open<StateChooseLevel>();
    screen.shoot("choose_level");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPictures, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}));
