// The game killed while it saves: a child process (tests/childProcesses/StoreSaver.cpp) saves high
// scores, unlocks and launches through the game's own code without pause and is killed with SIGKILL
// at a random moment, 200 times over one data directory. After every kill each store file must hold
// the whole content of one round, never an older round than before the kill; and the real game must
// start on what is left and read it all. And two copies of the game on one data directory.
#include "game/RealGame.hpp"
#include "game/endToEnd/ChildProcesses.hpp"
#include "game/endToEnd/StoreRounds.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/app/App.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <set>

using namespace game;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using childprocess::Saver;

const char* const STORES[3] = {storerounds::HIGH_SCORES, storerounds::LEVEL_UNLOCK, storerounds::PROFILE};

// The temp file of a save of one of the stores ("<file>.tmp-" and six characters).
bool isTemp(const std::string& name) {
    for (const char* store : STORES) {
        const std::string prefix = platform::LocalStore::fileNameFor(store) + ".tmp-";
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

} // namespace

TEST(StoreKill, TwoHundredKillsWhileSavingLeaveEveryStoreWholeAndNeverBehind) {
    const std::string home = testsupport::tempDir("store-kill");
    const std::string dir = home + "/data";
    const std::string log = home + "/saver.log";
    std::mt19937 random(27);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    std::set<std::string> allowed = {platform::LocalStore::LOCK_FILE_NAME};
    for (const char* store : STORES) allowed.insert(platform::LocalStore::fileNameFor(store));
    int before[3] = {0, 0, 0};
    bool existed[3] = {false, false, false};
    int killsMidSave = 0;
    constexpr int KILLS = 200;
    // On a loaded machine the saver starts slowly and saves fewer rounds between kills: the kills go on
    // past 200 until every mode has a full table, so the check below does not hang on the machine's speed.
    constexpr int MOST_KILLS = 2000;
    int kills = 0;
    for (int n = 0; n < MOST_KILLS && (n < KILLS || before[0] < storerounds::MODES * storerounds::ROWS); ++n) {
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(n));
        Saver saver;
        ASSERT_TRUE(saver.start(dir, log)) << saver.error << "\n" << testsupport::readFile(log);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_TRUE(saver.kill()) << saver.error << "\n" << testsupport::readFile(log);

        bool midSave = false;
        if (fs::exists(dir))
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename();
                // The saver that starts next removes a temp left by the kill: there is one at most.
                EXPECT_TRUE(allowed.count(name) || (isTemp(name) && !midSave)) << "unexpected file " << name;
                midSave = midSave || isTemp(name);
            }
        killsMidSave += midSave;

        int now[3];
        for (int s = 0; s < 3; ++s) {
            const std::string file = dir + "/" + platform::LocalStore::fileNameFor(STORES[s]);
            now[s] = 0;
            if (!fs::exists(file)) {
                ASSERT_FALSE(existed[s]) << STORES[s] << " is gone";
                continue;
            }
            existed[s] = true;
            const std::string bytes = testsupport::readFile(file);
            ASSERT_FALSE(bytes.empty()) << STORES[s] << " is empty";
            const json content = json::parse(bytes, nullptr, false);
            ASSERT_FALSE(content.is_discarded()) << STORES[s] << " does not parse: " << bytes;
            const auto round = storerounds::roundOf(STORES[s], content);
            ASSERT_TRUE(round.has_value()) << STORES[s] << " holds a mix: " << bytes;
            EXPECT_GE(*round, before[s]) << STORES[s] << " went back";
            now[s] = *round;
        }
        // One round saves the stores in this order: none is more than a round behind another.
        EXPECT_GE(now[0], now[1]);
        EXPECT_GE(now[1], now[2]);
        EXPECT_GE(now[2], now[0] - 1);
        std::copy(now, now + 3, before);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) break;
    }
    std::cout << "kills " << kills << ", rounds saved " << before[0] << ", kills that left an unfinished save "
              << killsMidSave << "\n";
    // Every mode has a full table by then.
    ASSERT_GE(before[0], storerounds::MODES * storerounds::ROWS);
    // Some kills are expected to land between the temp file's creation and its rename.
    EXPECT_GT(killsMidSave, 0);

    // The game starts on what the kills left and reads every value of the last whole round.
    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    auto scores = ZOLK_ManagerHighScores::getInstance();
    auto unlocks = ZOLK_ManagerUnlockLevels::getInstance();
    const json expected = storerounds::highScoresAfter(before[0]);
    for (int mode = 0; mode < storerounds::MODES; ++mode) {
        SCOPED_TRACE(mode);
        const auto table = scores->getHighScoresTable(mode);
        ASSERT_EQ(table.size(), 10u);
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].name, expected[storerounds::modeKey(mode)][i]["name"]);
            EXPECT_EQ(table[i].score, expected[storerounds::modeKey(mode)][i]["score"]);
        }
        EXPECT_EQ(unlocks->getlevelUnlock(mode), storerounds::latestRound(mode, before[1]));
    }
    // This launch counted on top of the saved ones.
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), before[2] + 1);
}

// A second copy of the game on a data directory that a first one uses: while the first saves without
// pause (the saver holds the directory's lock as the game does), the game started on the same
// directory says so in one line and exits before it reads or writes anything there, again and again;
// the first never fails a save and keeps every one it made.
TEST(OneCopyPerDataDirectory, ASecondCopyIsRefusedAndTheFirstKeepsEverySave) {
    const std::string home = testsupport::tempDir("second-copy");
    const std::string dir = home + "/data";
    const std::string log = home + "/first.log";
    Saver first;
    ASSERT_TRUE(first.start(dir, log, /*untilEof=*/true)) << first.error << "\n" << testsupport::readFile(log);
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        const std::string err = home + "/second.err";
        // Without the lock this run would count a launch and save it.
        const int status = childprocess::runGame({"--headless", "--frames", "30", "--data-dir", dir}, err);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), platform::ALREADY_RUNNING);
        EXPECT_EQ(testsupport::readFile(err), "tessarix: the game is already running with the data directory " + dir + "\n");
    }
    EXPECT_TRUE(first.running()) << "the first copy ended before the second ones were refused";
    const int rounds = first.finish();
    ASSERT_GT(rounds, 0) << first.error << "\n" << testsupport::readFile(log);
    // The saver ends with 5 at a failed save; nor may a save have been refused below that.
    const std::string logged = testsupport::readFile(log);
    EXPECT_EQ(logged.find("Framework Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("LocalStore:"), std::string::npos) << logged;

    const std::pair<const char*, json> expected[] = {
        {storerounds::HIGH_SCORES, storerounds::highScoresAfter(rounds)},
        {storerounds::LEVEL_UNLOCK, storerounds::levelUnlockAfter(rounds)},
        {storerounds::PROFILE, storerounds::profileAfter(rounds)},
    };
    std::set<std::string> names = {platform::LocalStore::LOCK_FILE_NAME};
    for (const auto& [store, content] : expected) {
        SCOPED_TRACE(store);
        const std::string file = platform::LocalStore::fileNameFor(store);
        names.insert(file);
        EXPECT_EQ(json::parse(testsupport::readFile(dir + "/" + file), nullptr, false), content);
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.insert(entry.path().filename());
    EXPECT_EQ(found, names);
}
