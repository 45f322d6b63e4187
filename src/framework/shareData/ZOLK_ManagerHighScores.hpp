#pragma once
#include "framework/shareData/ZOLK_HighScoreData.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The top tables of every game mode, kept in the local store "HighScores" under "Mode<id>": each a
// list of maxScores rows {name, score}, best first. The manager keeps no copy; every call reads the
// store, and every change is written through at once.
class ZOLK_ManagerHighScores {
    class SingletonEnforcer;

public:
    static constexpr const char* HIGHSCORES = "HighScores";
    static constexpr const char* MODE = "Mode";
    // The most characters of a name the name entry takes; a longer stored name is cut to them.
    static constexpr std::size_t MAX_NAME_CHARS = 15;
    // The rows of a table by default.
    static constexpr int TABLE_ROWS = 10;

    explicit ZOLK_ManagerHighScores(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_ManagerHighScores> getInstance();

    // True when the mode has no table yet, or the score beats at least one row.
    bool canSaveScore(int mode, int score);
    // The index where the row went in, or -1 when every row is at least as high. The first save of a
    // mode starts its table and lands at 0 whatever the score.
    int saveScore(int mode, const std::string& name, int score);
    // A copy of the mode's table (made and saved first if there is none).
    std::vector<ZOLK_HighScoreData> getHighScoresTable(int mode);
    std::vector<std::string> getNamesTable(int mode);
    std::vector<std::string> getScoreTable(int mode);

    // The table a stored value stands for: every row that is an object with a text "name" and a
    // number "score", in stored order, the name cut to MAX_NAME_CHARS, the score to a whole number in
    // [0, 2^31 - 1]; a bad row is skipped, rows beyond the longer of `empty` (a new table) and
    // TABLE_ROWS are dropped, and a table shorter than `empty` is filled from it. `why` says what had to be set right (empty
    // when the stored value was a whole table already).
    static std::vector<ZOLK_HighScoreData> readTable(const nlohmann::json& stored,
                                                     const std::vector<ZOLK_HighScoreData>& empty, std::string& why);

    // Both apply to tables made from now on.
    const std::string& emptyName() const { return emptyName_; }
    void emptyName(const std::string& name) { emptyName_ = name; }
    int maxScores() const { return maxScores_; }
    void maxScores(int n) { maxScores_ = n; }

private:
    std::vector<ZOLK_HighScoreData> newTable() const;
    void save(int mode, const std::vector<ZOLK_HighScoreData>& table);
    std::vector<ZOLK_HighScoreData> tableOrNew(int mode);

    std::string emptyName_ = "Empty";
    int maxScores_ = TABLE_ROWS;
};
