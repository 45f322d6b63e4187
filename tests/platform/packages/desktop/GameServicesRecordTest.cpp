/*
 * Tests the record that keeps scores and achievements in a local file. Scores are held per board,
 * best first and at most ten, while achievements gather steps until they unlock. Dropping the
 * store's memory and loading again imitates a restart, so the checks see what was really written.
 * Damaged files are written by hand to show that loading repairs and logs them, and that the next
 * save stores the repaired form.
 */
#include "platform/packages/desktop/GameServicesRecord.hpp"

#include "platform/system/WallClock.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

using platform::GameServicesRecord;
using platform::LocalStore;
using Json = nlohmann::json;

namespace {

class GameServicesRecordTest : public ::testing::Test {
protected:
    // The directory is fresh for each case and the clock is fixed, so the recorded times can be
    // compared exactly.
    GameServicesRecordTest() : dir(testsupport::tempDir("gameservices-record")) {
        LocalStore::setDataDirectory(dir);
        platform::WallClock::fixForTesting(1'800'000'000);
    }
    ~GameServicesRecordTest() override {
        platform::WallClock::fixForTesting(std::nullopt);
        LocalStore::resetForTesting();
        LocalStore::setDataDirectory("");
    }
    // The store picks its own file name, so the path is built from that and not written out here.
    std::string file() const { return dir + "/" + LocalStore::fileNameFor(GameServicesRecord::STORE); }
    // A new process on the same file.
    void reopen() {
        // Without this reset, load() could be answered from memory and a value missing from the
        // file would go unnoticed.
        LocalStore::resetForTesting();
        GameServicesRecord::load();
    }
    // Reduces the rows to their scores, in the order in which the record returns them.
    static std::vector<std::int32_t> scores(const std::string& board) {
        std::vector<std::int32_t> out;
        for (auto& s : GameServicesRecord::scores(board)) out.push_back(s.score);
        return out;
    }
    std::string dir;
};

} // namespace

TEST_F(GameServicesRecordTest, KeepsTheBestScoresOfEachBoardAcrossARestart) {
    // Twelve scores go in and ten stay, so the two lowest, 10 and 5, drop out. The clock moves one
    // second before each, which gives the two 50s different times.
    for (std::int32_t s : {50, 10, 70, 50, 30, 90, 20, 60, 80, 40, 5, 100}) {
        platform::WallClock::advanceForTesting(1);
        ASSERT_TRUE(GameServicesRecord::submitScore("A", s).ok);
    }
    // Negative scores are valid and are not taken for missing ones.
    ASSERT_TRUE(GameServicesRecord::submitScore("B", -3).ok);
    reopen();
    EXPECT_EQ(scores("A"), (std::vector<std::int32_t>{100, 90, 80, 70, 60, 50, 50, 40, 30, 20}));
    EXPECT_EQ(scores("B"), std::vector<std::int32_t>{-3});
    EXPECT_TRUE(scores("C").empty());
    // The first of two equal scores stays above the later one; each keeps the time it was made.
    auto a = GameServicesRecord::scores("A");
    // The first 50 was the first score made, one second after the start; the other was the fourth,
    // at four seconds.
    EXPECT_EQ(a[5].time, 1'800'000'001);
    EXPECT_EQ(a[6].time, 1'800'000'004);
    // A score below a full table changes nothing, not even the file.
    const std::string before = testsupport::readFile(file());
    // The call still reports success, because a score too low for the table is not an error.
    ASSERT_TRUE(GameServicesRecord::submitScore("A", 1).ok);
    EXPECT_EQ(testsupport::readFile(file()), before);
}

TEST_F(GameServicesRecordTest, AchievementsUnlockOnceAndStepsAddUpToAnUnlock) {
    ASSERT_TRUE(GameServicesRecord::unlock("u").ok);
    // A minute passes so that a second unlock which overwrote the time would show.
    platform::WallClock::advanceForTesting(60);
    ASSERT_TRUE(GameServicesRecord::unlock("u").ok);
    // 30 + 45 gives 75, short of the total of 100. For "full", 60 + 60 would be 120, which is
    // capped at the total and unlocks it.
    ASSERT_TRUE(GameServicesRecord::increment("i", 30).ok);
    ASSERT_TRUE(GameServicesRecord::increment("i", 45).ok);
    ASSERT_TRUE(GameServicesRecord::increment("full", 60).ok);
    ASSERT_TRUE(GameServicesRecord::increment("full", 60).ok);
    ASSERT_TRUE(GameServicesRecord::reveal("r").ok);
    reopen();
    auto u = GameServicesRecord::achievement("u");
    EXPECT_TRUE(u.unlocked);
    EXPECT_EQ(u.steps, GameServicesRecord::TOTAL_STEPS);
    EXPECT_EQ(u.time, 1'800'000'000) << "the first unlock's time stays";
    auto i = GameServicesRecord::achievement("i");
    EXPECT_FALSE(i.unlocked);
    EXPECT_EQ(i.steps, 75);
    // Time belongs to the unlock, so it stays 0 while steps are still being gathered.
    EXPECT_EQ(i.time, 0);
    auto full = GameServicesRecord::achievement("full");
    EXPECT_TRUE(full.unlocked);
    EXPECT_EQ(full.steps, GameServicesRecord::TOTAL_STEPS);
    EXPECT_TRUE(GameServicesRecord::achievement("r").revealed);
    // Revealing makes an achievement visible and leaves it locked.
    EXPECT_FALSE(GameServicesRecord::achievement("r").unlocked);
    // An id that was not recorded reads as an empty achievement, so callers need no check
    // beforehand.
    EXPECT_FALSE(GameServicesRecord::achievement("never").unlocked);
}

TEST_F(GameServicesRecordTest, DamagedValuesAreSetRightLoggedAndTheValidOnesKept) {
    struct Case {
        const char* name;
        Json stored;
        std::vector<std::int32_t> scoresOfA;
        // The values are given in the order steps, unlocked, revealed, time.
        GameServicesRecord::Achievement x; // of "x"
    };
    const GameServicesRecord::Achievement none{};
    // Each fault costs only the value it touches: among the mixed rows, 9 and 7 survive. The text
    // "12" is not converted, and 4,000,000,000 is refused because a 32-bit score ends at
    // 2,147,483,647. Steps are clamped, so 250 becomes 100 and counts as unlocked with time 0,
    // while -5 becomes 0 and keeps its revealed flag.
    const Case cases[] = {
        {"sections of the wrong type", {{"leaderboards", 7}, {"achievements", "x"}}, {}, none},
        {"a board that is not a list", {{"leaderboards", {{"A", {{"score", 5}}}}}}, {}, none},
        {"rows that are not scores",
         {{"leaderboards",
           {{"A", Json::array({Json{{"score", 9}}, 3, Json{{"score", "12"}}, Json{{"score", 5e9}},
                               Json{{"score", 4'000'000'000u}}, Json{{"points", 1}}, Json{{"score", 7}}})}}}},
         {9, 7},
         none},
        {"rows out of order and too many",
         {{"leaderboards", {{"A", Json::array({Json{{"score", 1}}, Json{{"score", 2}}, Json{{"score", 3}},
                                               Json{{"score", 4}}, Json{{"score", 5}}, Json{{"score", 6}},
                                               Json{{"score", 7}}, Json{{"score", 8}}, Json{{"score", 9}},
                                               Json{{"score", 10}}, Json{{"score", 11}}, Json{{"score", 12}}})}}}},
         {12, 11, 10, 9, 8, 7, 6, 5, 4, 3},
         none},
        {"steps beyond the total", {{"achievements", {{"x", {{"steps", 250}}}}}}, {}, {100, true, false, 0}},
        {"steps below none", {{"achievements", {{"x", {{"steps", -5}, {"revealed", true}}}}}}, {}, {0, false, true, 0}},
        {"flags and times of the wrong type",
         {{"achievements", {{"x", {{"steps", "40"}, {"unlocked", "yes"}, {"revealed", 1}, {"time", -9}}}}}},
         {},
         none},
        {"an achievement that is not an object", {{"achievements", {{"x", 12}}}}, {}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old contents must leave memory before the file is replaced, or load() would not see
        // the damage.
        LocalStore::resetForTesting();
        testsupport::writeFile(file(), c.stored.dump());
        // Collects the log from here on, so the message must come from this load.
        testsupport::CapturedDebug debug;
        GameServicesRecord::load();
        EXPECT_TRUE(debug.contains("GameServicesRecord: ")) << "a damaged value is logged";
        EXPECT_EQ(scores("A"), c.scoresOfA);
        auto x = GameServicesRecord::achievement("x");
        EXPECT_EQ(x.steps, c.x.steps);
        EXPECT_EQ(x.unlocked, c.x.unlocked);
        EXPECT_EQ(x.revealed, c.x.revealed);
        EXPECT_EQ(x.time, c.x.time);
        // Set right once: the next reads find nothing more to log, and the next save writes it so.
        debug.clear();
        GameServicesRecord::scores("A");
        GameServicesRecord::achievement("x");
        EXPECT_TRUE(debug.lines().empty());
        // Saving an unrelated board writes the whole record, including the repaired parts.
        ASSERT_TRUE(GameServicesRecord::submitScore("B", 1).ok);
        reopen();
        EXPECT_EQ(scores("A"), c.scoresOfA);
        EXPECT_EQ(GameServicesRecord::achievement("x").steps, c.x.steps);
        // The log was cleared after the first repair, so a line here would mean that damage had
        // been written back to the file.
        EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    }
}
