// The game killed while it saves: a child process (tests/childProcesses/StoreSaver.cpp) saves high
// scores, unlocks and launches through the game's own code without pause and is killed with SIGKILL
// at a random moment, 200 times over one data directory. After every kill each store file must hold
// the whole content of one round, never an older round than before the kill; and the real game must
// start on what is left and read it all.
#include "game/RealGame.hpp"
#include "game/endToEnd/StoreRounds.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <set>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const STORES[3] = {storerounds::HIGH_SCORES, storerounds::LEVEL_UNLOCK, storerounds::PROFILE};

// The saver, exec'd with its standard output on a pipe; true once it says it is saving.
struct Saver {
    pid_t pid = -1;
    std::string error;

    bool start(const std::string& dataDir, const std::string& logPath) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return fail("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        std::string program = TESSARIX_STORE_SAVER;
        char* argv[] = {program.data(), const_cast<char*>(dataDir.c_str()), nullptr};
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            pid = -1;
            return fail("spawn");
        }
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        char c = 0;
        while (line != "ready\n" && poll(&p, 1, 20000) == 1 && read(out[0], &c, 1) == 1) line += c;
        close(out[0]);
        return line == "ready\n" || fail("no ready line, got \"" + line + "\"");
    }
    // SIGKILL and reap; false when the saver had ended on its own.
    bool kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        return fail("ended on its own, status " + std::to_string(status));
    }
    ~Saver() {
        if (pid > 0) kill();
    }
    bool fail(const std::string& why) {
        error = why;
        return false;
    }
};

} // namespace

TEST(StoreKill, TwoHundredKillsWhileSavingLeaveEveryStoreWholeAndNeverBehind) {
    const std::string home = testsupport::tempDir("store-kill");
    const std::string dir = home + "/data";
    const std::string log = home + "/saver.log";
    std::mt19937 random(27);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    std::set<std::string> allowed;
    for (const char* store : STORES) {
        allowed.insert(platform::LocalStore::fileNameFor(store));
        allowed.insert(platform::LocalStore::fileNameFor(store) + ".tmp");
    }
    int before[3] = {0, 0, 0};
    bool existed[3] = {false, false, false};
    int killsMidSave = 0;
    constexpr int KILLS = 200;
    for (int n = 0; n < KILLS; ++n) {
        SCOPED_TRACE("kill " + std::to_string(n));
        Saver saver;
        ASSERT_TRUE(saver.start(dir, log)) << saver.error << "\n" << testsupport::readFile(log);
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_TRUE(saver.kill()) << saver.error << "\n" << testsupport::readFile(log);

        bool midSave = false;
        if (fs::exists(dir))
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename();
                EXPECT_TRUE(allowed.count(name)) << "unexpected file " << name;
                midSave = midSave || (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0);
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
    std::cout << "kills " << KILLS << ", rounds saved " << before[0] << ", kills that left an unfinished save "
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
