/*
 * A plain pair of name and score, compared member by member, that starts with no name and 0.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One row of a high-score table.
struct ZOLK_HighScoreData {
    std::string name;
    std::int32_t score = 0;

    ZOLK_HighScoreData() = default;
    ZOLK_HighScoreData(std::string n, std::int32_t s) : name(std::move(n)), score(s) {}

    friend bool operator==(const ZOLK_HighScoreData&, const ZOLK_HighScoreData&) = default;
};
