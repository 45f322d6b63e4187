#include "framework/shareData/ZOLK_ManagerHighScores.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"

#include <limits>

class ZOLK_ManagerHighScores::SingletonEnforcer {};

namespace {

std::string keyOf(int mode) { return ZOLK_ManagerHighScores::MODE + std::to_string(mode); }

// A stored row: an object with a text "name" and a whole 32-bit "score".
bool readRow(const nlohmann::json& row, ZOLK_HighScoreData& out) {
    if (!row.is_object()) return false;
    auto name = row.find("name");
    auto score = row.find("score");
    if (name == row.end() || score == row.end() || !name->is_string() || !score->is_number_integer()) return false;
    // Unsigned values above the signed range read as negative through get<int64_t>.
    if (score->is_number_unsigned() && score->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    auto value = score->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return false;
    out = ZOLK_HighScoreData(name->get<std::string>(), std::int32_t(value));
    return true;
}

} // namespace

ZOLK_ManagerHighScores::ZOLK_ManagerHighScores(const SingletonEnforcer*) {}

std::shared_ptr<ZOLK_ManagerHighScores> ZOLK_ManagerHighScores::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_ManagerHighScores>([] { return std::make_shared<ZOLK_ManagerHighScores>(&token); });
}

std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::newTable() const {
    return std::vector<ZOLK_HighScoreData>(std::size_t(maxScores_ > 0 ? maxScores_ : 0), {emptyName_, 0});
}

void ZOLK_ManagerHighScores::save(int mode, const std::vector<ZOLK_HighScoreData>& table) {
    auto rows = nlohmann::json::array();
    for (const auto& row : table) rows.push_back({{"name", row.name}, {"score", row.score}});
    ZOLK_SharedData::saveData(HIGHSCORES, keyOf(mode), rows);
}

namespace {
// The stored table, or none. A damaged table is read up to its first bad row; the missing rows up to
// a full table are empty ones.
bool storedTable(int mode, const std::vector<ZOLK_HighScoreData>& empty, std::vector<ZOLK_HighScoreData>& out) {
    auto stored = ZOLK_SharedData::readKeyData(ZOLK_ManagerHighScores::HIGHSCORES, keyOf(mode));
    if (!stored) return false;
    out.clear();
    if (stored->is_array()) {
        for (const auto& row : *stored) {
            ZOLK_HighScoreData entry;
            if (!readRow(row, entry)) break;
            out.push_back(std::move(entry));
        }
    }
    for (std::size_t i = out.size(); i < empty.size(); ++i) out.push_back(empty[i]);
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
    if (!storedTable(mode, newTable(), table)) return true;
    for (const auto& row : table)
        if (score > row.score) return true;
    return false;
}

int ZOLK_ManagerHighScores::saveScore(int mode, const std::string& name, int score) {
    std::vector<ZOLK_HighScoreData> table;
    if (!storedTable(mode, newTable(), table)) {
        table = newTable();
        if (table.empty()) table.emplace_back(name, score);
        else table.front() = ZOLK_HighScoreData(name, score);
        save(mode, table);
        return 0;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].score < score) {
            table.insert(table.begin() + std::ptrdiff_t(i), ZOLK_HighScoreData(name, score));
            table.pop_back();
            save(mode, table);
            return int(i);
        }
    }
    return -1;
}

std::vector<ZOLK_HighScoreData> ZOLK_ManagerHighScores::getHighScoresTable(int mode) { return tableOrNew(mode); }

std::vector<std::string> ZOLK_ManagerHighScores::getNamesTable(int mode) {
    std::vector<std::string> names;
    for (const auto& row : tableOrNew(mode)) names.push_back(row.name);
    return names;
}

std::vector<std::string> ZOLK_ManagerHighScores::getScoreTable(int mode) {
    std::vector<std::string> scores;
    for (const auto& row : tableOrNew(mode)) scores.push_back(std::to_string(row.score));
    return scores;
}
