/*
 * Feeds game events (game start, level start, cubes destroyed, level won, game over) to the
 * GameCenterController and checks which scores and achievements reach the service. The fixture
 * starts a session with a service that writes each report down as a line of text, and the tests
 * drain those lines with taken() and compare them with the expected ones. Draining after each step
 * matters, because a report left behind would turn up in the next comparison. The tests also pin
 * what the controller remembers between events: the level picked for a mode and the recent clicks.
 */
#include "game/gameCenter/GameCenterController.hpp"

#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace game;

using Lines = std::vector<std::string>;
using M = TypeGameModes;

namespace {

// A supported service that keeps the reports it gets: "score:<name>=<points>", "achievement:<name>=<percent>",
// names without "tessarix.".
class ReportsKept : public IGameCenter {
public:
    Lines reports;
    bool isSupported() override { return true; }
    void startSession(std::shared_ptr<IGameCenter>, const std::string&, const nlohmann::json&) override {}
    void showAchievements() override {}
    void showLeaderboardForCategory(const std::string&) override {}
    void reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback) override {
        // The callback is not called and the key loses its prefix, so a score of 1240 for Line Up
        // is kept as "score:leaderboardLineUp=1240".
        reports.push_back("score:" + name(key) + "=" + std::to_string(score));
    }
    void reportAchievement(const std::string& key, double percent) override {
        reports.push_back("achievement:" + name(key) + "=" + ZOLK_StringTools::getPlainNumber(percent));
    }
    void resetAchievements() override {}
    void showChallenger() override {}
    void inviteFriends(const std::vector<std::string>&) override {}
    void loadFriends() override {}
    void revealAchievement(const std::string&) override {}
    void login(LoginCallback) override {}
    void logout() override {}
    bool isLogin() override { return true; }
    void resetCallbackLogin() override {}

private:
    // rfind with position 0 can match at the very start alone, which makes it a prefix test. The 9
    // is the length of "tessarix."; a key without the prefix is kept whole.
    static std::string name(const std::string& key) { return key.rfind("tessarix.", 0) == 0 ? key.substr(9) : key; }
};

// Indexed by mode id, so the order must stay that of TypeGameModes, from CLASSIC at 0 to ARCADE at
// 7. The words are the ones used inside the keys.
const char* const WORDS[] = {"Classic", "Puzzle", "Action", "ActionPlus", "Quest", "Chaos", "LineUp", "Arcade"};

// Achievements are expected at 100 percent, so an unlock is one complete report and not a gradual
// one.
std::string unlocked(const std::string& name) { return "achievement:" + name + "=100"; }

class GameCenterControllerTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each session starts with an empty recorder. The
    // controller finds the service through ZOLK_GameCenter, which is why the session must be
    // started before the first event.
    void SetUp() override { ZOLK_GameCenter::getInstance()->startSession(service, "", nullptr); }
    // The reports made since the last call.
    Lines taken() { return std::exchange(service->reports, {}); }

    std::shared_ptr<ReportsKept> service = std::make_shared<ReportsKept>();
    std::shared_ptr<GameCenterController> gcc = GameCenterController::getInstance();
};

struct Tap {
    int cubes;
    int color;
};
// The values are the colour indices of TypeAnimations::ColorsAnimations, with YELLOW at 2 and
// GREEN at 3. The debug test relies on this when it expects "color:3" for GREEN.
enum : int { BLUE, RED, YELLOW, GREEN, PINK, WHITE };

} // namespace

TEST_F(GameCenterControllerTest, EveryGameOverSubmitsItsPointsAndNothingElseDoes) {
    for (int mode : M::MODES) {
        gcc->startGame(3, mode);
        gcc->startLevel(3, mode, 0);
        gcc->endLevel(3, mode, 800);
        EXPECT_EQ(taken(), Lines{}) << "a level won submits no score";
        // Adding the mode makes each score different, so a score sent to the leaderboard of
        // another mode would show up in the comparison.
        gcc->gameOver(3, mode, 1234 + mode);
        EXPECT_EQ(taken(), Lines{"score:leaderboard" + std::string(WORDS[mode]) + "=" + std::to_string(1234 + mode)});
    }
}

TEST_F(GameCenterControllerTest, WinningLevelsReportTheTiersOfTheModeAndTheRunsThatPassTheLevels) {
    // Each mode played through from a pick at level 0: which win reports what.
    using Wins = std::map<int, Lines>;
    // Builds the expected line for a tier: mode 0 and tier 2 give
    // "achievement:achievementCompleteClassic_2=100".
    auto complete = [](int mode, int tier) { return unlocked("achievementComplete" + std::string(WORDS[mode]) + "_" + std::to_string(tier)); };
    auto pass = [](int mode) { return unlocked("achievement" + std::string(WORDS[mode]) + "PassLevels"); };
    // The inner keys are levels counted from 0, so 2, 9 and 19 are the third, tenth and twentieth
    // level. Classic has its tiers there, while the others have theirs at 2, 19 and 39. Classic
    // and Arcade have no pass achievement. Line Up earns two achievements on level 39, and the
    // tier must be reported before the pass.
    const std::map<int, Wins> expected = {
        {M::CLASSIC, {{2, {complete(0, 1)}}, {9, {complete(0, 2)}}, {19, {complete(0, 3)}}}},
        {M::PUZZLE, {{2, {complete(1, 1)}}, {9, {pass(1)}}, {19, {complete(1, 2)}}, {39, {complete(1, 3)}}}},
        {M::ACTION, {{2, {complete(2, 1)}}, {19, {complete(2, 2)}}, {24, {pass(2)}}, {39, {complete(2, 3)}}}},
        {M::ACTION_PLUS, {{2, {complete(3, 1)}}, {19, {complete(3, 2)}}, {29, {pass(3)}}, {39, {complete(3, 3)}}}},
        {M::QUEST, {{2, {complete(4, 1)}}, {19, {complete(4, 2)}}, {29, {pass(4)}}, {39, {complete(4, 3)}}}},
        {M::CHAOS, {{2, {complete(5, 1)}}, {19, {complete(5, 2)}}, {34, {pass(5)}}, {39, {complete(5, 3)}}}},
        {M::LINE_UP, {{2, {complete(6, 1)}}, {19, {complete(6, 2)}}, {39, {complete(6, 3), pass(6)}}}},
        {M::ARCADE, {{2, {complete(7, 1)}}, {19, {complete(7, 2)}}, {39, {complete(7, 3)}}}},
    };
    for (int mode : M::MODES) {
        // The pick is made once per mode, before the loop. The startLevel calls that follow must
        // not move it, or the pass achievements would fail on their bound.
        gcc->startGame(0, mode);
        Wins wins;
        for (int level = 0; level < 40; ++level) {
            gcc->startLevel(level, mode, 0);
            gcc->endLevel(level, mode, 100);
            // Silent levels are left out of the map, so comparing the whole map also proves that
            // the remaining wins report nothing.
            if (auto r = taken(); !r.empty()) wins[level] = r;
        }
        EXPECT_EQ(wins, expected.at(mode)) << WORDS[mode];
    }
    // Winning a tier's level again reports it again.
    gcc->endLevel(9, M::CLASSIC, 0);
    gcc->endLevel(9, M::CLASSIC, 0);
    EXPECT_EQ(taken(), (Lines{complete(0, 2), complete(0, 2)}));
}

// The pass achievement needs two things: a pick no higher than the bound of the mode, and a win on
// one exact level. For Puzzle the bound is 4 and the level is 9, so a pick of 4 counts and a pick
// of 5 does not.
TEST_F(GameCenterControllerTest, APassRunMustBeginAtOrBelowTheBoundOfItsMode) {
    struct Case {
        int mode, picked, won;
        bool reported;
    };
    // Most rows come in pairs, one pick on the bound and one just above it. The last two keep a
    // good pick and win a neighbouring level instead: 10 in place of 9 for Puzzle, 23 in place of
    // 24 for Action.
    const Case cases[] = {
        {M::PUZZLE, 4, 9, true},       {M::PUZZLE, 5, 9, false},       {M::ACTION, 14, 24, true},
        {M::ACTION, 15, 24, false},    {M::ACTION_PLUS, 19, 29, true}, {M::ACTION_PLUS, 20, 29, false},
        {M::QUEST, 14, 29, true},      {M::QUEST, 15, 29, false},      {M::CHAOS, 19, 34, true},
        {M::CHAOS, 20, 34, false},     {M::LINE_UP, 29, 39, true},     {M::LINE_UP, 30, 39, false},
        {M::PUZZLE, 4, 10, false},     {M::ACTION, 0, 23, false},
    };
    for (const auto& c : cases) {
        gcc->startGame(c.picked, c.mode);
        // The levels between the pick and the win are skipped on purpose of the rule: the
        // controller decides from those two numbers and does not ask for the wins in between.
        gcc->endLevel(c.won, c.mode, 0);
        const std::string key = unlocked("achievement" + std::string(WORDS[c.mode]) + "PassLevels");
        Lines r = taken();
        // Counting the one key, and not comparing the whole list, is needed because a win on Line
        // Up level 39 reports its third completion tier as well.
        EXPECT_EQ(std::count(r.begin(), r.end(), key), c.reported ? 1 : 0)
            << WORDS[c.mode] << " picked " << c.picked << " won " << c.won;
    }
    // The pick outlives a game over, the menu and another mode; Next keeps it.
    gcc->startGame(4, M::PUZZLE);
    gcc->gameOver(6, M::CHAOS, 10);
    gcc->startLevel(8, M::PUZZLE, 0);
    // Level 8 gives nothing and level 9 gives the pass. Had startLevel(8) replaced the pick of 4,
    // it would lie above the bound of 4 and the pass would be missing.
    gcc->endLevel(8, M::PUZZLE, 0);
    gcc->endLevel(9, M::PUZZLE, 0);
    EXPECT_EQ(taken(), (Lines{"score:leaderboardChaos=10", unlocked("achievementPuzzlePassLevels")}));
}

TEST_F(GameCenterControllerTest, ABigClearOnTheTierLevelReportsTheCubesAchievement) {
    struct Tier {
        int level, cubes;
    };
    // One row per mode in id order, from Classic to Line Up, holding the level and the smallest
    // cube count for tier 1 and tier 2. The second tier may ask for fewer cubes than the first:
    // Puzzle wants 60 on level 4 but 45 on level 24.
    const std::pair<Tier, Tier> tiers[] = {{{4, 50}, {9, 80}},   {{4, 60}, {24, 45}},  {{9, 150}, {24, 60}},
                                           {{14, 100}, {29, 75}}, {{9, 120}, {19, 80}}, {{9, 90}, {29, 30}},
                                           {{14, 40}, {24, 30}}};
    for (int mode = M::CLASSIC; mode <= M::LINE_UP; ++mode) {
        const std::string word = WORDS[mode];
        const Tier both[] = {tiers[mode].first, tiers[mode].second};
        for (int tier = 0; tier < 2; ++tier) {
            const Tier t = both[tier];
            const std::string key = unlocked("achievement" + word + "ClickCubes_" + std::to_string(tier + 1));
            gcc->startLevel(t.level, mode, 0);
            // The count is a minimum and each large clear reports again, so 50 and then 90 cubes
            // on Classic level 4 give two lines. WHITE belongs to none of the click sequences
            // tested below, which keeps those achievements out of the result.
            gcc->destroyCubes(t.cubes, WHITE, t.level, mode, 0);
            gcc->destroyCubes(t.cubes + 40, WHITE, t.level, mode, 0);
            EXPECT_EQ(taken(), (Lines{key, key})) << word << " tier " << tier + 1;
            // One cube too few, then the right count one level too high and one too low: the level
            // must match exactly, unlike the count.
            gcc->destroyCubes(t.cubes - 1, WHITE, t.level, mode, 0);
            gcc->destroyCubes(t.cubes, WHITE, t.level + 1, mode, 0);
            gcc->destroyCubes(t.cubes, WHITE, t.level - 1, mode, 0);
            EXPECT_EQ(taken(), Lines{}) << word << " tier " << tier + 1;
        }
    }
    // 200 cubes exceed the highest minimum in the table, 150, so the silence comes from Arcade
    // having no such achievement.
    for (int level = 0; level < 40; ++level) gcc->destroyCubes(200, WHITE, level, M::ARCADE, 0);
    EXPECT_EQ(taken(), Lines{});
}

TEST_F(GameCenterControllerTest, TheClickSequenceOfAModeOnItsLevel) {
    struct Case {
        int mode, level;
        std::vector<Tap> taps;
        // Tap number counted from 1. From that tap on, each further tap in the case is expected to
        // report again.
        int reportedFromTap; // 0: never
    };
    // A sequence is a run of neighbouring taps that match in both cube count and colour. For
    // Classic on level 4 it is 7 blue, 5 red, 9 yellow. A wrong tap before it does no harm, so the
    // first case completes at tap 4, but a white tap inside it breaks the run. Once complete it
    // stays in the history, so the green and pink taps of the fourth case report too.
    const Case cases[] = {
        {M::CLASSIC, 4, {{3, BLUE}, {7, BLUE}, {5, RED}, {9, YELLOW}}, 4},
        {M::CLASSIC, 4, {{7, BLUE}, {7, BLUE}, {5, RED}, {9, YELLOW}}, 4},
        {M::CLASSIC, 4, {{7, BLUE}, {5, RED}, {1, WHITE}, {9, YELLOW}}, 0},
        {M::CLASSIC, 4, {{7, BLUE}, {5, RED}, {9, YELLOW}, {2, GREEN}, {4, PINK}}, 3},
        {M::CLASSIC, 5, {{7, BLUE}, {5, RED}, {9, YELLOW}}, 0},
        {M::CLASSIC, 4, {{7, RED}, {5, RED}, {9, YELLOW}}, 0},
        {M::PUZZLE, 9, {{12, BLUE}, {6, RED}, {10, YELLOW}}, 3},
        {M::ACTION, 14, {{7, GREEN}, {3, YELLOW}, {8, RED}, {5, BLUE}}, 4},
        {M::ACTION_PLUS, 14, {{5, GREEN}, {4, YELLOW}, {8, RED}, {9, BLUE}, {5, GREEN}}, 5},
        {M::QUEST, 29, {{4, BLUE}, {4, RED}, {3, YELLOW}, {4, GREEN}, {5, PINK}}, 5},
        {M::CHAOS, 9, {{8, BLUE}, {9, RED}, {7, YELLOW}}, 3},
        {M::LINE_UP, 9, {{9, BLUE}, {3, RED}, {7, YELLOW}}, 3},
        // A pattern off its level, and Arcade never.
        {M::LINE_UP, 14, {{9, BLUE}, {3, RED}, {7, YELLOW}}, 0},
        {M::ARCADE, 4, {{7, BLUE}, {5, RED}, {9, YELLOW}}, 0},
    };
    for (const auto& c : cases) {
        const std::string key = unlocked("achievement" + std::string(WORDS[c.mode]) + "SequenceClicks");
        // Empties the history, so the taps of one case cannot complete the sequence of the next.
        gcc->startLevel(c.level, c.mode, 0);
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            gcc->destroyCubes(c.taps[i].cubes, c.taps[i].color, c.level, c.mode, 0);
            const bool expected = c.reportedFromTap != 0 && int(i) + 1 >= c.reportedFromTap;
            EXPECT_EQ(taken(), expected ? Lines{key} : Lines{})
                << WORDS[c.mode] << " level " << c.level << " tap " << i + 1;
        }
    }
}

TEST_F(GameCenterControllerTest, ALevelStartEmptiesTheClickHistory) {
    const Tap first[] = {{7, BLUE}, {5, RED}};
    for (auto t : first) gcc->destroyCubes(t.cubes, t.color, 4, M::CLASSIC, 0);
    // With the first two taps forgotten, the yellow one stands alone and completes nothing.
    // Without the reset it would be the third tap of the Classic sequence.
    gcc->startLevel(4, M::CLASSIC, 0); // the same level again
    gcc->destroyCubes(9, YELLOW, 4, M::CLASSIC, 0);
    EXPECT_EQ(taken(), Lines{});
    // Taps elsewhere still enter the history, so a pattern can close on the level itself.
    gcc->startLevel(4, M::CLASSIC, 0);
    gcc->destroyCubes(7, BLUE, 3, M::CLASSIC, 0);
    gcc->destroyCubes(5, RED, 3, M::CLASSIC, 0);
    // The level is checked on the current tap and not stored with the earlier ones, so two taps on
    // level 3 and a last one on level 4 count as the sequence of level 4.
    gcc->destroyCubes(9, YELLOW, 4, M::CLASSIC, 0);
    EXPECT_EQ(taken(), Lines{unlocked("achievementClassicSequenceClicks")});
}

// Pins the exact debug text and its order: each event writes its own line first and the report it
// causes comes right after. The win on level 2 is the first Quest tier, hence the achievement line
// between endLevel and gameOver. These lines show the full key, prefix included.
TEST_F(GameCenterControllerTest, DebugLinesAndModesThatAreNoMode) {
    testsupport::CapturedDebug debug;
    gcc->startGame(2, M::QUEST);
    gcc->startLevel(2, M::QUEST, 10);
    gcc->destroyCubes(5, GREEN, 2, M::QUEST, 40);
    gcc->endLevel(2, M::QUEST, 90);
    gcc->gameOver(3, M::QUEST, 120);
    const Lines lines = debug.lines();
    const Lines expected = {
        "**GameCenterController startGame -- idLevel:2 mode:4",
        "**GameCenterController startLevel -- idLevel:2 mode:4 points:10",
        "**GameCenterController destroyCubes -- idLevel:2 mode:4 points:40 cantCubes:5 color:3",
        "**GameCenterController endLevel -- idLevel:2 mode:4 points:90",
        "**report Achievement:tessarix.achievementCompleteQuest_1",
        "**GameCenterController gameOver -- idLevel:3 mode:4 points:120",
        "**report Score:tessarix.leaderboardQuest,120",
    };
    EXPECT_EQ(lines, expected);
    // Throws away the achievement and the score of the valid events, so the check below sees just
    // what the invalid modes cause.
    taken();

    debug.clear();
    // One id below the range, the first one past ARCADE, and one far outside. They must be turned
    // away before they index a list by mode.
    for (int mode : {-1, 8, 1000}) {
        gcc->endLevel(2, mode, 0);
        gcc->gameOver(2, mode, 0);
        gcc->destroyCubes(200, BLUE, 4, mode, 0);
    }
    EXPECT_EQ(taken(), Lines{});
    EXPECT_TRUE(debug.contains("GameCenterController::gameOver;no such mode: 8;"));
}
