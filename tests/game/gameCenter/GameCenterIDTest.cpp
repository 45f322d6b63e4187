/*
 * Pins the game centre keys, both as one list of 66 in registration order and as lists indexed by
 * mode. The first test compares ALL_KEYS with strings written out in full; the second cuts ranges
 * from ALL_KEYS and compares them with the mode lists. The second therefore leans on the first:
 * once the order is known to be right, a position is enough to name a family.
 */
#include "game/gameCenter/GameCenterID.hpp"
#include "game/gamePlay/TypeGameModes.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace game;

using Lines = std::vector<std::string>;

namespace {

// Returns the names in the same order with the common prefix added, so the table below can stay
// short.
Lines withPrefix(const Lines& names) {
    Lines out;
    for (auto& n : names) out.push_back("tessarix." + n);
    return out;
}

} // namespace

// The families follow each other as 8 leaderboards, 24 completions (three tiers of 8), 6 passes,
// 14 cube clears (two tiers of 7), 7 points and 7 click sequences, 66 in total.
TEST(GameCenterIDTest, TheSixtySixKeysInRegistrationOrder) {
    const Lines expected = withPrefix({
        "leaderboardClassic", "leaderboardPuzzle", "leaderboardAction", "leaderboardActionPlus", "leaderboardQuest",
        "leaderboardChaos", "leaderboardLineUp", "leaderboardArcade",
        "achievementCompleteClassic_1", "achievementCompletePuzzle_1", "achievementCompleteAction_1",
        "achievementCompleteActionPlus_1", "achievementCompleteQuest_1", "achievementCompleteChaos_1",
        "achievementCompleteLineUp_1", "achievementCompleteArcade_1",
        "achievementCompleteClassic_2", "achievementCompletePuzzle_2", "achievementCompleteAction_2",
        "achievementCompleteActionPlus_2", "achievementCompleteQuest_2", "achievementCompleteChaos_2",
        "achievementCompleteLineUp_2", "achievementCompleteArcade_2",
        "achievementCompleteClassic_3", "achievementCompletePuzzle_3", "achievementCompleteAction_3",
        "achievementCompleteActionPlus_3", "achievementCompleteQuest_3", "achievementCompleteChaos_3",
        "achievementCompleteLineUp_3", "achievementCompleteArcade_3",
        "achievementPuzzlePassLevels", "achievementActionPassLevels", "achievementActionPlusPassLevels",
        "achievementQuestPassLevels", "achievementChaosPassLevels", "achievementLineUpPassLevels",
        "achievementClassicClickCubes_1", "achievementPuzzleClickCubes_1", "achievementActionClickCubes_1",
        "achievementActionPlusClickCubes_1", "achievementQuestClickCubes_1", "achievementChaosClickCubes_1",
        "achievementLineUpClickCubes_1",
        "achievementClassicClickCubes_2", "achievementPuzzleClickCubes_2", "achievementActionClickCubes_2",
        "achievementActionPlusClickCubes_2", "achievementQuestClickCubes_2", "achievementChaosClickCubes_2",
        "achievementLineUpClickCubes_2",
        "achievementClassicPoints", "achievementPuzzlePoints", "achievementActionPoints", "achievementActionPlusPoints",
        "achievementQuestPoints", "achievementChaosPoints", "achievementLineUpPoints",
        "achievementClassicSequenceClicks", "achievementPuzzleSequenceClicks", "achievementActionSequenceClicks",
        "achievementActionPlusSequenceClicks", "achievementQuestSequenceClicks", "achievementChaosSequenceClicks",
        "achievementLineUpSequenceClicks",
    });
    // Checks the table typed above before it is used, so a line lost there is reported as such and
    // not as a wrong ALL_KEYS.
    ASSERT_EQ(expected.size(), 66u);
    EXPECT_EQ(GameCenterID::ALL_KEYS, expected);
    // A key that occurs twice would shrink the set below 66.
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 66u);
}

TEST(GameCenterIDTest, TheModeListsHoldTheirFamiliesInModeOrder) {
    using G = GameCenterID;
    // The constants name the mode before COMPLETE, while the string has Complete before the mode,
    // so the spelling is checked directly.
    EXPECT_EQ(G::LEADERBOARD_ACTION_PLUS, "tessarix.leaderboardActionPlus");
    EXPECT_EQ(G::ACHIEVEMENT_LINE_UP_COMPLETE_2, "tessarix.achievementCompleteLineUp_2");
    EXPECT_EQ(G::ACHIEVEMENT_QUEST_CLICK_CUBES_1, "tessarix.achievementQuestClickCubes_1");

    const auto& all = G::ALL_KEYS;
    // Copies n keys beginning at position from. The casts are there because iterator offsets are
    // signed.
    auto slice = [&](std::size_t from, std::size_t n) { return Lines(all.begin() + long(from), all.begin() + long(from + n)); };
    EXPECT_EQ(G::LEADERBOARD, slice(0, 8));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_COMPLETE_1, slice(8, 8));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_COMPLETE_2, slice(16, 8));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_COMPLETE_3, slice(24, 8));
    Lines pass = slice(32, 6);
    // The blank entry keeps the list indexable by mode: Puzzle has id 1 and must be found at index
    // 1. Without it each mode would read the key of the next one.
    pass.insert(pass.begin(), ""); // Classic has none
    EXPECT_EQ(G::ACHIEVEMENT_MODES_PASS_LEVELS, pass);
    // From here on the families have seven entries, ending with Line Up at index 6, so ARCADE,
    // which is 7, must not be used as an index into them.
    EXPECT_EQ(G::ACHIEVEMENT_MODES_CLICK_CUBES_1, slice(38, 7));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_CLICK_CUBES_2, slice(45, 7));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_POINTS, slice(52, 7));
    EXPECT_EQ(G::ACHIEVEMENT_MODES_SEQUENCE_CLICKS, slice(59, 7));
    // Indexes by the mode constants themselves, which ties the list order to the ids and not just
    // to the order of the keys.
    EXPECT_EQ(G::LEADERBOARD[TypeGameModes::ARCADE], G::LEADERBOARD_ARCADE);
    EXPECT_EQ(G::ACHIEVEMENT_MODES_SEQUENCE_CLICKS[TypeGameModes::LINE_UP], G::ACHIEVEMENT_LINE_UP_SEQUENCE_CLICKS);
}
