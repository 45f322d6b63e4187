// A JSON document as the content of every store the game reads values from (high scores, unlocks,
// the profile, the analytics counters, the rating prompt's flag), then the game's own readers and
// savers on it: whatever the document holds, every value they hand out is in the range the game
// writes, and what they save reads back the same.
#include "FuzzDataDirectory.hpp"
#include "adapters/plaudix/PlaudixClass.hpp"
#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/text/Utf8.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace adapters;
using namespace game;

namespace {

using nlohmann::json;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

const std::vector<std::string>& stores() {
    static const std::vector<std::string> names = {
        ZOLK_ManagerHighScores::HIGHSCORES, ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK, ManagerIAP::SHARE_DATA_ID,
        ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA, PlaudixClass::SHARE_DATA_ID};
    return names;
}

// The screen the save-failure window of the first save wants, made once.
void setUp() {
    static const std::unique_ptr<platform::Runtime> rt = [] {
        fuzzdir::directory("fuzz_store_values");
        auto runtime = std::make_unique<platform::Runtime>(540, 960, true);
        ZOLK_Stage::getInstance()->setRuntimeStage(runtime->stagePtr());
        return runtime;
    }();
}

void checkTable(const std::vector<ZOLK_HighScoreData>& table) {
    check(table.size() == std::size_t(ZOLK_ManagerHighScores::TABLE_ROWS), "a table of ten rows");
    for (const auto& row : table) {
        check(platform::utf8::countChars(row.name) <= ZOLK_ManagerHighScores::MAX_NAME_CHARS, "a name cut");
        check(row.score >= 0, "a score from 0 on");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    json doc = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    // Anything else never gets past the file layer (fuzz_store).
    if (!doc.is_object()) return 0;
    fuzzdir::emptyDirectory(fuzzdir::directory("fuzz_store_values"));
    platform::LocalStore::resetForTesting();
    for (const auto& name : stores()) platform::LocalStore::open(name)->data() = doc;

    auto scores = ZOLK_ManagerHighScores::getInstance();
    auto unlocks = ZOLK_ManagerUnlockLevels::getInstance();
    for (int mode = 0; mode < 8; ++mode) {
        checkTable(scores->getHighScoresTable(mode));
        const bool room = scores->canSaveScore(mode, 500);
        const int at = scores->saveScore(mode, "Fuzz", 500);
        check(at >= -1 && at < ZOLK_ManagerHighScores::TABLE_ROWS, "a row index");
        check((at >= 0) == room, "saved where there was room");
        const auto table = scores->getHighScoresTable(mode);
        checkTable(table);
        if (at >= 0) check(table[std::size_t(at)] == ZOLK_HighScoreData("Fuzz", 500), "the saved row");

        const int level = unlocks->getlevelUnlock(mode);
        check(level >= 0, "level 1 open");
        unlocks->checkSaveLevel(level < 1000 ? level + 1 : level, mode);
        check(unlocks->getlevelUnlock(mode) >= level, "an unlock never goes back");
    }

    auto profile = ManagerIAP::getInstance();
    const int sessions = profile->getSessionNumber();
    check(sessions >= 0, "a count from 0 on");
    profile->addSession();
    check(profile->getSessionNumber() ==
              (sessions == std::numeric_limits<int>::max() ? sessions : sessions + 1),
          "a count that saturates");
    const std::int64_t id = profile->getUserId();
    check(id >= 0 && id < std::int64_t{100000000000000}, "a player id in range");
    check(profile->getUserId() == id, "the same id twice");
    const bool arcade = profile->isUnlockArcade();
    check(profile->isUnlockArcade() == arcade, "the same flag twice");
    profile->readBooleanValue(ManagerIAP::GPG_ISLOGIN, true);

    // The counters under the document's own keys, and one it has not.
    std::vector<std::string> keys = {"Start_Session_Count"};
    for (const auto& item : doc.items())
        if (keys.size() < 8) keys.push_back(item.key());
    for (const auto& key : keys) {
        const std::int64_t count = ZOLK_GanalyticsData::getCountId(key);
        check(count >= 1 && count <= ZOLK_GanalyticsData::MAX_COUNT, "a count in range");
        const auto stored = ZOLK_SharedData::readKeyData(ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA, key);
        check(stored && *stored == json::array({count}), "a counter list of its one count");
    }
    PlaudixClass::willNeverRate();

    // What was saved reads back the same in a new process.
    std::vector<json> saved;
    for (const auto& name : stores()) saved.push_back(platform::LocalStore::open(name)->data());
    platform::LocalStore::resetForTesting();
    for (std::size_t i = 0; i < stores().size(); ++i) {
        const json& reread = platform::LocalStore::open(stores()[i])->data();
        // A store never saved in this run was never written: it reads back empty.
        check(reread == saved[i] || reread.empty(), "a save reads back");
    }
    platform::LocalStore::resetForTesting();
    return 0;
}
