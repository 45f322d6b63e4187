/*
 * Holds the text keys that tie the rules of GameCenterController to the game services, once as
 * single constants and once in lists for lookup by mode. The position in a list is the mode id, so
 * entries cannot be reordered or left out without reporting the wrong achievement. The spelling
 * matters as well: GameCenterCatalogue builds the visible titles from it, relying on the
 * "tessarix." prefix, the word "leaderboard" or "achievement", the mode word and an optional tier
 * after an underscore. A new key must also be added to ALL_KEYS to be described there.
 */
#pragma once
#include <string>
#include <vector>

namespace game {

// The game's keys of the game-services leaderboards and achievements, and the lists that index them
// by mode id (TypeGameModes). A list with 7 entries ends at Line Up: Arcade has no such achievement.
class GameCenterID {
public:
    // Leaderboards, one per mode.
    static inline const std::string LEADERBOARD_CLASSIC = "tessarix.leaderboardClassic";
    // The text after "leaderboard" doubles as the mode word, so the achievement keys must spell
    // "Puzzle" the same way for their titles to work.
    static inline const std::string LEADERBOARD_PUZZLE = "tessarix.leaderboardPuzzle";
    // "Action" is also the beginning of "ActionPlus", which is why the catalogue looks for the
    // longer word first.
    static inline const std::string LEADERBOARD_ACTION = "tessarix.leaderboardAction";
    // The capital P splits the mode word, giving the title "Action Plus best score".
    static inline const std::string LEADERBOARD_ACTION_PLUS = "tessarix.leaderboardActionPlus";
    static inline const std::string LEADERBOARD_QUEST = "tessarix.leaderboardQuest";
    static inline const std::string LEADERBOARD_CHAOS = "tessarix.leaderboardChaos";
    // Written with a capital U so that the title reads "Line Up best score".
    static inline const std::string LEADERBOARD_LINE_UP = "tessarix.leaderboardLineUp";
    // Last in the list, at index 7, which the shorter achievement lists do not reach.
    static inline const std::string LEADERBOARD_ARCADE = "tessarix.leaderboardArcade";
    // Complete the mode, tier 1.
    static inline const std::string ACHIEVEMENT_CLASSIC_COMPLETE_1 = "tessarix.achievementCompleteClassic_1";
    // Tier 1 is earned by winning level index 2, in this mode as in all the others.
    static inline const std::string ACHIEVEMENT_PUZZLE_COMPLETE_1 = "tessarix.achievementCompletePuzzle_1";
    static inline const std::string ACHIEVEMENT_ACTION_COMPLETE_1 = "tessarix.achievementCompleteAction_1";
    // Titled "Action Plus: complete, tier 1"; the digit after the underscore becomes the tier.
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_COMPLETE_1 = "tessarix.achievementCompleteActionPlus_1";
    static inline const std::string ACHIEVEMENT_QUEST_COMPLETE_1 = "tessarix.achievementCompleteQuest_1";
    static inline const std::string ACHIEVEMENT_CHAOS_COMPLETE_1 = "tessarix.achievementCompleteChaos_1";
    static inline const std::string ACHIEVEMENT_LINE_UP_COMPLETE_1 = "tessarix.achievementCompleteLineUp_1";
    // Arcade has achievements only in the three completion tiers, so its id must not be used with
    // the other achievement lists.
    static inline const std::string ACHIEVEMENT_ARCADE_COMPLETE_1 = "tessarix.achievementCompleteArcade_1";
    // Complete the mode, tier 2.
    static inline const std::string ACHIEVEMENT_CLASSIC_COMPLETE_2 = "tessarix.achievementCompleteClassic_2";
    // Earned at level index 19, while Classic reaches its tier 2 at index 9.
    static inline const std::string ACHIEVEMENT_PUZZLE_COMPLETE_2 = "tessarix.achievementCompletePuzzle_2";
    static inline const std::string ACHIEVEMENT_ACTION_COMPLETE_2 = "tessarix.achievementCompleteAction_2";
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_COMPLETE_2 = "tessarix.achievementCompleteActionPlus_2";
    static inline const std::string ACHIEVEMENT_QUEST_COMPLETE_2 = "tessarix.achievementCompleteQuest_2";
    static inline const std::string ACHIEVEMENT_CHAOS_COMPLETE_2 = "tessarix.achievementCompleteChaos_2";
    static inline const std::string ACHIEVEMENT_LINE_UP_COMPLETE_2 = "tessarix.achievementCompleteLineUp_2";
    // Arcade follows the same level indexes as Puzzle: 2, 19 and 39.
    static inline const std::string ACHIEVEMENT_ARCADE_COMPLETE_2 = "tessarix.achievementCompleteArcade_2";
    // Complete the mode, tier 3.
    static inline const std::string ACHIEVEMENT_CLASSIC_COMPLETE_3 = "tessarix.achievementCompleteClassic_3";
    // Needs level index 39, while Classic is done at index 19.
    static inline const std::string ACHIEVEMENT_PUZZLE_COMPLETE_3 = "tessarix.achievementCompletePuzzle_3";
    static inline const std::string ACHIEVEMENT_ACTION_COMPLETE_3 = "tessarix.achievementCompleteAction_3";
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_COMPLETE_3 = "tessarix.achievementCompleteActionPlus_3";
    static inline const std::string ACHIEVEMENT_QUEST_COMPLETE_3 = "tessarix.achievementCompleteQuest_3";
    static inline const std::string ACHIEVEMENT_CHAOS_COMPLETE_3 = "tessarix.achievementCompleteChaos_3";
    static inline const std::string ACHIEVEMENT_LINE_UP_COMPLETE_3 = "tessarix.achievementCompleteLineUp_3";
    static inline const std::string ACHIEVEMENT_ARCADE_COMPLETE_3 = "tessarix.achievementCompleteArcade_3";
    // Levels passed in one run.
    static inline const std::string ACHIEVEMENT_PUZZLE_PASS_LEVELS = "tessarix.achievementPuzzlePassLevels";
    // Earned by winning level index 24 in a run begun at index 14 or lower.
    static inline const std::string ACHIEVEMENT_ACTION_PASS_LEVELS = "tessarix.achievementActionPassLevels";
    // Needs a start at index 19 or lower and a win at index 29.
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_PASS_LEVELS = "tessarix.achievementActionPlusPassLevels";
    // Needs a start at index 14 or lower and a win at index 29, the longest stretch among these
    // rules.
    static inline const std::string ACHIEVEMENT_QUEST_PASS_LEVELS = "tessarix.achievementQuestPassLevels";
    // Needs a start at index 19 or lower and a win at index 34.
    static inline const std::string ACHIEVEMENT_CHAOS_PASS_LEVELS = "tessarix.achievementChaosPassLevels";
    // Needs a start at index 29 or lower and a win at index 39, the same win that completes tier
    // 3.
    static inline const std::string ACHIEVEMENT_LINE_UP_PASS_LEVELS = "tessarix.achievementLineUpPassLevels";
    // Cubes in one click, tier 1.
    static inline const std::string ACHIEVEMENT_CLASSIC_CLICK_CUBES_1 = "tessarix.achievementClassicClickCubes_1";
    // Earned by clearing at least 60 cubes with one tap on level index 4.
    static inline const std::string ACHIEVEMENT_PUZZLE_CLICK_CUBES_1 = "tessarix.achievementPuzzleClickCubes_1";
    // Needs 150 cubes on level index 9, the largest group any of these rules asks for.
    static inline const std::string ACHIEVEMENT_ACTION_CLICK_CUBES_1 = "tessarix.achievementActionClickCubes_1";
    // Needs 100 cubes on level index 14.
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_1 = "tessarix.achievementActionPlusClickCubes_1";
    // Needs 120 cubes on level index 9.
    static inline const std::string ACHIEVEMENT_QUEST_CLICK_CUBES_1 = "tessarix.achievementQuestClickCubes_1";
    // Needs 90 cubes on level index 9.
    static inline const std::string ACHIEVEMENT_CHAOS_CLICK_CUBES_1 = "tessarix.achievementChaosClickCubes_1";
    // Needs 40 cubes on level index 14.
    static inline const std::string ACHIEVEMENT_LINE_UP_CLICK_CUBES_1 = "tessarix.achievementLineUpClickCubes_1";
    // Cubes in one click, tier 2.
    static inline const std::string ACHIEVEMENT_CLASSIC_CLICK_CUBES_2 = "tessarix.achievementClassicClickCubes_2";
    // Needs 45 cubes on level index 24; tier 2 can be earned without tier 1, since each has its
    // own level.
    static inline const std::string ACHIEVEMENT_PUZZLE_CLICK_CUBES_2 = "tessarix.achievementPuzzleClickCubes_2";
    // Needs 60 cubes on level index 24.
    static inline const std::string ACHIEVEMENT_ACTION_CLICK_CUBES_2 = "tessarix.achievementActionClickCubes_2";
    // Needs 75 cubes on level index 29.
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_2 = "tessarix.achievementActionPlusClickCubes_2";
    // Needs 80 cubes on level index 19.
    static inline const std::string ACHIEVEMENT_QUEST_CLICK_CUBES_2 = "tessarix.achievementQuestClickCubes_2";
    // Needs 30 cubes on level index 29, a third of what tier 1 asks for.
    static inline const std::string ACHIEVEMENT_CHAOS_CLICK_CUBES_2 = "tessarix.achievementChaosClickCubes_2";
    // Needs 30 cubes on level index 24.
    static inline const std::string ACHIEVEMENT_LINE_UP_CLICK_CUBES_2 = "tessarix.achievementLineUpClickCubes_2";
    // Points (registered with the empty service id; no rule reports them).
    static inline const std::string ACHIEVEMENT_CLASSIC_POINTS = "tessarix.achievementClassicPoints";
    // The catalogue skips a key whose service id is empty, so being in ALL_KEYS does not by itself
    // make it appear there.
    static inline const std::string ACHIEVEMENT_PUZZLE_POINTS = "tessarix.achievementPuzzlePoints";
    static inline const std::string ACHIEVEMENT_ACTION_POINTS = "tessarix.achievementActionPoints";
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_POINTS = "tessarix.achievementActionPlusPoints";
    static inline const std::string ACHIEVEMENT_QUEST_POINTS = "tessarix.achievementQuestPoints";
    static inline const std::string ACHIEVEMENT_CHAOS_POINTS = "tessarix.achievementChaosPoints";
    static inline const std::string ACHIEVEMENT_LINE_UP_POINTS = "tessarix.achievementLineUpPoints";
    // Click sequence.
    static inline const std::string ACHIEVEMENT_CLASSIC_SEQUENCE_CLICKS = "tessarix.achievementClassicSequenceClicks";
    // Earned on level index 9 by consecutive taps that clear exactly 12 blue, 6 red and 10 yellow
    // cubes.
    static inline const std::string ACHIEVEMENT_PUZZLE_SEQUENCE_CLICKS = "tessarix.achievementPuzzleSequenceClicks";
    // On level index 14: 7 green, 3 yellow, 8 red, then 5 blue.
    static inline const std::string ACHIEVEMENT_ACTION_SEQUENCE_CLICKS = "tessarix.achievementActionSequenceClicks";
    // On level index 14: 5 green, 4 yellow, 8 red, 9 blue, then 5 green again.
    static inline const std::string ACHIEVEMENT_ACTION_PLUS_SEQUENCE_CLICKS = "tessarix.achievementActionPlusSequenceClicks";
    // On level index 29: 4 blue, 4 red, 3 yellow, 4 green, then 5 pink; the only sequence that
    // uses pink.
    static inline const std::string ACHIEVEMENT_QUEST_SEQUENCE_CLICKS = "tessarix.achievementQuestSequenceClicks";
    // On level index 9: 8 blue, 9 red, then 7 yellow.
    static inline const std::string ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS = "tessarix.achievementChaosSequenceClicks";
    // On level index 9: 9 blue, 3 red, then 7 yellow. It shares its level and colours with Chaos,
    // so only the sizes and the mode differ.
    static inline const std::string ACHIEVEMENT_LINE_UP_SEQUENCE_CLICKS = "tessarix.achievementLineUpSequenceClicks";

    // By mode id, 8 entries.
    static inline const std::vector<std::string> LEADERBOARD = {
        LEADERBOARD_CLASSIC,
        LEADERBOARD_PUZZLE,
        LEADERBOARD_ACTION,
        LEADERBOARD_ACTION_PLUS,
        LEADERBOARD_QUEST,
        LEADERBOARD_CHAOS,
        LEADERBOARD_LINE_UP,
        LEADERBOARD_ARCADE,
    };

    // By mode id, 8 entries.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_COMPLETE_1 = {
        ACHIEVEMENT_CLASSIC_COMPLETE_1,
        ACHIEVEMENT_PUZZLE_COMPLETE_1,
        ACHIEVEMENT_ACTION_COMPLETE_1,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_1,
        ACHIEVEMENT_QUEST_COMPLETE_1,
        ACHIEVEMENT_CHAOS_COMPLETE_1,
        ACHIEVEMENT_LINE_UP_COMPLETE_1,
        ACHIEVEMENT_ARCADE_COMPLETE_1,
    };

    // By mode id, 8 entries.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_COMPLETE_2 = {
        ACHIEVEMENT_CLASSIC_COMPLETE_2,
        ACHIEVEMENT_PUZZLE_COMPLETE_2,
        ACHIEVEMENT_ACTION_COMPLETE_2,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_2,
        ACHIEVEMENT_QUEST_COMPLETE_2,
        ACHIEVEMENT_CHAOS_COMPLETE_2,
        ACHIEVEMENT_LINE_UP_COMPLETE_2,
        ACHIEVEMENT_ARCADE_COMPLETE_2,
    };

    // By mode id, 8 entries.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_COMPLETE_3 = {
        ACHIEVEMENT_CLASSIC_COMPLETE_3,
        ACHIEVEMENT_PUZZLE_COMPLETE_3,
        ACHIEVEMENT_ACTION_COMPLETE_3,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_3,
        ACHIEVEMENT_QUEST_COMPLETE_3,
        ACHIEVEMENT_CHAOS_COMPLETE_3,
        ACHIEVEMENT_LINE_UP_COMPLETE_3,
        ACHIEVEMENT_ARCADE_COMPLETE_3,
    };

    // By mode id up to Line Up; Classic has none.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_PASS_LEVELS = {
        "",
        ACHIEVEMENT_PUZZLE_PASS_LEVELS,
        ACHIEVEMENT_ACTION_PASS_LEVELS,
        ACHIEVEMENT_ACTION_PLUS_PASS_LEVELS,
        ACHIEVEMENT_QUEST_PASS_LEVELS,
        ACHIEVEMENT_CHAOS_PASS_LEVELS,
        ACHIEVEMENT_LINE_UP_PASS_LEVELS,
    };

    // By mode id up to Line Up.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_CLICK_CUBES_1 = {
        ACHIEVEMENT_CLASSIC_CLICK_CUBES_1,
        ACHIEVEMENT_PUZZLE_CLICK_CUBES_1,
        ACHIEVEMENT_ACTION_CLICK_CUBES_1,
        ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_1,
        ACHIEVEMENT_QUEST_CLICK_CUBES_1,
        ACHIEVEMENT_CHAOS_CLICK_CUBES_1,
        ACHIEVEMENT_LINE_UP_CLICK_CUBES_1,
    };

    // By mode id up to Line Up.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_CLICK_CUBES_2 = {
        ACHIEVEMENT_CLASSIC_CLICK_CUBES_2,
        ACHIEVEMENT_PUZZLE_CLICK_CUBES_2,
        ACHIEVEMENT_ACTION_CLICK_CUBES_2,
        ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_2,
        ACHIEVEMENT_QUEST_CLICK_CUBES_2,
        ACHIEVEMENT_CHAOS_CLICK_CUBES_2,
        ACHIEVEMENT_LINE_UP_CLICK_CUBES_2,
    };

    // By mode id up to Line Up.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_POINTS = {
        ACHIEVEMENT_CLASSIC_POINTS,
        ACHIEVEMENT_PUZZLE_POINTS,
        ACHIEVEMENT_ACTION_POINTS,
        ACHIEVEMENT_ACTION_PLUS_POINTS,
        ACHIEVEMENT_QUEST_POINTS,
        ACHIEVEMENT_CHAOS_POINTS,
        ACHIEVEMENT_LINE_UP_POINTS,
    };

    // By mode id up to Line Up.
    static inline const std::vector<std::string> ACHIEVEMENT_MODES_SEQUENCE_CLICKS = {
        ACHIEVEMENT_CLASSIC_SEQUENCE_CLICKS,
        ACHIEVEMENT_PUZZLE_SEQUENCE_CLICKS,
        ACHIEVEMENT_ACTION_SEQUENCE_CLICKS,
        ACHIEVEMENT_ACTION_PLUS_SEQUENCE_CLICKS,
        ACHIEVEMENT_QUEST_SEQUENCE_CLICKS,
        ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS,
        ACHIEVEMENT_LINE_UP_SEQUENCE_CLICKS,
    };

    // All 66 keys, in the order start-up registers them with their service ids.
    static inline const std::vector<std::string> ALL_KEYS = {
        LEADERBOARD_CLASSIC,
        LEADERBOARD_PUZZLE,
        LEADERBOARD_ACTION,
        LEADERBOARD_ACTION_PLUS,
        LEADERBOARD_QUEST,
        LEADERBOARD_CHAOS,
        LEADERBOARD_LINE_UP,
        LEADERBOARD_ARCADE,
        ACHIEVEMENT_CLASSIC_COMPLETE_1,
        ACHIEVEMENT_PUZZLE_COMPLETE_1,
        ACHIEVEMENT_ACTION_COMPLETE_1,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_1,
        ACHIEVEMENT_QUEST_COMPLETE_1,
        ACHIEVEMENT_CHAOS_COMPLETE_1,
        ACHIEVEMENT_LINE_UP_COMPLETE_1,
        ACHIEVEMENT_ARCADE_COMPLETE_1,
        ACHIEVEMENT_CLASSIC_COMPLETE_2,
        ACHIEVEMENT_PUZZLE_COMPLETE_2,
        ACHIEVEMENT_ACTION_COMPLETE_2,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_2,
        ACHIEVEMENT_QUEST_COMPLETE_2,
        ACHIEVEMENT_CHAOS_COMPLETE_2,
        ACHIEVEMENT_LINE_UP_COMPLETE_2,
        ACHIEVEMENT_ARCADE_COMPLETE_2,
        ACHIEVEMENT_CLASSIC_COMPLETE_3,
        ACHIEVEMENT_PUZZLE_COMPLETE_3,
        ACHIEVEMENT_ACTION_COMPLETE_3,
        ACHIEVEMENT_ACTION_PLUS_COMPLETE_3,
        ACHIEVEMENT_QUEST_COMPLETE_3,
        ACHIEVEMENT_CHAOS_COMPLETE_3,
        ACHIEVEMENT_LINE_UP_COMPLETE_3,
        ACHIEVEMENT_ARCADE_COMPLETE_3,
        ACHIEVEMENT_PUZZLE_PASS_LEVELS,
        ACHIEVEMENT_ACTION_PASS_LEVELS,
        ACHIEVEMENT_ACTION_PLUS_PASS_LEVELS,
        ACHIEVEMENT_QUEST_PASS_LEVELS,
        ACHIEVEMENT_CHAOS_PASS_LEVELS,
        ACHIEVEMENT_LINE_UP_PASS_LEVELS,
        ACHIEVEMENT_CLASSIC_CLICK_CUBES_1,
        ACHIEVEMENT_PUZZLE_CLICK_CUBES_1,
        ACHIEVEMENT_ACTION_CLICK_CUBES_1,
        ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_1,
        ACHIEVEMENT_QUEST_CLICK_CUBES_1,
        ACHIEVEMENT_CHAOS_CLICK_CUBES_1,
        ACHIEVEMENT_LINE_UP_CLICK_CUBES_1,
        ACHIEVEMENT_CLASSIC_CLICK_CUBES_2,
        ACHIEVEMENT_PUZZLE_CLICK_CUBES_2,
        ACHIEVEMENT_ACTION_CLICK_CUBES_2,
        ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_2,
        ACHIEVEMENT_QUEST_CLICK_CUBES_2,
        ACHIEVEMENT_CHAOS_CLICK_CUBES_2,
        ACHIEVEMENT_LINE_UP_CLICK_CUBES_2,
        ACHIEVEMENT_CLASSIC_POINTS,
        ACHIEVEMENT_PUZZLE_POINTS,
        ACHIEVEMENT_ACTION_POINTS,
        ACHIEVEMENT_ACTION_PLUS_POINTS,
        ACHIEVEMENT_QUEST_POINTS,
        ACHIEVEMENT_CHAOS_POINTS,
        ACHIEVEMENT_LINE_UP_POINTS,
        ACHIEVEMENT_CLASSIC_SEQUENCE_CLICKS,
        ACHIEVEMENT_PUZZLE_SEQUENCE_CLICKS,
        ACHIEVEMENT_ACTION_SEQUENCE_CLICKS,
        ACHIEVEMENT_ACTION_PLUS_SEQUENCE_CLICKS,
        ACHIEVEMENT_QUEST_SEQUENCE_CLICKS,
        ACHIEVEMENT_CHAOS_SEQUENCE_CLICKS,
        ACHIEVEMENT_LINE_UP_SEQUENCE_CLICKS,
    };
};

} // namespace game
