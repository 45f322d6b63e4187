#include "platform/store/LocalStore.hpp"

#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using platform::LocalStore;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr std::int64_t kPlayerId = (std::int64_t{1} << 47) - 3;
constexpr std::int64_t kTwoTo53 = std::int64_t{1} << 53;

json profileContent() {
    return {
        {"launches", 3},
        {"playerId", kPlayerId},
        {"limit", kTwoTo53},
        {"negative", -kTwoTo53},
        {"arcadeUnlocked", true},
        {"signedIn", false},
        {"name", "Zoë \"Z\" <b>"},
        {"scores", json::array({{{"name", "Ann"}, {"score", 1200}, {"level", 3}},
                                {{"name", "Bob"}, {"score", 900}, {"level", 2}}})},
        {"nested", {{"a", {{"b", json::array({1, json::array({2, 3}), json::object()})}}}}},
        {"nothing", json::array()},
    };
}

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::tempDir("store");
        dir = root + "/data/tessarix";
        LocalStore::setDataDirectory(dir);
    }
    void TearDown() override {
        LocalStore::resetForTesting();
        LocalStore::setDataDirectory("");
    }
    static std::shared_ptr<LocalStore> reopen(const std::string& name) {
        LocalStore::resetForTesting();
        return LocalStore::open(name);
    }
    std::string root;
    std::string dir;
};

TEST_F(LocalStoreTest, ContentWrittenByAnotherProcessReadsBackExactlyAndChangesInPlacePersist) {
    // Opening alone creates nothing on disk.
    EXPECT_TRUE(LocalStore::open("Other")->data().empty());
    EXPECT_FALSE(fs::exists(root + "/data"));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = LocalStore::open("ManagerIAP");
        s->data() = profileContent();
        _exit(s->flush().ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    auto store = LocalStore::open("ManagerIAP");
    EXPECT_EQ(store, LocalStore::open("ManagerIAP"));
    EXPECT_EQ(store->data(), profileContent());
    ASSERT_TRUE(store->data()["playerId"].is_number_integer());
    EXPECT_EQ(store->data()["playerId"].get<std::int64_t>(), kPlayerId);
    EXPECT_EQ(store->data()["limit"].get<std::int64_t>(), kTwoTo53);
    EXPECT_EQ(store->data()["negative"].get<std::int64_t>(), -kTwoTo53);

    // A list read from the store is the store's own: changing it changes what the next save writes.
    json& scores = store->data()["scores"];
    scores[0]["score"] = 1500;
    scores.push_back({{"name", "Cy"}, {"score", 10}, {"level", 1}});
    store->data()["launches"] = 4;
    ASSERT_TRUE(store->flush().ok);

    json expected = profileContent();
    expected["scores"][0]["score"] = 1500;
    expected["scores"].push_back({{"name", "Cy"}, {"score", 10}, {"level", 1}});
    expected["launches"] = 4;
    auto again = reopen("ManagerIAP");
    EXPECT_NE(again, store);
    EXPECT_EQ(again->data(), expected);
}

TEST_F(LocalStoreTest, UnfinishedSaveNeverReplacesTheLastWholeSave) {
    // What an interrupted save leaves next to the file: nothing written yet, half a save, a whole one.
    const std::vector<std::string> leftovers = {"", "{\"coins\": 9", "{\"coins\": 999}"};
    for (std::size_t i = 0; i < leftovers.size(); ++i) {
        SCOPED_TRACE(i);
        std::string name = "Save" + std::to_string(i);
        auto store = LocalStore::open(name);
        store->data()["coins"] = 5;
        ASSERT_TRUE(store->flush().ok);
        std::string temp = store->filePath() + ".tmp";
        writeFile(temp, leftovers[i]);

        store = reopen(name);
        EXPECT_EQ(store->data(), json({{"coins", 5}}));
        EXPECT_FALSE(fs::exists(temp));

        store->data()["coins"] = 6;
        ASSERT_TRUE(store->flush().ok);
        EXPECT_EQ(reopen(name)->data(), json({{"coins", 6}}));
        EXPECT_FALSE(fs::exists(temp));
    }
}

json generation(int gen) {
    json records = json::array();
    for (int i = 0; i < 20000; ++i) records.push_back({{"i", i}, {"gen", gen}, {"name", "record-" + std::to_string(i)}});
    return {{"gen", gen}, {"records", std::move(records)}};
}

// What a save changes in the directory, whichever way it goes about it.
std::string directoryState(const std::string& dir) {
    std::string state;
    for (auto& name : listDir(dir)) {
        struct stat st {};
        if (lstat((dir + "/" + name).c_str(), &st) != 0) continue;
        state += name + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
                 std::to_string(st.st_mtim.tv_nsec) + ";";
    }
    return state;
}

TEST_F(LocalStoreTest, ProcessKilledWhileSavingLeavesOneWholeSave) {
    auto store = LocalStore::open("Big");
    store->data() = generation(0);
    ASSERT_TRUE(store->flush().ok);

    // The kill follows the first sign of a save on disk by these delays, so it lands while the file is
    // being written, synced or renamed rather than while the content is still being encoded.
    const int delaysUs[] = {0, 0, 50, 200, 500, 1000, 2000, 5000};
    for (int delay : delaysUs) {
        SCOPED_TRACE(delay);
        const std::string before = directoryState(dir);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20); // never outlive a parent that failed before its kill
            auto s = LocalStore::open("Big");
            json& d = s->data();
            for (int gen = d["gen"].get<int>() + 1;; ++gen) {
                d["gen"] = gen;
                for (auto& r : d["records"]) r["gen"] = gen;
                s->flush();
            }
        }
        for (int spins = 0; directoryState(dir) == before && spins < 2000000; ++spins) {
        }
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        testsupport::CapturedDebug log;
        store = reopen("Big");
        EXPECT_FALSE(log.contains("corrupt"));
        ASSERT_TRUE(store->data().contains("gen"));
        int gen = store->data()["gen"].get<int>();
        EXPECT_EQ(store->data(), generation(gen));
        EXPECT_EQ(listDir(dir), std::vector<std::string>{"Big.json"});
    }
}

TEST_F(LocalStoreTest, UnreadableContentIsSetAsideAndTheStoreStartsEmpty) {
    const std::string deep = "{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}";
    const std::vector<std::string> bad = {
        "not json SECRET",
        "{\"name\": \"SECRET\", \"score\": ",
        "",
        "[\"SECRET\", 1]",
        "\"SECRET\"",
        "{\"name\": \"SECRET\"} {}",
        "{\"name\": \"SECRET\xff\xfe\"}",
        deep,
    };
    fs::create_directories(dir);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        std::string name = "Broken" + std::to_string(i);
        std::string file = LocalStore::fileNameFor(name);
        writeFile(dir + "/" + file, bad[i]);

        testsupport::CapturedDebug log;
        auto store = LocalStore::open(name);
        EXPECT_TRUE(store->data().is_object());
        EXPECT_TRUE(store->data().empty());
        EXPECT_TRUE(log.contains(file + ".corrupt-"));
        EXPECT_FALSE(log.contains("SECRET"));

        std::vector<std::string> aside;
        for (auto& n : listDir(dir))
            if (n.rfind(file + ".corrupt-", 0) == 0) aside.push_back(n);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(dir + "/" + aside[0]), bad[i]);
        EXPECT_FALSE(fs::exists(dir + "/" + file));

        store->data()["fresh"] = true;
        ASSERT_TRUE(store->flush().ok);
        EXPECT_EQ(reopen(name)->data(), json({{"fresh", true}}));
        EXPECT_EQ(readFile(dir + "/" + aside[0]), bad[i]);
    }
}

TEST_F(LocalStoreTest, RepeatedCorruptionKeepsEverySetAsideFile) {
    fs::create_directories(dir);
    std::string file = dir + "/Sound.json";
    for (const char* bytes : {"first {", "second {", "third {"}) {
        writeFile(file, bytes);
        reopen("Sound");
    }
    std::vector<std::string> kept;
    for (auto& n : listDir(dir)) kept.push_back(readFile(dir + "/" + n));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {", "third {"}));
}

TEST_F(LocalStoreTest, NamesNeverChooseAPath) {
    EXPECT_EQ(LocalStore::fileNameFor("High_Scores-2"), "High_Scores-2.json");
    EXPECT_EQ(LocalStore::fileNameFor("a/b"), "a%2Fb.json");
    EXPECT_EQ(LocalStore::fileNameFor(".."), "%2E%2E.json");
    EXPECT_EQ(LocalStore::fileNameFor("Grüße"), "Gr%C3%BC%C3%9Fe.json");
    EXPECT_EQ(LocalStore::fileNameFor(""), "%.json");

    const std::vector<std::string> names = {"a/b",    "../escape", "..",       ".",       "",          "with space",
                                            "Grüße",  "日本語",    "100%",     "%25",     "/abs/path", "a\\b",
                                            "x\ny",   "a%2Fb",     "Sound",    "sound",   "-",         std::string("nul\0in", 6)};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto store = LocalStore::open(names[i]);
        store->data()["index"] = i;
        ASSERT_TRUE(store->flush().ok) << i;
    }

    EXPECT_EQ(listDir(root), std::vector<std::string>{"data"});
    EXPECT_EQ(listDir(root + "/data"), std::vector<std::string>{"tessarix"});
    auto files = listDir(dir);
    EXPECT_EQ(files.size(), names.size());
    for (auto& f : files) {
        EXPECT_EQ(f.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_%-"),
                  f.size() - 5) << f;
        EXPECT_TRUE(f.ends_with(".json")) << f;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/" + f))) << f;
    }

    // Distinct names never share a file.
    LocalStore::resetForTesting();
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(LocalStore::open(names[i])->data()["index"], i) << i;
}

// A flush that fails reports why, and the content in memory stays for the next try.
void expectFailedFlushKeepsValue(LocalStore& store) {
    store.data()["coins"] = 7;
    testsupport::CapturedDebug log;
    auto result = store.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_NE(result.errorId, 0);
    EXPECT_FALSE(log.lines().empty());
    EXPECT_EQ(store.data()["coins"], 7);
}

TEST_F(LocalStoreTest, FlushIntoAPathThatIsNoDirectoryFailsAndKeepsTheValue) {
    writeFile(root + "/plainfile", "x");
    for (std::string where : {root + "/plainfile", root + "/plainfile/below"}) {
        SCOPED_TRACE(where);
        LocalStore::setDataDirectory(where);
        auto store = LocalStore::open("HighScores");
        expectFailedFlushKeepsValue(*store);
        EXPECT_EQ(store->flush().errorId, ENOTDIR);
        EXPECT_EQ(readFile(root + "/plainfile"), "x");
    }
}

// The data directory goes bad after the store was read: the flush fails without writing anywhere,
// and succeeds once the directory is back. Replacing it by a file fails the write for every user;
// taking the write permission away only for those that permissions bind.
TEST_F(LocalStoreTest, FlushIntoABrokenDirectoryFailsThenSucceedsOnceRepaired) {
    const bool permissionsBind = geteuid() != 0;
    for (bool byPermission : {false, true}) {
        if (byPermission && !permissionsBind) continue;
        SCOPED_TRACE(byPermission ? "read-only directory" : "directory replaced by a file");
        LocalStore::resetForTesting();
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto store = LocalStore::open("LevelUnlock");
        if (byPermission) {
            chmod(dir.c_str(), 0500);
        } else {
            fs::rename(dir, dir + ".away");
            writeFile(dir, "x");
        }
        expectFailedFlushKeepsValue(*store);
        EXPECT_EQ(store->flush().errorId, byPermission ? EACCES : ENOTDIR);
        if (byPermission) {
            EXPECT_TRUE(listDir(dir).empty());
            chmod(dir.c_str(), 0700);
        } else {
            EXPECT_EQ(readFile(dir), "x");
            EXPECT_TRUE(listDir(dir + ".away").empty());
            fs::remove(dir);
            fs::rename(dir + ".away", dir);
        }
        ASSERT_TRUE(store->flush().ok);
        EXPECT_EQ(reopen("LevelUnlock")->data(), json({{"coins", 7}}));
    }
}

// Something is at the store's path that cannot be read as a store: it is renamed aside whole, as a
// corrupt file is, the store starts empty and saves again. A file without read permission binds
// only users that permissions bind; a FIFO, a directory and a link that loops bind every user.
TEST_F(LocalStoreTest, WhatCannotBeReadIsSetAsideWholeAndTheStoreSavesAgain) {
    struct Case {
        const char* what;
        void (*make)(const std::string& file);
        bool (*intact)(const std::string& aside);
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         [](const std::string& a) { return fs::is_fifo(a); }},
        {"directory",
         [](const std::string& f) {
             fs::create_directory(f);
             writeFile(f + "/inside", "kept");
         },
         [](const std::string& a) { return readFile(a + "/inside") == "kept"; }},
        {"link to itself", [](const std::string& f) { fs::create_symlink(f, f); },
         [](const std::string& a) { return fs::is_symlink(a); }},
        {"no read permission",
         [](const std::string& f) {
             writeFile(f, "{\"coins\": 40}");
             chmod(f.c_str(), 0);
         },
         [](const std::string& a) {
             chmod(a.c_str(), 0600);
             return readFile(a) == "{\"coins\": 40}";
         }},
    };
    fs::create_directories(dir);
    for (const Case& c : cases) {
        if (std::string(c.what) == "no read permission" && geteuid() == 0) continue;
        SCOPED_TRACE(c.what);
        LocalStore::resetForTesting();
        const std::string file = dir + "/Profile.json";
        c.make(file);
        testsupport::CapturedDebug log;
        auto store = LocalStore::open("Profile");
        EXPECT_TRUE(store->data().empty());
        std::vector<std::string> aside;
        for (auto& n : listDir(dir))
            if (n.rfind("Profile.json.corrupt-", 0) == 0) aside.push_back(n);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.contains(aside[0]));
        EXPECT_TRUE(c.intact(dir + "/" + aside[0]));
        store->data()["coins"] = 7;
        ASSERT_TRUE(store->flush().ok);
        EXPECT_EQ(reopen("Profile")->data(), json({{"coins", 7}}));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// What the process could not read only because it ran short (here of file descriptors) may well
// read next time: it stays where it is, no flush replaces it, and the next start reads it. Where the
// directory forbids the rename (binds only users that permissions bind), it stays too.
TEST_F(LocalStoreTest, WhatCannotBeReadOrSetAsideIsNeverOverwritten) {
    fs::create_directories(dir);
    const std::string file = dir + "/Profile.json";
    writeFile(file, "{\"coins\": 40}");
    {
        // The undefined-behaviour sanitizer wants a descriptor the first time it checks a type: a
        // store opened before the limit lets it meet the types first.
        LocalStore::open("Other");
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // Every descriptor below the lowest free one is taken: a limit there refuses the next open.
        const int lowest = dup(0);
        ASSERT_GE(lowest, 0);
        close(lowest);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(lowest);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        auto store = LocalStore::open("Profile");
        setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_TRUE(store->data().empty());
        expectFailedFlushKeepsValue(*store);
        EXPECT_EQ(store->flush().errorId, EMFILE);
        EXPECT_EQ(listDir(dir), std::vector<std::string>{"Profile.json"});
        EXPECT_EQ(reopen("Profile")->data(), json({{"coins", 40}}));
    }
    if (geteuid() == 0) return;
    LocalStore::resetForTesting();
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    chmod(dir.c_str(), 0500);
    auto store = LocalStore::open("Profile");
    EXPECT_TRUE(store->data().empty());
    expectFailedFlushKeepsValue(*store);
    chmod(dir.c_str(), 0700);
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"Profile.json"});
}

// Under a file-size limit a save fails like one onto a full disk instead of ending the process:
// reported, the last whole save and the value in memory kept, no temp file left behind; once the
// limit is lifted the next flush writes.
TEST_F(LocalStoreTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProcess) {
    // The default action ends the process; an earlier save in this process may have changed it.
    ASSERT_NE(signal(SIGXFSZ, SIG_DFL), SIG_ERR);

    auto store = LocalStore::open("Profile");
    store->data()["coins"] = 1;
    ASSERT_TRUE(store->flush().ok);
    const std::string saved = readFile(store->filePath());

    rlimit normal{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &normal), 0);
    rlimit small = normal;
    small.rlim_cur = 4096; // the save below is larger: a part is written, then the limit is hit
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store->data()["names"] = std::string(64 * 1024, 'n');
    testsupport::CapturedDebug log;
    auto result = store->flush();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &normal), 0);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorId, EFBIG);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(store->filePath()), saved);
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"Profile.json"});
    EXPECT_EQ(store->data()["names"].get<std::string>().size(), 64u * 1024);

    ASSERT_TRUE(store->flush().ok);
    EXPECT_EQ(reopen("Profile")->data()["names"].get<std::string>().size(), 64u * 1024);
}

TEST_F(LocalStoreTest, ClearEmptiesTheContentAndDeletesTheFile) {
    auto store = LocalStore::open("GoogleAnalyticsData");
    EXPECT_TRUE(store->clear().ok); // nothing saved yet
    store->data()["events"] = json::array({"a", "b"});
    ASSERT_TRUE(store->flush().ok);

    auto result = store->clear();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(store->data().is_object());
    EXPECT_TRUE(store->data().empty());
    EXPECT_TRUE(listDir(dir).empty());
    EXPECT_TRUE(reopen("GoogleAnalyticsData")->data().empty());
}

TEST_F(LocalStoreTest, AFileOverTheCapIsSetAsideUnreadAndNoSaveWritesOne) {
    fs::create_directories(dir);
    // {"x":"..."} padded to a size: exactly the cap loads, one byte more is set aside whole.
    auto sized = [](std::size_t bytes) { return "{\"x\":\"" + std::string(bytes - 8, 'x') + "\"}"; };
    for (std::size_t size : {LocalStore::MAX_FILE_BYTES, LocalStore::MAX_FILE_BYTES + 1}) {
        SCOPED_TRACE(size);
        const std::string name = "Sized" + std::to_string(size);
        const std::string file = dir + "/" + LocalStore::fileNameFor(name);
        writeFile(file, sized(size));
        ASSERT_EQ(fs::file_size(file), size);
        testsupport::CapturedDebug log;
        auto store = LocalStore::open(name);
        const bool fits = size <= LocalStore::MAX_FILE_BYTES;
        EXPECT_EQ(store->data().contains("x"), fits);
        EXPECT_EQ(log.contains("is larger than 1048576 bytes"), !fits);
        EXPECT_EQ(fs::exists(file), fits);
        if (!fits) {
            std::vector<std::string> aside;
            for (auto& n : listDir(dir))
                if (n.rfind(LocalStore::fileNameFor(name) + ".corrupt-", 0) == 0) aside.push_back(n);
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readFile(dir + "/" + aside[0]), sized(size));
        }
    }

    // A save that would write more is refused; the file and the content in memory stay.
    auto store = LocalStore::open("Growing");
    store->data()["x"] = "small";
    ASSERT_TRUE(store->flush().ok);
    store->data()["x"] = std::string(LocalStore::MAX_FILE_BYTES, 'x');
    auto result = store->flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorId, EFBIG);
    EXPECT_EQ(reopen("Growing")->data(), json({{"x", "small"}}));
}

// The other process of these tests: an open file description of the lock file of its own.
struct OtherHolder {
    int fd = -1;
    explicit OtherHolder(const std::string& dir) {
        fs::create_directories(dir);
        fd = open((dir + "/" + LocalStore::LOCK_FILE_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    bool lock() { return flock(fd, LOCK_EX | LOCK_NB) == 0; }
    void unlock() { flock(fd, LOCK_UN); }
    ~OtherHolder() { close(fd); }
};

TEST_F(LocalStoreTest, OneProcessAtATimeHoldsTheDataDirectory) {
    {
        OtherHolder other(dir);
        ASSERT_TRUE(other.lock());
        testsupport::CapturedDebug log;
        auto refused = LocalStore::lockDataDirectory();
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.errorId, EWOULDBLOCK);
        EXPECT_TRUE(log.lines().empty()) << "the caller says it, in one line";

        other.unlock();
        ASSERT_TRUE(LocalStore::lockDataDirectory().ok);
        EXPECT_TRUE(LocalStore::lockDataDirectory().ok) << "taken again by its holder";
        EXPECT_FALSE(other.lock());
        LocalStore::unlockDataDirectory();
        EXPECT_TRUE(other.lock());
    }
    // The lock is made with its directory; the directory then holds nothing else.
    const std::string fresh = root + "/fresh/tessarix";
    LocalStore::setDataDirectory(fresh);
    ASSERT_TRUE(LocalStore::lockDataDirectory().ok);
    EXPECT_EQ(listDir(fresh), std::vector<std::string>{LocalStore::LOCK_FILE_NAME});
    struct stat st {};
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    LocalStore::resetForTesting();
    EXPECT_TRUE(OtherHolder(fresh).lock()) << "a reset lets go, as the end of a process does";

    // A data directory that cannot be one runs without the lock, and not as if it were held.
    writeFile(root + "/plain", "x");
    LocalStore::setDataDirectory(root + "/plain");
    testsupport::CapturedDebug log;
    auto result = LocalStore::lockDataDirectory();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.errorId, EWOULDBLOCK);
    EXPECT_TRUE(log.contains("running without the lock"));
}

TEST_F(LocalStoreTest, UnfinishedSavesAreRemovedOnlyWhenNoOtherProcessMaySave) {
    auto store = LocalStore::open("Save");
    store->data()["coins"] = 5;
    ASSERT_TRUE(store->flush().ok);
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"Save.json"}) << "a save leaves no temp";
    const std::vector<std::string> temps = {"Save.json.tmp", "Save.json.tmp-a1B2c3", "Save.json.tmp-ZZZZZZ"};
    // Not of our naming, or not of this store: never touched.
    const std::vector<std::string> others = {"Save.json.tmp-abc", "Save.json.tmp-abcdefg", "Save.json.tmp-ab.c_d",
                                             "Save.json.tmpfile", "Saved.json.tmp-a1B2c3", "Other.json.tmp"};
    auto plant = [&](const std::vector<std::string>& names) {
        for (auto& n : names) writeFile(dir + "/" + n, "{\"coins\": 9");
    };
    auto present = [&](const std::string& n) { return fs::exists(dir + "/" + n); };
    plant(temps);
    plant(others);
    {
        // Another process holds the lock: its saves may be under way, so its temps stay.
        OtherHolder other(dir);
        ASSERT_TRUE(other.lock());
        EXPECT_EQ(reopen("Save")->data(), json({{"coins", 5}}));
        for (auto& n : temps) EXPECT_TRUE(present(n)) << n;
        // ... and a save of this process leaves them alone too.
        LocalStore::open("Save")->data()["coins"] = 6;
        ASSERT_TRUE(LocalStore::open("Save")->flush().ok);
        for (auto& n : temps) EXPECT_TRUE(present(n)) << n;
    }
    // Nobody holds it: every temp of this store is stale.
    EXPECT_EQ(reopen("Save")->data(), json({{"coins", 6}}));
    for (auto& n : temps) EXPECT_FALSE(present(n)) << n;
    for (auto& n : others) EXPECT_TRUE(present(n)) << n;

    // Holding the lock itself, a process knows every temp there is stale.
    plant(temps);
    LocalStore::resetForTesting();
    ASSERT_TRUE(LocalStore::lockDataDirectory().ok);
    EXPECT_EQ(LocalStore::open("Save")->data(), json({{"coins", 6}}));
    for (auto& n : temps) EXPECT_FALSE(present(n)) << n;
    for (auto& n : others) EXPECT_TRUE(present(n)) << n;
}

TEST(LocalStoreDirectory, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/data", "/xdg/data/tessarix"},
        {nullptr, "/home/ann/.local/share/tessarix"},
        {"", "/home/ann/.local/share/tessarix"},
        {"relative/data", "/home/ann/.local/share/tessarix"},
    };
    setenv("HOME", "/home/ann", 1);
    for (auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(LocalStore::dataDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    LocalStore::setDataDirectory("/elsewhere/");
    EXPECT_EQ(LocalStore::dataDirectory(), "/elsewhere");
    LocalStore::setDataDirectory("");
    EXPECT_EQ(LocalStore::dataDirectory(), "/home/ann/.local/share/tessarix");
}

} // namespace
