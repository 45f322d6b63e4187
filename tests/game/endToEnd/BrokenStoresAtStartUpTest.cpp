// Every store of the game broken before a launch, one way of breaking at a time: the game still
// reaches the main menu, each broken thing is set aside whole beside its store, the stores save
// again (no save-failure report), and the next launch finds what this one saved.
#include "game/RealGame.hpp"

#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "adapters/plaudix/PlaudixClass.hpp"
#include "game/profile/ManagerIAP.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& gameStores() {
    static const std::vector<std::string> names = {
        ManagerIAP::SHARE_DATA_ID,        ZOLK_SoundManager::SHARED_DATA_NAME, ZOLK_ManagerHighScores::HIGHSCORES,
        ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK, ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA, PlaudixClass::SHARE_DATA_ID,
    };
    return names;
}

// The names beside a store's file that hold what was set aside.
std::vector<std::string> setAside(const std::string& dir, const std::string& store) {
    std::vector<std::string> found;
    const std::string prefix = platform::LocalStore::fileNameFor(store) + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (name.rfind(prefix, 0) == 0) found.push_back(dir + "/" + name);
    }
    return found;
}

bool saveFailed() {
    for (const auto& m : ZOLK_Console::messages())
        if (m.origin() == "ZOLK_SharedData::saveData") return true;
    return false;
}

struct Breakage {
    const char* what;
    // A file holding the bytes, or a directory or a FIFO in its place.
    enum Kind { PLAIN, DIRECTORY, FIFO } kind;
    std::string bytes;
};

} // namespace

class BrokenStoresAtStartUp : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenStoresAtStartUp, TheGameStartsSetsThemAsideAndSavesAgain) {
    const Breakage& broken = GetParam();
    const std::string dir = testsupport::tempDir("broken-stores") + "/data";
    fs::create_directories(dir);
    for (const auto& store : gameStores()) {
        const std::string file = dir + "/" + platform::LocalStore::fileNameFor(store);
        if (broken.kind == Breakage::PLAIN) testsupport::writeFile(file, broken.bytes);
        if (broken.kind == Breakage::DIRECTORY) {
            fs::create_directory(file);
            testsupport::writeFile(file + "/inside", store);
        }
        if (broken.kind == Breakage::FIFO) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
    }

    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    // What the screens read of the stores that the start-up leaves alone.
    ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(0);
    ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(4, 0);
    ZOLK_SharedData::readKeyData(ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA, "x");
    ZOLK_SharedData::readKeyData(PlaudixClass::SHARE_DATA_ID, "x");
    // What the playing screen's sound button does.
    ZOLK_SoundManager::getInstance()->setMute(!ZOLK_SoundManager::getInstance()->isMute());
    game.frames(5);
    EXPECT_EQ(game.state(), "StatePrincipalMenu");
    EXPECT_FALSE(saveFailed());

    for (const auto& store : gameStores()) {
        SCOPED_TRACE(store);
        const auto aside = setAside(dir, store);
        ASSERT_EQ(aside.size(), 1u);
        switch (broken.kind) {
        case Breakage::PLAIN: EXPECT_EQ(testsupport::readFile(aside[0]), broken.bytes); break;
        case Breakage::DIRECTORY: EXPECT_EQ(testsupport::readFile(aside[0] + "/inside"), store); break;
        case Breakage::FIFO: EXPECT_TRUE(fs::is_fifo(aside[0])); break;
        }
    }
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 1);
    const bool muted = ZOLK_SoundManager::getInstance()->isMute();

    ASSERT_TRUE(game.restart());
    EXPECT_FALSE(saveFailed());
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 2);
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 4);
    EXPECT_EQ(ZOLK_SoundManager::getInstance()->isMute(), muted);
    for (const auto& store : gameStores()) EXPECT_EQ(setAside(dir, store).size(), 1u) << store;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoresAtStartUp,
                         ::testing::Values(Breakage{"NotJson", Breakage::PLAIN, std::string("\0\x01garbage {", 11)},
                                           Breakage{"CutShort", Breakage::PLAIN, "{\"Mode0\": [{\"name\": \"A"},
                                           Breakage{"Empty", Breakage::PLAIN, ""},
                                           Breakage{"AList", Breakage::PLAIN, "[1, 2, 3]"},
                                           Breakage{"ADirectory", Breakage::DIRECTORY, ""},
                                           Breakage{"AFifo", Breakage::FIFO, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

// A save that a kill cut short leaves its temp file beside the last whole save: the game starts on
// the whole save and drops the unfinished one.
TEST(UnfinishedSaveAtStartUp, TheLastWholeSaveStands) {
    const std::string dir = testsupport::tempDir("unfinished-save") + "/data";
    fs::create_directories(dir);
    const std::string file = dir + "/" + platform::LocalStore::fileNameFor(ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK);
    testsupport::writeFile(file, "{\"Mode0\": 6}");
    testsupport::writeFile(file + ".tmp", "{\"Mode0\": 3");
    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 6);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_TRUE(setAside(dir, ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK).empty());
}
