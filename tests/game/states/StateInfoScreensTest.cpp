/*
 * Opens the about, instructions and high-score screens, taps their buttons and compares the texts
 * they show. Score tables are put into storage before the high-score screen is entered, because
 * that screen builds its rows from them. The selected mode is kept outside any single visit, so it
 * survives leaving the screen and can be set before entering. Page and mode arrows take effect at
 * once, whereas a change of screen needs one more frame.
 */
#include "game/states/ScreenTestSupport.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/states/StateAbout.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StateInstructions.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

class InfoScreens : public screentest::ScreenTest {};

// Stores the rows exactly as given, which lets a test plant a table with fewer than ten rows and
// see how the screen fills it up.
void storeTable(int mode, const nlohmann::json& rows) {
    ZOLK_SharedData::saveData("HighScores", "Mode" + std::to_string(mode), rows);
}

} // namespace

TEST_F(InfoScreens, AboutShowsItsTextsAndMenuLeadsToTheMainMenu) {
    enter(StateAbout::stateClass());
    EXPECT_EQ(textOf("tf00"), "About");
    // Looks for the name anywhere in the text, so the wording around it is free to change.
    EXPECT_NE(textOf("tfTitle").find("Tessarix"), std::string::npos) << textOf("tfTitle");
    EXPECT_EQ(labelOf("btnText00"), "Menu");

    ASSERT_TRUE(tap("btnText00"));
    EXPECT_EQ(current(), "StateAbout") << "a change waits for the next frame";
    driver.step(1);
    EXPECT_EQ(current(), "StatePrincipalMenu");
    EXPECT_FALSE(driver.findVisible("tf00")) << "the about window is gone with its screen";
}

TEST_F(InfoScreens, InstructionPagesStepWithinTheSevenPages) {
    enter(StateInstructions::stateClass());
    const std::string first = textOf("tfTitle");
    EXPECT_EQ(textOf("tf00"), "Instructions");
    ASSERT_FALSE(first.empty());

    // Before the first page: the same page again.
    ASSERT_TRUE(tap("btn00"));
    EXPECT_EQ(textOf("tfTitle"), first);

    std::vector<std::string> pages{first};
    // Nine taps after the first page give ten entries: index 6 is the seventh page, and the three
    // taps beyond it must repeat that page.
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(tap("btn01"));
        pages.push_back(textOf("tfTitle"));
    }
    // Seven distinct pages, then the last one again and again.
    for (int i = 1; i < 7; ++i) EXPECT_NE(pages[std::size_t(i)], pages[std::size_t(i - 1)]) << i;
    // Indexes 7, 8 and 9 come from taps made on the last page, so they must equal index 6.
    for (std::size_t i = 7; i < pages.size(); ++i) EXPECT_EQ(pages[i], pages[6]) << i;
    EXPECT_NE(pages[6].find("ARCADE"), std::string::npos) << pages[6];

    // One tap back reaches the sixth page at once. Had the three surplus taps been counted, more
    // taps would be needed to leave the last page.
    ASSERT_TRUE(tap("btn00"));
    EXPECT_EQ(textOf("tfTitle"), pages[5]);

    // Every visit opens on the first page.
    ASSERT_TRUE(tap("btnText00"));
    driver.step(1);
    enter(StateInstructions::stateClass());
    EXPECT_EQ(textOf("tfTitle"), first);
}

TEST_F(InfoScreens, HighScoresOfAModeWithoutATableShowTenEmptyRowsAndStoreThem) {
    enter(StateHighScore::stateClass());
    EXPECT_EQ(textOf("tfTitle"), "High Scores");
    EXPECT_EQ(textOf("tfMode"), "Classic");
    for (int i = 0; i < 10; ++i) {
        // The names fill tf00 to tf09 and the scores tf10 to tf19, so row i pairs with i + 10.
        EXPECT_EQ(textOf(StateHighScore::getElementName("tf", i)), "Empty") << i;
        EXPECT_EQ(textOf(StateHighScore::getElementName("tf", i + 10)), "0") << i;
    }
    // Merely showing the screen writes the ten filler rows to storage, so viewing a mode changes
    // its saved data.
    auto stored = ZOLK_SharedData::readKeyData("HighScores", "Mode0");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 10u);
}

TEST_F(InfoScreens, ModeArrowsStepWithinTheEightModesAndTheModeIsKeptForTheRun) {
    storeTable(5, nlohmann::json::array({{{"name", "Chaos King"}, {"score", 4200}}}));
    enter(StateHighScore::stateClass());
    // Already at mode 0, the back arrow must stay there and not wrap round to the last mode.
    ASSERT_TRUE(tap("btn00"));
    EXPECT_EQ(StateHighScore::modeSelected(), 0);
    EXPECT_EQ(textOf("tfMode"), "Classic");

    // Mode 0 is on show already, so the first tap gives mode 1. The seventh reaches mode 7 and the
    // eighth stays there, which is why the last label appears twice.
    const std::vector<std::string> labels{"Puzzle", "Action", "ActionPlus", "Quest", "Chaos", "LineUp", "Arcade", "Arcade"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ASSERT_TRUE(tap("btn01"));
        EXPECT_EQ(textOf("tfMode"), labels[i]) << i;
        // Mode 5 is the one with a planted table, so this shows that the rows change along with
        // the label.
        if (labels[i] == "Chaos") {
            EXPECT_EQ(textOf("tf00"), "Chaos King");
        }
    }
    EXPECT_EQ(StateHighScore::modeSelected(), 7);

    ASSERT_TRUE(tap("btnText00"));
    driver.step(1);
    EXPECT_EQ(current(), "StatePrincipalMenu");
    enter(StateHighScore::stateClass());
    EXPECT_EQ(textOf("tfMode"), "Arcade");
}

TEST_F(InfoScreens, NamesShowLiterallyAndAShortTableShowsItsValidRows) {
    // The third row has an empty name and score 0 but was really stored, so it must show as blank,
    // unlike the filler that starts at the fourth row.
    storeTable(2, nlohmann::json::array({{{"name", "<b>Bo</b> & Co"}, {"score", 900}},
                                         {{"name", "Ann"}, {"score", 800}},
                                         {{"name", ""}, {"score", 0}}}));
    // Must come before enter(), so that the screen opens on mode 2.
    StateHighScore::modeSelected(2);
    enter(StateHighScore::stateClass());
    EXPECT_EQ(textOf("tf00"), "<b>Bo</b> & Co");
    EXPECT_EQ(textOf("tf10"), "900");
    EXPECT_EQ(textOf("tf01"), "Ann");
    EXPECT_EQ(textOf("tf02"), "");
    EXPECT_EQ(textOf("tf12"), "0");
    EXPECT_EQ(textOf("tf03"), "Empty") << "the rows past the valid ones count as empty";
    EXPECT_EQ(textOf("tf19"), "0");
    EXPECT_EQ(textOf("tfMode"), "Action");
}

TEST(HighScoreNames, ElementNamesHaveTwoDigits) {
    // Two digits are a minimum, not a limit: 0 becomes tf00, while 100 keeps all three digits.
    const std::vector<std::pair<int, std::string>> cases{{0, "tf00"}, {9, "tf09"}, {10, "tf10"}, {19, "tf19"}, {100, "tf100"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(StateHighScore::getElementName("tf", index), name);
}

class InfoScreenShots : public screentest::ScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Hands the width and height of this run to the base fixture.
    InfoScreenShots() : ScreenTest(GetParam()) {}
};

TEST_P(InfoScreenShots, EveryInfoScreen) {
    enter(StateAbout::stateClass());
    shot("screen_state_about");
    enter(StateInstructions::stateClass());
    // Moves on to the second page, so the picture shows one from inside the series.
    tap("btn01");
    shot("screen_state_instructions");
    // Three stored rows leave seven to be filled, so one picture shows both real and empty
    // entries, a long name and markup characters.
    storeTable(4, nlohmann::json::array({{{"name", "ALEXANDRA_99"}, {"score", 98000}},
                                         {{"name", "<b>Bo</b> & Co"}, {"score", 61250}},
                                         {{"name", "Ann"}, {"score", 1200}}}));
    StateHighScore::modeSelected(4);
    enter(StateHighScore::stateClass());
    shot("screen_state_highscores");
}

INSTANTIATE_TEST_SUITE_P(Sizes, InfoScreenShots, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // Joins the size with an x because GoogleTest rejects other
                             // separators, such as a comma, in test names.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
