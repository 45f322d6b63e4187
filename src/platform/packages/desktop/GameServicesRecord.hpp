#pragma once
#include "platform/store/LocalStore.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What the game services keep on a desktop, where this computer is the player's account: each
// leaderboard's best scores and each achievement's progress, in the local store STORE:
//
//   {"leaderboards": {"<leaderboard id>": [{"score": 1200, "time": <seconds>}, ...best first]},
//    "achievements": {"<achievement id>": {"steps": 40, "unlocked": false, "time": <seconds>,
//                                          "revealed": true}}}
//
// Times are calendar seconds (WallClock): when the score was made, when the achievement unlocked.
// Every change saves the whole store at once. A read sets right what it finds damaged (a value of the
// wrong type or out of range, a row that is not a score), logs it, and keeps everything valid around
// it; the corrected content goes to the file with the next save.
class GameServicesRecord {
public:
    static constexpr const char* STORE = "LocalGameServices";
    // Scores kept per leaderboard, best first.
    static constexpr std::size_t SCORES_KEPT = 10;
    // An achievement's steps, as percent: the adapter's increments are its percent reports.
    static constexpr std::int32_t TOTAL_STEPS = 100;

    struct Score {
        std::int32_t score = 0;
        std::int64_t time = 0;
    };
    struct Achievement {
        std::int32_t steps = 0;
        bool unlocked = false;
        bool revealed = false;
        std::int64_t time = 0; // of the unlock; 0 while locked
    };

    // Opens the store now (a damaged file is set aside at this first open) and sets right what it holds.
    static void load();

    // Keeps the score when it is among the best SCORES_KEPT; an equal score stays below the earlier one.
    static LocalStore::Result submitScore(const std::string& leaderboardId, std::int32_t score);
    // Unlocking again keeps the first unlock's time.
    static LocalStore::Result unlock(const std::string& achievementId);
    // Adds steps (positive), up to TOTAL_STEPS, which unlocks.
    static LocalStore::Result increment(const std::string& achievementId, std::int32_t steps);
    static LocalStore::Result reveal(const std::string& achievementId);

    static std::vector<Score> scores(const std::string& leaderboardId);
    static Achievement achievement(const std::string& achievementId);

    GameServicesRecord() = delete;
};

} // namespace platform
