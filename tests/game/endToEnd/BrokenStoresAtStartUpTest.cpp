// Every store of the game broken before a launch, one way of breaking at a time: the game still
// reaches the main menu, each broken thing is set aside whole beside its store, the stores save
// again (no save-failure report), and the next launch finds what this one saved. Then stores that
// parse but hold hostile values: every value the game reads is set right.
#include "game/RealGame.hpp"

#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"
#include "framework/media/ZOLK_SoundManager.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "adapters/plaudix/PlaudixClass.hpp"
#include "game/profile/ManagerIAP.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

using namespace adapters;
using namespace game;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Boots the whole game on a data directory whose store files were damaged beforehand and checks
// what the launch makes of them. The files must be written before the boot; the tests then read
// the outcome through the game's managers, the directory listing and the console's messages. All
// but the unfinished-save test restart the game on the same directory, which shows whether the
// repaired values were really saved. The store names returned here drive both parameterized tests,
// so a store added to the list is broken, filled and checked along with the others.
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
    // What follows the dash is left open, so a second copy set aside for the same store is found
    // too and breaks the tests' count of one.
    const std::string prefix = platform::LocalStore::fileNameFor(store) + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        // Searching backwards from position 0 can only match at the start of the name, which makes
        // this a starts-with test.
        if (name.rfind(prefix, 0) == 0) found.push_back(dir + "/" + name);
    }
    return found;
}

// Goes by the message's origin alone, so an entry of any type or wording logged under it counts as
// a failed save.
bool saveFailed() {
    for (const auto& m : ZOLK_Console::messages())
        if (m.origin() == "ZOLK_SharedData::saveData") return true;
    return false;
}

struct Breakage {
    // Also becomes the test's name suffix, so it has to be unique and made of characters
    // googletest accepts in a name.
    const char* what;
    // A file holding the bytes, or a directory or a FIFO in its place.
    enum Kind { PLAIN, DIRECTORY, FIFO } kind;
    // Used by PLAIN only; the other two kinds leave it empty.
    std::string bytes;
};

} // namespace

// Adds nothing to the googletest base; it exists to give the parameterized suite its name and
// parameter type.
class BrokenStoresAtStartUp : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenStoresAtStartUp, TheGameStartsSetsThemAsideAndSavesAgain) {
    const Breakage& broken = GetParam();
    const std::string dir = testsupport::tempDir("broken-stores") + "/data";
    fs::create_directories(dir);
    for (const auto& store : gameStores()) {
        const std::string file = dir + "/" + platform::LocalStore::fileNameFor(store);
        if (broken.kind == Breakage::PLAIN) testsupport::writeFile(file, broken.bytes);
        if (broken.kind == Breakage::DIRECTORY) {
            // The file inside holds the store's own name, so the later check can tell that the
            // directory was moved with its contents and belongs to this store.
            fs::create_directory(file);
            testsupport::writeFile(file + "/inside", store);
        }
        if (broken.kind == Breakage::FIFO) {
            // Opening a FIFO for reading normally blocks until something opens it for writing, and
            // nothing here does, so a launch that simply opened the store would hang instead of
            // failing.
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
    }

    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    // What the screens read of the stores that the start-up leaves alone.
    ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(0);
    // Opens level 4 of mode 0; the check after the restart expects to read this 4 back.
    ZOLK_ManagerUnlockLevels::getInstance()->checkSaveLevel(4, 0);
    // The key does not matter and the result is dropped: the read is there to make the game touch
    // the store.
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
        // Exactly one: none would mean the broken thing was lost or left in place, two that it was
        // set aside twice. It is an assertion because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        switch (broken.kind) {
        case Breakage::PLAIN: EXPECT_EQ(testsupport::readFile(aside[0]), broken.bytes); break;
        case Breakage::DIRECTORY: EXPECT_EQ(testsupport::readFile(aside[0] + "/inside"), store); break;
        case Breakage::FIFO: EXPECT_TRUE(fs::is_fifo(aside[0])); break;
        }
    }
    // The broken profile store counts as no earlier launch, so this is session 1; reading 2 after
    // the restart proves that the count was saved.
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 1);
    const bool muted = ZOLK_SoundManager::getInstance()->isMute();

    ASSERT_TRUE(game.restart());
    EXPECT_FALSE(saveFailed());
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 2);
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 4);
    EXPECT_EQ(ZOLK_SoundManager::getInstance()->isMute(), muted);
    // Still one copy each, so the second launch accepted the files that the first one wrote.
    for (const auto& store : gameStores()) EXPECT_EQ(setAside(dir, store).size(), 1u) << store;
}

// The NotJson literal begins with a NUL, so its length of 11 is given; built from the pointer
// alone the string would be empty. OverOneMiB adds nine bytes of JSON around MAX_FILE_BYTES
// letters, which puts the file nine bytes over the limit.
INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoresAtStartUp,
                         ::testing::Values(Breakage{"NotJson", Breakage::PLAIN, std::string("\0\x01garbage {", 11)},
                                           Breakage{"CutShort", Breakage::PLAIN, "{\"Mode0\": [{\"name\": \"A"},
                                           Breakage{"Empty", Breakage::PLAIN, ""},
                                           Breakage{"AList", Breakage::PLAIN, "[1, 2, 3]"},
                                           // Well-formed, but larger than any store the game writes.
                                           Breakage{"OverOneMiB", Breakage::PLAIN,
                                                    "{\"x\": \"" + std::string(platform::LocalStore::MAX_FILE_BYTES, 'x') + "\"}"},
                                           Breakage{"ADirectory", Breakage::DIRECTORY, ""},
                                           Breakage{"AFifo", Breakage::FIFO, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

// A save that a kill cut short leaves its temp file beside the last whole save: the game starts on
// the whole save and drops the unfinished one.
TEST(UnfinishedSaveAtStartUp, TheLastWholeSaveStands) {
    const std::string dir = testsupport::tempDir("unfinished-save") + "/data";
    fs::create_directories(dir);
    const std::string file = dir + "/" + platform::LocalStore::fileNameFor(ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK);
    // The two files hold different levels, 6 here and 3 in the temp file, so the value read after
    // the boot tells which one was used.
    testsupport::writeFile(file, "{\"Mode0\": 6}");
    testsupport::writeFile(file + ".tmp", "{\"Mode0\": 3");
    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(0), 6);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    // The whole save must not be taken for a broken one because of the temp file beside it.
    EXPECT_TRUE(setAside(dir, ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK).empty());
}

namespace {

// One kind of hostile value in every field the game reads from its stores.
struct Hostile {
    const char* what;
    // Kept as json, not as a number, so that a case can also put text, null or an object where a
    // number belongs.
    json number;     // every level, count, id and score
    json flag;       // every switch and flag
    std::string name; // every high-score name
};

const std::string LONG_NAME = std::string(10000, 'N');

// Builds content with the keys the game reads, so the file parses and only the values are wrong. A
// store name not handled here gives an empty object, which would test nothing, so a new name in
// gameStores needs a branch here as well.
json storeOf(const std::string& store, const Hostile& h) {
    json content = json::object();
    if (store == ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK) {
        for (int mode = 0; mode < 8; ++mode) content["Mode" + std::to_string(mode)] = h.number;
    } else if (store == ZOLK_ManagerHighScores::HIGHSCORES) {
        for (int mode = 0; mode < 8; ++mode) {
            json rows = json::array();
            for (int i = 0; i < 10; ++i) rows.push_back({{"name", h.name}, {"score", h.number}});
            content["Mode" + std::to_string(mode)] = rows;
        }
    } else if (store == ManagerIAP::SHARE_DATA_ID) {
        // Profile values sit in a list of one entry. A flag that is itself a list is therefore
        // nested: the Negative case writes [[-1]].
        for (const char* key : {ManagerIAP::SESSION_NUMBER, ManagerIAP::USER_ID}) content[key] = json::array({h.number});
        for (const char* key : {ManagerIAP::UNLOCK_ARCADE, ManagerIAP::GPG_ISLOGIN, ManagerIAP::GPG_FIRST_AUTO_LOGIN,
                                ManagerIAP::PANEL_PRIVACY, ManagerIAP::MOFILER_READ_PHONE})
            content[key] = json::array({h.flag});
    } else if (store == ZOLK_SoundManager::SHARED_DATA_NAME) {
        // The sound switches are stored bare, without the list around them that the profile values
        // have.
        content[ZOLK_SoundManager::SHARED_DATA_KEY] = h.flag;
        content[ZOLK_SoundManager::SHARED_DATA_KEY_EFFECTS] = h.flag;
    } else if (store == ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA) {
        // Two entries on purpose: the test expects a list of one after the launch and a warning,
        // even in the case whose number, 100, is harmless.
        for (const char* key : {"Start_Session_Count", "number_interstitial_total", "Screen_Resolution_540_960"})
            content[key] = json::array({h.number, h.number});
    } else if (store == PlaudixClass::SHARE_DATA_ID) {
        content[PlaudixClass::WILL_NEVER_RATE] = h.number;
    }
    return content;
}

// The space after the store's name keeps a store from matching the warning of another whose name
// merely begins the same way.
bool warned(const std::string& store) {
    for (const auto& m : ZOLK_Console::messages())
        if (m.typeMessage() == ZOLK_ConsoleMessageTypes::WARNING && m.message().rfind(store + " ", 0) == 0) return true;
    return false;
}

} // namespace

class HostileValuesAtStartUp : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileValuesAtStartUp, LevelOneStaysOpenCountsStaySaneAndNamesAreCut) {
    const Hostile& h = GetParam();
    const std::string dir = testsupport::tempDir("hostile-stores") + "/data";
    fs::create_directories(dir);
    for (const auto& store : gameStores())
        testsupport::writeFile(dir + "/" + platform::LocalStore::fileNameFor(store), storeOf(store, h).dump());

    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    EXPECT_FALSE(saveFailed());
    // These files are well-formed, so the stores are to be corrected value by value and not set
    // aside whole.
    for (const auto& store : gameStores()) EXPECT_TRUE(setAside(dir, store).empty()) << store << " was set aside";

    // Counts: the launch was counted on a sane count, never past the largest.
    const int sessions = ManagerIAP::getInstance()->getSessionNumber();
    EXPECT_GE(sessions, 1);
    const std::int64_t id = ManagerIAP::getInstance()->getUserId();
    EXPECT_GE(id, 0);
    // Below 10 to the 14th, so at most fourteen digits, even when the stored number was far
    // larger.
    EXPECT_LT(id, std::int64_t{100000000000000});
    const auto counted = ZOLK_SharedData::readKeyData(ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA, "Start_Session_Count");
    // This and the next two checks are assertions because the lines after them dereference the
    // result, index it and read it as an integer.
    ASSERT_TRUE(counted);
    ASSERT_EQ(counted->size(), 1u) << counted->dump();
    ASSERT_TRUE((*counted)[0].is_number_integer()) << counted->dump();
    EXPECT_GE((*counted)[0].get<std::int64_t>(), 1);
    EXPECT_LE((*counted)[0].get<std::int64_t>(), ZOLK_GanalyticsData::MAX_COUNT);
    EXPECT_TRUE(warned(ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA)) << "a counter list of two entries";

    // Names: every table has its ten rows, each name cut to what the name entry takes.
    for (int mode = 0; mode < 8; ++mode) {
        const auto table = ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(mode);
        // Ten rows are expected even where the stored scores were unusable, as with text, null or
        // an object.
        ASSERT_EQ(table.size(), 10u) << mode;
        for (const auto& row : table) {
            EXPECT_LE(row.name.size(), ZOLK_ManagerHighScores::MAX_NAME_CHARS) << mode;
            EXPECT_GE(row.score, 0) << mode;
        }
    }
    // Opens the real screen as well, because a table that reads well could still be drawn with the
    // uncut name.
    ASSERT_TRUE(game.press("buttonHighScores"));
    ASSERT_TRUE(game.until("StateHighScore"));
    game.frames(3);
    // Only this case has a name over the limit. Text of exactly MAX_NAME_CHARS letters must be on
    // screen and text one letter longer must not, which pins the cut to the limit.
    if (h.name == LONG_NAME) {
        EXPECT_TRUE(warned(ZOLK_ManagerHighScores::HIGHSCORES));
        EXPECT_TRUE(game.shown(std::string(ZOLK_ManagerHighScores::MAX_NAME_CHARS, 'N')));
        EXPECT_FALSE(game.shown(std::string(ZOLK_ManagerHighScores::MAX_NAME_CHARS + 1, 'N')));
    }
    ASSERT_TRUE(game.press("btnText00"));
    ASSERT_TRUE(game.until("StatePrincipalMenu"));
    game.frames(3);

    // Level 1 of Puzzle opens, whatever the store held.
    for (int mode = 0; mode < 8; ++mode) EXPECT_GE(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(mode), 0);
    ASSERT_TRUE(game.press("buttonPlay"));
    ASSERT_TRUE(game.until("StateChooseModePlay"));
    game.frames(3);
    ASSERT_TRUE(game.press("buttonPuzzle"));
    ASSERT_TRUE(game.until("StateChooseLevel"));
    game.frames(3);
    // Level buttons are named from zero, so "0" is level 1.
    ASSERT_TRUE(game.press("0", 3));
    // Having left the level chooser is enough; which state follows is not checked.
    EXPECT_NE(game.state(), "StateChooseLevel") << "level 1 did not open";
    EXPECT_FALSE(saveFailed());

    // The next launch counts on from what this one counted.
    ASSERT_TRUE(game.restart());
    // The sum is made in 64 bits because sessions may already be 2147483647, where adding 1 as an
    // int would overflow; the count is then expected to stay at that value.
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), std::min<std::int64_t>(std::int64_t(sessions) + 1, 2147483647));
    EXPECT_EQ(ManagerIAP::getInstance()->getUserId(), id);
    EXPECT_FALSE(saveFailed());
}

// Each case fails in its own way. BeyondSigned64 is 2 to the 63rd, one more than a signed 64-bit
// integer holds; Huge fits only a floating-point number; NotANumber has the digit 7 as text. The
// last case has ordinary numbers and flags, so that only the name is at fault.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileValuesAtStartUp,
    ::testing::Values(Hostile{"Negative", -3, json::array({-1}), "Neg"},
                      Hostile{"MostNegative", -1e308, -2147483648LL, "Neg"},
                      Hostile{"LargestInt", 2147483647, 2147483647, "Max"},
                      Hostile{"Huge", 1e300, 1e300, "Huge"},
                      Hostile{"BeyondSigned64", std::uint64_t(1) << 63, 1, "Big"},
                      Hostile{"Fractional", 2.5, 0.5, "Half"},
                      Hostile{"NotANumber", "7", "true", "Text"},
                      Hostile{"WrongType", json::object({{"n", 1}}), json::array({true}), "Obj"},
                      Hostile{"Null", nullptr, nullptr, "Null"},
                      Hostile{"TenThousandCharacterName", 100, true, LONG_NAME}),
    [](const auto& info) { return std::string(info.param.what); });

// A table with a bad row in its middle: the rows on either side stay, in order, through a save and
// a new launch.
TEST(BadRowAtStartUp, TheRowsAfterItSurviveASave) {
    const std::string dir = testsupport::tempDir("bad-row") + "/data";
    fs::create_directories(dir);
    // Bob's row is the bad one: its score is the text "800" and not a number.
    const json rows = json::array({{{"name", "Ann"}, {"score", 900}},
                                   {{"name", "Bob"}, {"score", "800"}},
                                   {{"name", "Cy"}, {"score", 700}},
                                   {{"name", "Di"}, {"score", 600}}});
    testsupport::writeFile(dir + "/" + platform::LocalStore::fileNameFor(ZOLK_ManagerHighScores::HIGHSCORES),
                           json({{"Mode0", rows}}).dump());
    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    // The place is counted from zero with Bob's row gone: Ann 900 and Cy 700 stay ahead of 650,
    // and Di 600 moves down. Had Bob still counted, the result would be 3.
    EXPECT_EQ(ZOLK_ManagerHighScores::getInstance()->saveScore(0, "Eve", 650), 2);
    ASSERT_TRUE(game.restart());
    const auto table = ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(0);
    // Must hold before the first four rows are copied and table[4] is read below.
    ASSERT_EQ(table.size(), 10u);
    const std::vector<ZOLK_HighScoreData> kept = {{"Ann", 900}, {"Cy", 700}, {"Eve", 650}, {"Di", 600}};
    EXPECT_EQ(std::vector<ZOLK_HighScoreData>(table.begin(), table.begin() + 4), kept);
    // Four real rows remain, so the fifth is the first filler row.
    EXPECT_EQ(table[4], ZOLK_HighScoreData("Empty", 0));
    EXPECT_FALSE(saveFailed());
}
