/*
 * Checks how score tables and unlocked levels are kept in the shared store, one "Mode<n>" key per
 * game mode. Most cases put a value under such a key, call the manager, and compare both its
 * answer and what the store holds afterwards. A restart between saving and reading shows that the
 * data comes back from the store files. The loops give each case a mode number of its own, so no
 * case sees the rows of another.
 */
#include "framework/StoreTestSupport.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"

#include <gtest/gtest.h>

using nlohmann::json;
using Row = ZOLK_HighScoreData;
using Table = std::vector<ZOLK_HighScoreData>;

namespace {

// Builds the JSON form that the store is expected to hold, a list of objects with a name and a
// score. It serves both to seed a table and to check one, so a change of the stored format has to
// be made here as well.
json stored(const Table& table) {
    auto rows = json::array();
    for (const auto& r : table) rows.push_back({{"name", r.name}, {"score", r.score}});
    return rows;
}

// Names the rows P0, P1 and so on in the order given, then fills up to ten with "Empty" and 0. The
// scores are not sorted, so callers must pass them best first.
Table withScores(std::initializer_list<int> scores) {
    Table t;
    int i = 0;
    for (int s : scores) t.emplace_back("P" + std::to_string(i++), s);
    while (t.size() < 10) t.emplace_back("Empty", 0);
    return t;
}

} // namespace

class ManagerHighScoresTest : public fwtest::StoreTest {
protected:
    std::shared_ptr<ZOLK_ManagerHighScores> scores = ZOLK_ManagerHighScores::getInstance();
    // Writes straight to the store, past the manager, which is how damaged data can be planted.
    static void store(int mode, const json& value) {
        ZOLK_SharedData::saveData("HighScores", "Mode" + std::to_string(mode), value);
    }
};

TEST_F(ManagerHighScoresTest, SavingKeepsTenRowsBestFirst) {
    const Table ties = withScores({500, 300, 300, 100});
    const Table full = withScores({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    struct Case {
        const char* what;
        // No value means that nothing is stored for the mode, which differs from a stored table
        // full of empty rows.
        std::optional<Table> before;
        int score;
        bool canSave;
        // The row the score lands in, counted from 0, or -1 when it is refused.
        int index;
        Table after;
    };
    Table firstOf120 = withScores({});
    firstOf120[0] = Row("Ann", 120);
    Table firstOf0 = withScores({});
    firstOf0[0] = Row("Ann", 0);
    Table tieBelow = ties;
    // The scores 500, 300, 300, 100 hold their ties in rows 1 and 2, so a new 300 goes into row 3
    // and pushes 100 down; dropping the last empty row brings the table back to ten.
    tieBelow.insert(tieBelow.begin() + 3, Row("Ann", 300));
    tieBelow.pop_back();
    Table fullTop = full;
    fullTop.insert(fullTop.begin(), Row("Ann", 1000));
    fullTop.pop_back();
    Table fullLast = full;
    // 60 lies between the 100 in row 8 and the 50 in row 9, so it takes the last row and the 50 is
    // lost.
    fullLast[9] = Row("Ann", 60);
    // On a started table a score has to beat the last row: 50 against 50 is refused, and so is 0
    // against an empty row's 0. A mode that was never saved is the exception and takes even a 0.
    const Case cases[] = {
        {"first save of a mode", std::nullopt, 120, true, 0, firstOf120},
        {"first save with 0 still goes in on top", std::nullopt, 0, true, 0, firstOf0},
        {"a tie goes below the equal rows", ties, 300, true, 3, tieBelow},
        {"0 on a started table", ties, 0, false, -1, ties},
        {"a full table, a new best", full, 1000, true, 0, fullTop},
        {"a full table, just above the last", full, 60, true, 9, fullLast},
        {"a full table, equal to the last", full, 50, false, -1, full},
        {"a full table, below the last", full, 10, false, -1, full},
    };
    int mode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) store(mode, stored(*c.before));
        // Asked before saving on purpose. If the question itself created the empty table, the
        // first save of 0 would meet a last row of 0 and be refused.
        EXPECT_EQ(scores->canSaveScore(mode, c.score), c.canSave);
        EXPECT_EQ(scores->saveScore(mode, "Ann", c.score), c.index);
        EXPECT_EQ(scores->getHighScoresTable(mode), c.after);
        // Checked for refused scores too: the stored table must come out of them unchanged.
        EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "Mode" + std::to_string(mode)), stored(c.after));
        ++mode;
    }
}

TEST_F(ManagerHighScoresTest, TablesSurviveARestartThroughTheStoreFiles) {
    EXPECT_EQ(scores->saveScore(4, "Zoë <b>", 750), 0);
    // 900 beats the 750 saved just before, so it also lands in row 0. An empty name is accepted
    // and kept as it is, not replaced by the filler name.
    EXPECT_EQ(scores->saveScore(4, "", 900), 0);
    EXPECT_EQ(scores->saveScore(7, "Bob", 20), 0);
    restart();
    Table quest = withScores({900, 750});
    quest[0].name = "";
    quest[1].name = "Zoë <b>";
    EXPECT_EQ(scores->getHighScoresTable(4), quest);
    EXPECT_EQ(scores->getHighScoresTable(7)[0], Row("Bob", 20));
    // The table of mode 4 was read back after the restart and counts as started, so a 0 no longer
    // gets in.
    EXPECT_FALSE(scores->canSaveScore(4, 0));
    EXPECT_TRUE(scores->canSaveScore(5, 0)) << "a mode never played";
}

TEST_F(ManagerHighScoresTest, ReadingAModeNeverPlayedMakesAndSavesAnEmptyTable) {
    EXPECT_EQ(scores->getHighScoresTable(2), withScores({}));
    // The read itself has written the table, so from here on the mode counts as started.
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "Mode2"), stored(withScores({})));
    EXPECT_EQ(scores->getNamesTable(3), std::vector<std::string>(10, "Empty"));
    // Scores come out of this call as text, ready to be shown, not as numbers.
    EXPECT_EQ(scores->getScoreTable(3), std::vector<std::string>(10, "0"));
    // The table handed out is a copy.
    auto table = scores->getHighScoresTable(2);
    table[0] = Row("Mallory", 99999);
    EXPECT_EQ(scores->getHighScoresTable(2), withScores({}));
    // New settings shape only tables made afterwards.
    scores->emptyName("---");
    scores->maxScores(3);
    // Mode 2 was made with ten rows and keeps them, although the limit is now 3; mode 6, first
    // read after the change, gets three rows with the new filler name.
    EXPECT_EQ(scores->getHighScoresTable(2).size(), 10u);
    EXPECT_EQ(scores->getHighScoresTable(6), Table(3, Row("---", 0)));
    EXPECT_EQ(scores->saveScore(6, "Ann", 5), 0);
    EXPECT_EQ(scores->getScoreTable(6), (std::vector<std::string>{"5", "0", "0"}));
}

TEST_F(ManagerHighScoresTest, ADamagedTableKeepsEveryValidRowInOrderAndIsSetRight) {
    const json a40 = {{"name", "A"}, {"score", 40}};
    const json c9 = {{"name", "C"}, {"score", 9}};
    // The rows that survive close up without gaps, and filler rows bring the table back to ten.
    Table aAndC = withScores({40, 9});
    aAndC[0].name = "A";
    aAndC[1].name = "C";
    Table onlyA = withScores({40});
    onlyA[0].name = "A";
    auto onlyScore = [](int score) {
        Table t = withScores({score});
        t[0].name = "A";
        return t;
    };
    // Eleven rows scored 100 down to 90; the first ten, down to 91, are expected to stay.
    json eleven = json::array();
    Table firstTen;
    for (int i = 0; i < 11; ++i) {
        eleven.push_back({{"name", "P" + std::to_string(i)}, {"score", 100 - i}});
        if (i < 10) firstTen.emplace_back("P" + std::to_string(i), 100 - i);
    }
    struct Case {
        const char* what;
        json value;
        Table read;
        bool warned;
    };
    // A row is dropped when its name or score is missing or of the wrong type, and the rows after
    // it still count. A numeric score is repaired instead: 4.5 becomes 4, 5000000000 becomes
    // 2147483647, the largest 32-bit int, and -5 becomes 0. A value that is no list at all gives
    // an empty table.
    const Case cases[] = {
        {"a whole table", stored(aAndC), aAndC, false},
        {"too few rows", json::array({a40}), onlyA, true},
        {"a row without a score, between good ones", json::array({a40, {{"name", "B"}}, c9}), aAndC, true},
        {"a row that is no object, first", json::array({7, a40, c9}), aAndC, true},
        {"a score that is text", json::array({{{"name", "A"}, {"score", "40"}}}), withScores({}), true},
        {"a fractional score, cut toward zero", json::array({{{"name", "A"}, {"score", 4.5}}}), onlyScore(4), true},
        {"a score beyond 32 bits", json::array({{{"name", "A"}, {"score", 5000000000LL}}}), onlyScore(2147483647), true},
        {"a negative score", json::array({{{"name", "A"}, {"score", -5}}}), onlyScore(0), true},
        {"a name that is a number", json::array({{{"name", 7}, {"score", 40}}}), withScores({}), true},
        {"more rows than a table", eleven, firstTen, true},
        {"not a list", json("scores"), withScores({}), true},
    };
    int mode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case because the warning is found by its beginning, and "HighScores
        // Mode1" is also how a message about mode 10 begins.
        ZOLK_Console::getInstance()->clearLog();
        store(mode, c.value);
        EXPECT_EQ(scores->getHighScoresTable(mode), c.read);
        const std::string warning = "HighScores Mode" + std::to_string(mode);
        auto warned = [&] {
            for (const auto& m : ZOLK_Console::messages())
                if (m.typeMessage() == "Warning" && m.message().rfind(warning, 0) == 0) return true;
            return false;
        };
        EXPECT_EQ(warned(), c.warned);
        // Set right in the store, so the next read has nothing to say and the next save keeps it.
        EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "Mode" + std::to_string(mode)), stored(c.read));
        ZOLK_Console::getInstance()->clearLog();
        EXPECT_EQ(scores->getHighScoresTable(mode), c.read);
        EXPECT_FALSE(warned());
        ++mode;
    }
    // A save writes the table back whole, and the rows after a bad one with it.
    store(0, json::array({a40, {{"name", "B"}, {"score", "x"}}, c9}));
    // The first call to meet this damaged table is canSaveScore, so the repair cannot depend on a
    // table having been read beforehand.
    EXPECT_TRUE(scores->canSaveScore(0, 1));
    // The damaged B row is gone, so 30 falls between 40 and 9, in row 1. The B found after the
    // restart is the one saved here.
    EXPECT_EQ(scores->saveScore(0, "B", 30), 1);
    Table saved = withScores({40, 30, 9});
    saved[0].name = "A";
    saved[1].name = "B";
    saved[2].name = "C";
    restart();
    EXPECT_EQ(scores->getHighScoresTable(0), saved);
}

TEST_F(ManagerHighScoresTest, ALongNameIsCutToTheCharactersTheNameEntryTakes) {
    const std::string fifteen = "ÅbcdéfghijklmnØ"; // 15 characters, 17 bytes
    // The letters outside ASCII take two bytes each in UTF-8, so a cut made by bytes would shorten
    // even the second name, which is exactly at the limit and must stay whole.
    store(0, json::array({{{"name", fifteen + std::string(10000, 'x')}, {"score", 5}},
                          {{"name", fifteen}, {"score", 4}}}));
    const Table table = scores->getHighScoresTable(0);
    EXPECT_EQ(table[0], Row(fifteen, 5));
    EXPECT_EQ(table[1], Row(fifteen, 4));
}

class ManagerUnlockLevelsTest : public fwtest::StoreTest {
protected:
    std::shared_ptr<ZOLK_ManagerUnlockLevels> unlocks = ZOLK_ManagerUnlockLevels::getInstance();
};

TEST_F(ManagerUnlockLevelsTest, OnlyAHigherLevelIsSavedAndItSurvivesARestart) {
    struct Case {
        const char* what;
        std::optional<json> before;
        int level;
        bool saved;
        int after;
    };
    // The level must be strictly higher than the one kept. A kept 4.9 is read as 4, so 4 is not
    // higher and is refused; the text "7" counts as 0, so 2 is saved over it.
    const Case cases[] = {
        {"nothing kept", std::nullopt, 5, true, 5},
        {"a higher level kept", 7, 5, false, 7},
        {"the same level kept", 5, 5, false, 5},
        {"a lower level kept", 3, 5, true, 5},
        {"a fraction kept, cut toward zero", 4.9, 4, false, 4},
        {"text kept counts as nothing", "7", 2, true, 2},
    };
    int mode = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) ZOLK_SharedData::saveData("LevelUnlock", "Mode" + std::to_string(mode), *c.before);
        // The level comes first and the mode second, the reverse of the score calls above; both
        // are ints, so a swap would compile.
        EXPECT_EQ(unlocks->checkSaveLevel(c.level, mode), c.saved);
        EXPECT_EQ(unlocks->getlevelUnlock(mode), c.after);
        ++mode;
    }
    EXPECT_EQ(unlocks->getlevelUnlock(7), 0) << "a mode never saved";
    restart();
    EXPECT_EQ(unlocks->getlevelUnlock(0), 5);
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("LevelUnlock", "Mode3"), 5);
    // Mode 7 was read before the restart and still has no key: unlike a score table, an unlock
    // level is not written by being read.
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("LevelUnlock", "Mode7"));
}
