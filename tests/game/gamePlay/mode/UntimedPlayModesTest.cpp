// Classic, Puzzle and Quest: levels played to a win and to a defeat through real taps, with the rules
// that decide them.
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "game/gamePlay/mode/PlayingModeClassic.hpp"
#include "game/gamePlay/mode/PlayingModePuzzle.hpp"
#include "game/gamePlay/mode/PlayingModeQuest.hpp"

using namespace game;

using namespace playtest;

namespace {

class UntimedModes : public PlayTest {
protected:
    int hands() const { return SettingsGamePlay::getInstance()->magicHands(); }
    // Counts the icons that are visible, not the length of the list, because a spent hand hides
    // its icon and the list may hold more icons than there are hands.
    int handsShown(PlayingModeClassic& classic) const {
        int n = 0;
        for (auto& icon : classic.magicHandsSprites()) n += icon->visible() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(UntimedModes, ClassicIsWonWhenTheBoardIsEmpty) {
    auto classic = start<PlayingModeClassic>(TypeGameModes::CLASSIC);
    EXPECT_EQ(int(mode->ballsInMatrix().size()), 225) << "the whole board is filled";
    EXPECT_EQ(handsShown(*classic), 6);
    // Nothing falls in to replace cleared cubes in Classic, so this one pair is the whole level
    // and a single tap empties the board without costing a hand.
    paint({"BB"});
    tapCell(fromBottom(0), 1);
    frame();
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
    EXPECT_EQ(hands(), 6);
}

TEST_F(UntimedModes, ClassicSpendsAHandOnlyOnALoneCubeAndIsLostWhenNoneIsLeft) {
    // Set before the start, so that the level begins with a single hand and the first lone cube
    // uses it up.
    SettingsGamePlay::getInstance()->magicHands(1);
    auto classic = start<PlayingModeClassic>(TypeGameModes::CLASSIC);
    // Aligned to the right edge: blue in columns 12 and 13, red in 14, yellow in 15. Red is still
    // in column 14 after the pair is gone, which the second tap relies on.
    paintRight({"BBRY"});
    tapCell(fromBottom(0), 12);
    ASSERT_TRUE(settle());
    EXPECT_EQ(hands(), 1) << "a group costs no hand";
    EXPECT_EQ(mode->score(), 20);
    EXPECT_TRUE(host->reports.empty()) << "no group left, but a hand is";
    tapCell(fromBottom(0), 14);
    // Created only after the group has been cleared, so the text it holds can come only from the
    // removal by hand.
    testsupport::CapturedDebug debug;
    frame();
    EXPECT_TRUE(debug.contains("points:20 cantCubes:1")) << "a hand's cube is reported as a removal of one";
    EXPECT_EQ(hands(), 0);
    EXPECT_EQ(handsShown(*classic), 0);
    EXPECT_EQ(mode->score(), 20) << "a lone cube scores nothing";
    EXPECT_FALSE(mode->getMatrix()->ballAt(fromBottom(0), 14));
    ASSERT_TRUE(settle());
    // The yellow cube is left alone and no hand remains to remove it, so both conditions for the
    // defeat hold.
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
}

TEST_F(UntimedModes, ClassicGainsOneHandPerChangeOfTheScoresBandOfTenThousand) {
    struct Case {
        int hands, from, to, handsAfter;
    };
    // The band is the score divided by 10000, without remainder. From 9990 to 30000 it goes from 0
    // to 3 and still gives one hand; from 10023 to 19999 it stays at 1 and gives none. Nine hands
    // are the most: 9 stays 9, while 8 becomes 9.
    for (Case k : {Case{6, 9990, 10023, 7}, Case{6, 9990, 30000, 7}, Case{6, 10023, 19999, 6}, Case{9, 9990, 10023, 9},
                   Case{8, 19990, 20010, 9}}) {
        SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to));
        stop();
        SettingsGamePlay::getInstance()->magicHands(k.hands);
        auto classic = start<PlayingModeClassic>(TypeGameModes::CLASSIC);
        classic->score(k.from);
        // Set again because the first score call may itself change the band: going from 0 to 19990
        // enters band 1 and would give a hand that the case does not count.
        SettingsGamePlay::getInstance()->magicHands(k.hands);
        classic->score(k.to);
        EXPECT_EQ(hands(), k.handsAfter);
    }
}

TEST_F(UntimedModes, ClassicGainsAHandAtTheStartOfALevelOnceTheRunsScoreIsTenThousand) {
    struct Case {
        int carried, handsAfter;
    };
    // The grant is a single hand whatever the carried score: 25000 gives one, not two. At 9999
    // there is none yet.
    for (Case k : {Case{9999, 6}, Case{10000, 7}, Case{25000, 7}}) {
        SCOPED_TRACE(k.carried);
        stop();
        SettingsGamePlay::getInstance()->magicHands(6);
        SettingsGamePlay::getInstance()->currentScore(k.carried);
        auto classic = start<PlayingModeClassic>(TypeGameModes::CLASSIC);
        EXPECT_EQ(hands(), k.handsAfter);
        EXPECT_EQ(handsShown(*classic), k.handsAfter);
    }
}

TEST_F(UntimedModes, PuzzleIsWonOnceTheCountIsReachedThoughCubesRemain) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE, 0, [](DataLevel& d) { d.cantBallsToDestroy = 3; });
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 3");
    // Two pairs and a lone yellow in columns 11 to 15. The first pair takes the count from 3 to 1,
    // the second removes one cube more than needed, and the label stops at 0 instead of showing
    // -1.
    paintRight({"BBRRY"});
    tapCell(fromBottom(0), 11);
    ASSERT_TRUE(settle());
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 1");
    EXPECT_TRUE(host->reports.empty());
    tapCell(fromBottom(0), 13);
    ASSERT_TRUE(settle());
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 0");
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"});
    EXPECT_GT(mode->ballsInMatrix().size(), 0u);
}

TEST_F(UntimedModes, PuzzleIsLostAsSoonAsNoGroupIsLeft) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    // Once the blue pair is gone, yellow stands between the two reds. No group is left and Puzzle
    // has no hands to fall back on.
    paintRight({"BBRYR"});
    tapCell(fromBottom(0), 11);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
}

TEST_F(UntimedModes, QuestSpendsMovesOnClearingTapsOnlyAndTheLastMoveCanWin) {
    start<PlayingModeQuest>(TypeGameModes::QUEST, 0, [](DataLevel& d) {
        // Count and moves are chosen to run out together: two pairs make 4 cubes in 2 moves. After
        // the last tap both the win and the defeat condition hold, so the report shows which one
        // is tested first.
        d.cantBallsToDestroy = 4;
        d.cantMoves = 2;
    });
    auto quest = std::static_pointer_cast<PlayingModeQuest>(mode);
    EXPECT_EQ(text(mode->tfLeft()), "Moves Left: 2");
    paint({"BBRRY"});
    tapCell(fromBottom(0), 5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(quest->cantMoves(), 2) << "a lone cube spends nothing";
    tapCell(fromBottom(0), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(quest->cantMoves(), 1);
    EXPECT_EQ(quest->cubesLeft(), 2);
    EXPECT_EQ(text(mode->tfRight()), "Cubes Left: 2");
    EXPECT_EQ(mode->ballsInMatrix().size(), 5u) << "every removed cube is replaced from above";
    tapCell(fromBottom(0), 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(quest->cantMoves(), 0);
    EXPECT_EQ(host->reports, std::vector<std::string>{"finishLevel"}) << "the win test comes before the defeat test";
}

TEST_F(UntimedModes, QuestIsLostWhenTheMovesAreSpent) {
    start<PlayingModeQuest>(TypeGameModes::QUEST, 0, [](DataLevel& d) {
        // One move cannot clear 100 cubes on this board, so spending it must end in defeat.
        d.cantBallsToDestroy = 100;
        d.cantMoves = 1;
    });
    paint({"BBRY"});
    tapCell(fromBottom(0), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(host->reports, std::vector<std::string>{"gameOver"});
}

TEST_F(UntimedModes, QuestWithNoGroupLeftAndMovesToSpendGoesOn) {
    start<PlayingModeQuest>(TypeGameModes::QUEST);
    // No two neighbours match, which would lose a Puzzle level. In Quest a board without groups
    // does not end the level while moves remain.
    paint({"BRYG"});
    frame(30);
    EXPECT_TRUE(host->reports.empty());
}
