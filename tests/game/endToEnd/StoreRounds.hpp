#pragma once
// The saves of the store-kill test, shared by the saving child (tests/childProcesses/StoreSaver.cpp)
// and the test that kills it. Round r (from 1) saves, in this order and each through the game's own
// code: the high score ("r<r>", r) in mode r % 8, the unlock of level r in that mode, and one more
// launch in the profile store. A store's content after round K is therefore known exactly, and a
// file can be told to hold the content of one whole round, and which.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace storerounds {

inline constexpr int MODES = 8;
inline constexpr int ROWS = 10;
inline const char* const HIGH_SCORES = "HighScores";
inline const char* const LEVEL_UNLOCK = "LevelUnlock";
inline const char* const PROFILE = "ManagerIAP";
inline const char* const SESSIONS = "sessionNumber";

inline std::string modeKey(int mode) { return "Mode" + std::to_string(mode); }

// The latest round of a mode up to round K, or 0 when the mode has had none.
inline int latestRound(int mode, int k) {
    if (k < 1) return 0;
    int r = k - ((k % MODES) - mode + MODES) % MODES;
    return r >= 1 ? r : 0;
}

inline nlohmann::json highScoresAfter(int k) {
    nlohmann::json content = nlohmann::json::object();
    for (int mode = 0; mode < MODES; ++mode) {
        int r = latestRound(mode, k);
        if (r == 0) continue;
        auto rows = nlohmann::json::array();
        for (; r >= 1 && int(rows.size()) < ROWS; r -= MODES)
            rows.push_back({{"name", "r" + std::to_string(r)}, {"score", r}});
        while (int(rows.size()) < ROWS) rows.push_back({{"name", "Empty"}, {"score", 0}});
        content[modeKey(mode)] = rows;
    }
    return content;
}

inline nlohmann::json levelUnlockAfter(int k) {
    nlohmann::json content = nlohmann::json::object();
    for (int mode = 0; mode < MODES; ++mode)
        if (int r = latestRound(mode, k)) content[modeKey(mode)] = r;
    return content;
}

inline nlohmann::json profileAfter(int k) { return {{SESSIONS, nlohmann::json::array({k})}}; }

// The round whose whole content a store holds: 0 for an empty (or absent) store, nothing when the
// content is that of no round at all.
inline std::optional<int> roundOf(const std::string& store, const nlohmann::json& content) {
    if (!content.is_object()) return std::nullopt;
    if (content.empty()) return 0;
    int k = 0;
    if (store == PROFILE) {
        auto found = content.find(SESSIONS);
        if (found == content.end() || !found->is_array() || found->size() != 1 || !(*found)[0].is_number_integer())
            return std::nullopt;
        k = (*found)[0].get<int>();
        return k >= 0 && content == profileAfter(k) ? std::optional<int>(k) : std::nullopt;
    }
    for (const auto& [key, value] : content.items()) {
        if (store == LEVEL_UNLOCK && value.is_number_integer()) k = std::max(k, value.get<int>());
        if (store == HIGH_SCORES && value.is_array() && !value.empty() && value[0].is_object() &&
            value[0].contains("score") && value[0]["score"].is_number_integer())
            k = std::max(k, value[0]["score"].get<int>());
    }
    const nlohmann::json expected = store == HIGH_SCORES ? highScoresAfter(k) : levelUnlockAfter(k);
    return content == expected ? std::optional<int>(k) : std::nullopt;
}

} // namespace storerounds
