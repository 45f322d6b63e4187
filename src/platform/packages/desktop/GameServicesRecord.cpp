/*
 * Keeps leaderboard scores and achievements in a local store, in two sections keyed by id.
 * Operations open the store, read the JSON through functions that also repair damaged values in
 * place, and work on the typed result. A change is written back as JSON and flushed, while a call
 * with nothing to change returns a default result without a flush. load() and the two query
 * methods repair the data in memory but do not flush it themselves.
 */
#include "platform/packages/desktop/GameServicesRecord.hpp"

#include "platform/system/DebugOutput.hpp"
#include "platform/system/WallClock.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {

namespace {

using Json = nlohmann::json;

const char* const LEADERBOARDS = "leaderboards";
const char* const ACHIEVEMENTS = "achievements";

// The ids are settings of the service account: what was wrong is logged, never which entry.
void setRight(const std::string& what) { debugLine(std::string("GameServicesRecord: ") + what + "; set right"); }

std::shared_ptr<LocalStore> store() { return LocalStore::open(GameServicesRecord::STORE); }

// A whole number in [low, high], or none (not a whole number, or out of that range).
std::optional<std::int64_t> whole(const Json& value, std::int64_t low, std::int64_t high) {
    // Unsigned numbers are handled first, since one above the signed 64-bit maximum would turn
    // negative in the cast and might pass the range check. With 32-bit limits, 3000000000 gives
    // none.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        const auto n = std::int64_t(u);
        return n >= low && n <= high ? std::optional(n) : std::nullopt;
    }
    // A number stored with a fraction part, even 5.0, is not an integer here and gives none.
    if (!value.is_number_integer()) return std::nullopt;
    const auto n = value.get<std::int64_t>();
    return n >= low && n <= high ? std::optional(n) : std::nullopt;
}

constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t TIME_HIGH = std::numeric_limits<std::int64_t>::max();

// The store's section as an object (anything else there is replaced by an empty one).
Json& section(LocalStore& s, const char* name) {
    Json& data = s.data();
    if (!data.is_object()) data = Json::object(); // the store hands out objects only; kept safe all the same
    Json& part = data[name];
    if (!part.is_object()) {
        // Null is what data[name] has just made for a missing section; that is no damage, so it is
        // not logged.
        if (!part.is_null()) setRight(std::string("the ") + name + " are not an object");
        part = Json::object();
    }
    return part;
}

// A time field: calendar seconds, 0 when missing or damaged.
std::int64_t timeOf(const Json& entry, const char* what) {
    auto t = entry.find("time");
    if (t == entry.end()) return 0;
    if (auto n = whole(*t, 0, TIME_HIGH)) return *n;
    setRight(std::string("a ") + what + " time is not a time");
    return 0;
}

Json toJson(const std::vector<GameServicesRecord::Score>& scores) {
    Json rows = Json::array();
    for (auto& s : scores) rows.push_back({{"score", s.score}, {"time", s.time}});
    return rows;
}

Json toJson(const GameServicesRecord::Achievement& a) {
    return {{"steps", a.steps}, {"unlocked", a.unlocked}, {"time", a.time}, {"revealed", a.revealed}};
}

// The scores of one stored board, valid rows only, best first, at most SCORES_KEPT; the stored value is
// rewritten when it was not so already.
std::vector<GameServicesRecord::Score> readScores(Json& board) {
    std::vector<GameServicesRecord::Score> out;
    if (!board.is_array()) {
        setRight("a leaderboard is not a list of scores");
        board = Json::array();
        return out;
    }
    for (const Json& row : board) {
        auto score = row.is_object() && row.contains("score") ? whole(row["score"], INT32_LOW, INT32_HIGH)
                                                              : std::nullopt;
        if (!score) {
            setRight("a leaderboard row is not a score: skipped");
            continue;
        }
        // The cast loses nothing, as whole() has already held the score to 32 bits. A damaged time
        // does not cost the row; it becomes 0.
        out.push_back({std::int32_t(*score), timeOf(row, "score")});
    }
    const auto better = [](const GameServicesRecord::Score& a, const GameServicesRecord::Score& b) {
        return a.score > b.score;
    };
    if (!std::is_sorted(out.begin(), out.end(), better)) {
        setRight("a leaderboard is not in order");
        // Stable, so equal scores keep their stored order.
        std::stable_sort(out.begin(), out.end(), better);
    }
    if (out.size() > GameServicesRecord::SCORES_KEPT) {
        // Cut only after sorting, so the rows lost are the lowest.
        setRight("a leaderboard holds more than its best scores");
        out.resize(GameServicesRecord::SCORES_KEPT);
    }
    Json fixed = toJson(out);
    // Comparing the whole value also catches skipped rows, replaced times and extra fields, which
    // the rewrite drops.
    if (fixed != board) board = std::move(fixed);
    return out;
}

// One stored achievement, set right in place.
GameServicesRecord::Achievement readAchievement(Json& entry) {
    // Fields that are missing or unusable keep the defaults set here.
    GameServicesRecord::Achievement a;
    if (!entry.is_object()) {
        setRight("an achievement is not an object");
        entry = toJson(a);
        return a;
    }
    if (auto steps = entry.find("steps"); steps != entry.end()) {
        if (auto n = whole(*steps, 0, GameServicesRecord::TOTAL_STEPS)) {
            a.steps = std::int32_t(*n);
        } else {
            setRight("an achievement's steps are out of range");
            // A count beyond the total is a full one; anything else starts again from none.
            a.steps = steps->is_number() && steps->get<double>() > GameServicesRecord::TOTAL_STEPS
                          ? GameServicesRecord::TOTAL_STEPS
                          : 0;
        }
    }
    for (auto [field, flag] : {std::pair{"unlocked", &a.unlocked}, std::pair{"revealed", &a.revealed}}) {
        auto value = entry.find(field);
        if (value == entry.end()) continue;
        if (value->is_boolean()) {
            *flag = value->get<bool>();
        } else {
            setRight(std::string("an achievement's ") + field + " flag is not a flag");
        }
    }
    a.time = timeOf(entry, "unlock");
    // Only this direction is corrected. An unlocked achievement with fewer steps is left as it is,
    // and unlock() fills in its steps.
    if (a.steps == GameServicesRecord::TOTAL_STEPS && !a.unlocked) {
        setRight("an achievement with all its steps is not unlocked");
        a.unlocked = true;
    }
    Json fixed = toJson(a);
    if (fixed != entry) entry = std::move(fixed);
    return a;
}

// The achievement's entry, made when missing.
Json& achievementEntry(LocalStore& s, const std::string& id) {
    Json& part = section(s, ACHIEVEMENTS);
    // Looking up a missing id adds a null. It gets the defaults at once, so that readAchievement()
    // does not report it as damage.
    Json& entry = part[id];
    if (entry.is_null()) entry = toJson(GameServicesRecord::Achievement{});
    return entry;
}

LocalStore::Result saveAchievement(LocalStore& s, const std::string& id, const GameServicesRecord::Achievement& a) {
    achievementEntry(s, id) = toJson(a);
    return s.flush();
}

} // namespace

void GameServicesRecord::load() {
    // The results of the reads below are dropped; what counts is that reading repairs the entries
    // in place.
    auto s = store();
    for (auto& [id, board] : section(*s, LEADERBOARDS).items()) readScores(board);
    for (auto& [id, entry] : section(*s, ACHIEVEMENTS).items()) readAchievement(entry);
}

LocalStore::Result GameServicesRecord::submitScore(const std::string& leaderboardId, std::int32_t score) {
    auto s = store();
    Json& board = section(*s, LEADERBOARDS)[leaderboardId];
    std::vector<Score> kept = board.is_null() ? std::vector<Score>{} : readScores(board);
    // Finds the first score below the new one, so a new score goes after its equals: a 70 added to
    // 90, 70, 50 lands just before the 50.
    auto at = std::find_if(kept.begin(), kept.end(), [&](const Score& k) { return k.score < score; });
    // No kept score is lower and the board is full, so the new one has no place.
    if (at == kept.end() && kept.size() >= SCORES_KEPT) return {};
    kept.insert(at, {score, WallClock::nowSeconds()});
    // readScores() has capped the list already, so the insertion can exceed the limit by one at
    // most.
    if (kept.size() > SCORES_KEPT) kept.pop_back();
    board = toJson(kept);
    return s->flush();
}

LocalStore::Result GameServicesRecord::unlock(const std::string& achievementId) {
    auto s = store();
    Achievement a = readAchievement(achievementEntry(*s, achievementId));
    // Both are checked because an entry may be unlocked with steps missing. Such an entry is
    // filled up and saved, but keeps its first unlock time.
    if (a.unlocked && a.steps == TOTAL_STEPS) return {};
    if (!a.unlocked) a.time = WallClock::nowSeconds();
    a.unlocked = true;
    a.steps = TOTAL_STEPS;
    return saveAchievement(*s, achievementId, a);
}

LocalStore::Result GameServicesRecord::increment(const std::string& achievementId, std::int32_t steps) {
    // Returns before the store is touched, so no entry is made for the id.
    if (steps <= 0) return {};
    auto s = store();
    Achievement a = readAchievement(achievementEntry(*s, achievementId));
    if (a.unlocked) return {};
    // Added in 64 bits, as the 32-bit sum could overflow: 5 + 2147483647 is 2147483652 here and is
    // then cut to the total.
    a.steps = std::int32_t(std::min<std::int64_t>(std::int64_t(a.steps) + steps, TOTAL_STEPS));
    if (a.steps == TOTAL_STEPS) {
        a.unlocked = true;
        a.time = WallClock::nowSeconds();
    }
    return saveAchievement(*s, achievementId, a);
}

LocalStore::Result GameServicesRecord::reveal(const std::string& achievementId) {
    auto s = store();
    Achievement a = readAchievement(achievementEntry(*s, achievementId));
    // Revealing does not depend on the unlocked state and leaves steps and time alone.
    if (a.revealed) return {};
    a.revealed = true;
    return saveAchievement(*s, achievementId, a);
}

std::vector<GameServicesRecord::Score> GameServicesRecord::scores(const std::string& leaderboardId) {
    auto s = store();
    Json& part = section(*s, LEADERBOARDS);
    // find() rather than [], so that asking for an unknown board adds no entry to the store.
    auto board = part.find(leaderboardId);
    return board == part.end() ? std::vector<Score>{} : readScores(*board);
}

GameServicesRecord::Achievement GameServicesRecord::achievement(const std::string& achievementId) {
    auto s = store();
    Json& part = section(*s, ACHIEVEMENTS);
    auto entry = part.find(achievementId);
    // An unknown id gives the defaults, and nothing is stored for it.
    return entry == part.end() ? Achievement{} : readAchievement(*entry);
}

} // namespace platform
