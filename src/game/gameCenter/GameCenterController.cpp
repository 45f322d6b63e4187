/*
 * Checks game events against fixed per-mode tables and reports the scores and achievements they
 * earn. The mode id is the row in each table and in the key lists of GameCenterID, so the entry
 * points that look up a row pass validMode first. Two pieces of state link the events: the level
 * where the run began, set by startGame and read by endLevel, and the tap history, emptied by
 * startLevel and extended by destroyCubes.
 */
#include "game/gameCenter/GameCenterController.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "game/gamePlay/TypeGameModes.hpp"

#include <array>
#include <optional>

namespace game {

namespace {

// Fixes the number of rows in every rule table; it has to agree with the range of ids that
// validMode lets through.
constexpr int MODES = 8;

// The level indexes whose win completes tiers 1, 2 and 3 of a mode.
constexpr std::array<std::array<std::int32_t, 3>, MODES> COMPLETE_TIERS = {{
    {2, 9, 19}, // Classic
    {2, 19, 39},
    {2, 19, 39},
    {2, 19, 39},
    {2, 19, 39},
    {2, 19, 39},
    {2, 19, 39},
    {2, 19, 39}, // Arcade
}};

// A run that began at most at `startAtMost` and wins `end` passes the levels of its mode.
struct PassLevels {
    // Inclusive: a run begun exactly at this level still counts.
    std::int32_t startAtMost;
    // Compared for equality, so winning a later level does not make up for it.
    std::int32_t end;
};
// For Puzzle, a run begun at index 4 that wins index 9 qualifies, while one begun at 5 does not.
constexpr std::array<std::optional<PassLevels>, MODES> PASS_LEVELS = {{
    std::nullopt, // Classic
    PassLevels{4, 9},
    PassLevels{14, 24},
    PassLevels{19, 29},
    PassLevels{14, 29},
    PassLevels{19, 34},
    PassLevels{29, 39},
    std::nullopt, // Arcade
}};

// A tap on `level` that clears at least `cubes`.
struct ClickCubes {
    std::int32_t level;
    std::int32_t cubes;
};
// The second entry can ask for fewer cubes than the first, as for Puzzle with 60 on level 4 and 45
// on level 24, so neither implies the other.
constexpr std::array<std::optional<std::array<ClickCubes, 2>>, MODES> CLICK_CUBES = {{
    std::array<ClickCubes, 2>{{{4, 50}, {9, 80}}},    // Classic
    std::array<ClickCubes, 2>{{{4, 60}, {24, 45}}},   // Puzzle
    std::array<ClickCubes, 2>{{{9, 150}, {24, 60}}},  // Action
    std::array<ClickCubes, 2>{{{14, 100}, {29, 75}}}, // Action Plus
    std::array<ClickCubes, 2>{{{9, 120}, {19, 80}}},  // Quest
    std::array<ClickCubes, 2>{{{9, 90}, {29, 30}}},   // Chaos
    std::array<ClickCubes, 2>{{{14, 40}, {24, 30}}},  // Line Up
    std::nullopt,                                     // Arcade
}};

// Unscoped, so that the names convert to the integers stored in the sequences.
enum Color : std::int32_t { BLUE = 0, RED = 1, YELLOW = 2, GREEN = 3, PINK = 4 };

// The taps, in order, that make the sequence of a mode on its level.
struct Sequence {
    std::int32_t level;
    // Exact group sizes, not minimums as in ClickCubes.
    std::vector<std::int32_t> cubes;
    // Must be as long as cubes, because both are read with the same index.
    std::vector<std::int32_t> colors;
};
// The table holds vectors, so it is built once, on the first call, rather than at compile time.
const std::array<std::optional<Sequence>, MODES>& sequences() {
    static const std::array<std::optional<Sequence>, MODES> table = {{
        Sequence{4, {7, 5, 9}, {BLUE, RED, YELLOW}},
        Sequence{9, {12, 6, 10}, {BLUE, RED, YELLOW}},
        Sequence{14, {7, 3, 8, 5}, {GREEN, YELLOW, RED, BLUE}},
        Sequence{14, {5, 4, 8, 9, 5}, {GREEN, YELLOW, RED, BLUE, GREEN}},
        Sequence{29, {4, 4, 3, 4, 5}, {BLUE, RED, YELLOW, GREEN, PINK}},
        Sequence{9, {8, 9, 7}, {BLUE, RED, YELLOW}},
        Sequence{9, {9, 3, 7}, {BLUE, RED, YELLOW}},
        std::nullopt, // Arcade
    }};
    return table;
}

void report(const std::string& key) { ZOLK_GameCenter::getInstance()->reportAchievement(key, 100); }

std::string levelModeText(const char* operation, std::int32_t level, std::int32_t mode) {
    return std::string("**GameCenterController ") + operation + " -- idLevel:" + std::to_string(level) +
           " mode:" + std::to_string(mode);
}

} // namespace

// Defined only here and private in the header, so other code cannot create a token.
class GameCenterController::SingletonEnforcer {};

GameCenterController::GameCenterController(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("GameCenterController");
}

std::shared_ptr<GameCenterController> GameCenterController::getInstance() {
    // Static, so its address stays valid and the lambda can use it without a capture.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<GameCenterController>(
        [] { return std::make_shared<GameCenterController>(&token); });
}

// Both ends of the range are valid modes. Callers must stop on false, because the id is used next
// as an unchecked array index.
bool GameCenterController::validMode(std::int32_t mode, const char* operation) {
    if (mode >= TypeGameModes::CLASSIC && mode <= TypeGameModes::ARCADE) return true;
    ZOLK_Console::log(std::string("GameCenterController::") + operation, "no such mode: " + std::to_string(mode),
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return false;
}

// The level is stored without checking the mode, which serves only the trace here.
void GameCenterController::startGame(std::int32_t level, std::int32_t mode) {
    checkPassXLevels_startGame(level);
    ZOLK_LogSink::trace(levelModeText("startGame", level, mode));
}

void GameCenterController::startLevel(std::int32_t level, std::int32_t mode, std::int32_t points) {
    ZOLK_LogSink::trace(levelModeText("startLevel", level, mode) + " points:" + std::to_string(points));
    // Sizes and colours are cleared together to keep both lists aligned. The start of the run is
    // left alone, so a retry or the next level still belongs to the same run.
    _arrayCantClicks.clear();
    _arrayColorClicks.clear();
}

void GameCenterController::endLevel(std::int32_t level, std::int32_t mode, std::int32_t points) {
    ZOLK_LogSink::trace(levelModeText("endLevel", level, mode) + " points:" + std::to_string(points));
    // Has to come before the checks, which index the tables with mode.
    if (!validMode(mode, "endLevel")) return;
    checkAchievement_CompleteMode_EndLevel(level, mode);
    checkPassXLevels_endLevel(level, mode);
}

void GameCenterController::gameOver(std::int32_t level, std::int32_t mode, std::int32_t points) {
    ZOLK_LogSink::trace(levelModeText("gameOver", level, mode) + " points:" + std::to_string(points));
    if (!validMode(mode, "gameOver")) return;
    reportLeaderBoard_GameOver(mode, points);
}

void GameCenterController::destroyCubes(std::int32_t cubes, std::int32_t color, std::int32_t level,
                                        std::int32_t mode, std::int32_t points) {
    ZOLK_LogSink::trace(levelModeText("destroyCubes", level, mode) + " points:" + std::to_string(points) +
                        " cantCubes:" + std::to_string(cubes) + " color:" + std::to_string(color));
    if (!validMode(mode, "destroyCubes")) return;
    clickXCubesInOneClick_destroyCubes(cubes, level, mode);
    checkClickSequence_destroyCubes(cubes, color, level, mode);
}

// LEADERBOARD has an entry for Arcade too, so any valid mode can be looked up.
void GameCenterController::reportLeaderBoard_GameOver(std::int32_t mode, std::int32_t points) {
    ZOLK_GameCenter::getInstance()->reportScoreForCategory(points, GameCenterID::LEADERBOARD[mode]);
}

void GameCenterController::checkAchievement_CompleteMode_EndLevel(std::int32_t level, std::int32_t mode) {
    const std::vector<std::string>* tiers[] = {&GameCenterID::ACHIEVEMENT_MODES_COMPLETE_1,
                                               &GameCenterID::ACHIEVEMENT_MODES_COMPLETE_2,
                                               &GameCenterID::ACHIEVEMENT_MODES_COMPLETE_3};
    // Each win completes at most one tier, as the levels in a row differ: winning Classic level 9
    // reports tier 2 only.
    for (std::size_t tier = 0; tier < 3; ++tier)
        if (level == COMPLETE_TIERS[mode][tier]) report((*tiers[tier])[mode]);
}

void GameCenterController::checkPassXLevels_startGame(std::int32_t level) { _startGameLevelId = level; }

void GameCenterController::checkPassXLevels_endLevel(std::int32_t level, std::int32_t mode) {
    const auto& rule = PASS_LEVELS[mode];
    // The rule is tested first. That also keeps Arcade, which has none, away from a key list that
    // ends at Line Up.
    if (rule && _startGameLevelId <= rule->startAtMost && level == rule->end)
        report(GameCenterID::ACHIEVEMENT_MODES_PASS_LEVELS[mode]);
}

void GameCenterController::clickXCubesInOneClick_destroyCubes(std::int32_t cubes, std::int32_t level,
                                                              std::int32_t mode) {
    const auto& rule = CLICK_CUBES[mode];
    // Arcade leaves here, before its id could index the shorter key lists.
    if (!rule) return;
    if (level == (*rule)[0].level && cubes >= (*rule)[0].cubes)
        report(GameCenterID::ACHIEVEMENT_MODES_CLICK_CUBES_1[mode]);
    if (level == (*rule)[1].level && cubes >= (*rule)[1].cubes)
        report(GameCenterID::ACHIEVEMENT_MODES_CLICK_CUBES_2[mode]);
}

void GameCenterController::checkClickSequence_destroyCubes(std::int32_t cubes, std::int32_t color, std::int32_t level,
                                                           std::int32_t mode) {
    // The tap is recorded before the check so that it can be the one that completes the sequence.
    // Modes without a sequence record it too.
    _arrayCantClicks.push_back(cubes);
    _arrayColorClicks.push_back(color);
    const auto& rule = sequences()[mode];
    if (rule && level == rule->level && checkSequenceClicks(rule->cubes, rule->colors))
        report(GameCenterID::ACHIEVEMENT_MODES_SEQUENCE_CLICKS[mode]);
}

// Tries each starting point in the history, so stray taps before the pattern do no harm. With
// sizes 3, 7, 5, 9 and the pattern 7, 5, 9, start 0 fails at once and start 1 matches if the
// colours agree. A stray tap inside the pattern breaks that attempt. The history is kept after a
// match, so further taps on the level find the pattern again.
bool GameCenterController::checkSequenceClicks(const std::vector<std::int32_t>& cantCubes,
                                               const std::vector<std::int32_t>& colors) const {
    const std::size_t n = cantCubes.size();
    if (n == 0 || _arrayCantClicks.size() < n) return false;
    // Adding n to start, rather than subtracting it from the size, keeps the unsigned arithmetic
    // from wrapping.
    for (std::size_t start = 0; start + n <= _arrayCantClicks.size(); ++start) {
        std::size_t i = 0;
        while (i < n && _arrayCantClicks[start + i] == cantCubes[i] && _arrayColorClicks[start + i] == colors[i]) ++i;
        if (i == n) return true;
    }
    return false;
}

} // namespace game
