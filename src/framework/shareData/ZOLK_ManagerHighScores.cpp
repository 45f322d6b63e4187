/*
 * Keeps one table of names and scores per mode in the shared store, as a JSON array. Reads go
 * through storedTable, which has readTable turn the stored value into rows and puts the result
 * back if something had to change. Where no table exists, saveScore and the table getters store a
 * new one, while canSaveScore does not. Nothing here sorts: rows keep their stored order, and
 * saveScore inserts ahead of the first lower score, so a descending table stays descending.
 */
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include <algorithm>
#include <limits>

class ZOLK_ManagerHighScores::SingletonEnforcer {};

namespace {

// Stored tables are found by this key alone, so building it differently would leave the existing
// ones unread.
std::string keyOf(int mode) { return ZOLK_ManagerHighScores::MODE + std::to_string(mode); }

// A stored row: an object with a text "name" and a number "score"; the name cut to the characters
// the name entry takes, the score to a whole number of the range scores have. False for anything else.
bool readRow(const nlohmann::json& row, ZOLK_HighScoreData& out, int& setRight) {
    if (!row.is_object()) return false;
    auto name = row.find("name");
    auto score = row.find("score");
    if (name == row.end() || score == row.end() || !name->is_string()) return false;
    auto value = ZOLK_StoredValues::integer(*score, 0, std::numeric_limits<std::int32_t>::max());
    if (!value) return false;
    out = ZOLK_HighScoreData(ZOLK_StoredValues::text(name->get_ref<const std::string&>(),
                                                     ZOLK_ManagerHighScores::MAX_NAME_CHARS),
                             std::int32_t(*value));
    // The || adds at most 1, so a row with both a cut name and a changed score counts once.
    setRight += out.name.size() != name->get_ref<const std::string&>().size() || *score != *value;
    return true;
}

nlohmann::json toJson(const std::vector<ZOLK_HighScoreData>& table) {
    auto rows = nlohmann::json::array();
    for (const auto& row : table) rows.push_back({{"name", row.name}, {"score", row.score}});
    return rows;
}

} // namespace

ZOLK_ManagerHighScores::ZOLK_ManagerHighScores(const SingletonEnforcer*) {}

std::shared_ptr<ZOLK_ManagerHighScores> ZOLK_ManagerHighScores::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_ManagerHighScores>([] { return std::make_shared<ZOLK_ManagerHighScores>(&token); });
}

std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::newTable() const {
    // A negative maxScores_ would become a huge size_t, so it counts as 0 and gives an empty
    // table.
    return std::vector<ZOLK_HighScoreData>(std::size_t(maxScores_ > 0 ? maxScores_ : 0), {emptyName_, 0});
}

void ZOLK_ManagerHighScores::save(int mode, const std::vector<ZOLK_HighScoreData>& table) {
    ZOLK_SharedData::saveData(HIGHSCORES, keyOf(mode), toJson(table));
}

// Good rows come first, in stored order, then rows from empty fill the gap. With 5 empty rows and
// 4 stored ones, one of them bad, 3 are kept and 2 added, and why reads "1 bad rows skipped, 2
// rows missing, filled with empty ones".
std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::readTable(const nlohmann::json& stored,
                                                                  const std::vector<ZOLK_HighScoreData>& empty,
                                                                  std::string& why) {
    // A table made with another maxScores keeps its length, up to the default table's.
    const std::size_t longest = std::max(empty.size(), std::size_t(TABLE_ROWS));
    std::vector<ZOLK_HighScoreData> table;
    int bad = 0, setRight = 0, beyond = 0;
    if (stored.is_array()) {
        for (const auto& row : stored) {
            // Rows past the limit are counted without being checked, so a bad one there counts as
            // beyond, not as bad.
            if (table.size() == longest) {
                ++beyond;
                continue;
            }
            ZOLK_HighScoreData entry;
            if (readRow(row, entry, setRight)) table.push_back(std::move(entry));
            else ++bad;
        }
    }
    // Counted before the loop below closes the gap.
    const std::size_t missing = table.size() < empty.size() ? empty.size() - table.size() : 0;
    for (std::size_t i = table.size(); i < empty.size(); ++i) table.push_back(empty[i]);
    why.clear();
    auto add = [&why](int n, const std::string& what) {
        if (n > 0) why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    // For a value that is no array the three counters are 0 and missing rows go unreported, so
    // this is the whole reason.
    if (!stored.is_array()) why = "not a table";
    add(bad, "bad rows skipped");
    add(setRight, "rows with a name or a score out of range");
    add(beyond, "rows beyond the table dropped");
    if (stored.is_array()) add(int(missing), "rows missing, filled with empty ones");
    return table;
}

namespace {
// The stored table, or none; a damaged one is set right in the store (see readTable).
bool storedTable(int mode, const std::vector<ZOLK_HighScoreData>& empty, std::vector<ZOLK_HighScoreData>& out) {
    auto stored = ZOLK_SharedData::readKeyData(ZOLK_ManagerHighScores::HIGHSCORES, keyOf(mode));
    if (!stored) return false;
    std::string why;
    out = ZOLK_ManagerHighScores::readTable(*stored, empty, why);
    // An empty why means there was nothing to set right, so the store is left alone.
    if (!why.empty()) {
        ZOLK_StoredValues::warn("ZOLK_ManagerHighScores", ZOLK_ManagerHighScores::HIGHSCORES, keyOf(mode), why);
        *stored = toJson(out);
    }
    return true;
}
} // namespace

std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::tableOrNew(int mode) {
    std::vector<ZOLK_HighScoreData> table;
    if (storedTable(mode, newTable(), table)) return table;
    table = newTable();
    save(mode, table);
    return table;
}

bool ZOLK_ManagerHighScores::canSaveScore(int mode, int score) {
    std::vector<ZOLK_HighScoreData> table;
    // Without a stored table even a score of 0 is accepted, matching saveScore, which then writes
    // the first row without comparing.
    if (!storedTable(mode, newTable(), table)) return true;
    // An equal score does not qualify: 50 against a lowest score of 50 gives false.
    for (const auto& row : table)
        if (score > row.score) return true;
    return false;
}

int ZOLK_ManagerHighScores::saveScore(int mode, const std::string& name, int score) {
    std::vector<ZOLK_HighScoreData> table;
    if (!storedTable(mode, newTable(), table)) {
        table = newTable();
        // newTable is empty when maxScores_ is 0 or less; the score then makes a table of one row.
        if (table.empty()) table.emplace_back(name, score);
        else table.front() = ZOLK_HighScoreData(name, score);
        save(mode, table);
        return 0;
    }
    // With 90, 70, 50 stored, a new 80 goes in at index 1 and the 50 drops out. A new 70 goes in
    // at index 2, behind the equal score, because the comparison is strict. The length stays the
    // same.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].score < score) {
            table.insert(table.begin() + std::ptrdiff_t(i), ZOLK_HighScoreData(name, score));
            table.pop_back();
            save(mode, table);
            return int(i);
        }
    }
    // No row scores lower, so nothing is written.
    return -1;
}

std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::getHighScoresTable(int mode) { return tableOrNew(mode); }

std::vector<std::string> ZOLK_ManagerHighScores::getNamesTable(int mode) {
    std::vector<std::string> names;
    for (const auto& row : tableOrNew(mode)) names.push_back(row.name);
    return names;
}

// Keeps the row order of getNamesTable, so equal indexes belong together as long as no score is
// saved between the two calls.
std::vector<std::string> ZOLK_ManagerHighScores::getScoreTable(int mode) {
    std::vector<std::string> scores;
    for (const auto& row : tableOrNew(mode)) scores.push_back(std::to_string(row.score));
    return scores;
}
