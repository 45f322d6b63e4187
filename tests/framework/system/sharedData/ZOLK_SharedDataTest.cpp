/*
 * Saves, reads and clears values in named stores through static calls, and checks what stays in
 * memory, what reaches the disk and what the player sees when a write fails. The fixture gives
 * each test a stage and a data directory of its own, and restart drops the open stores so that the
 * next read has to come from the files. A failed write is brought about by pointing the directory
 * at a plain file. The warning window is then looked up on the system layer, with art registered
 * by the test or with the panel drawn in its place.
 */
#include "framework/FrameworkTestSupport.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_SharedDataErrorMsg.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

using nlohmann::json;
using platform::LocalStore;
namespace fs = std::filesystem;

namespace {
// 140737488355325, too large for 32 bits, so a store that narrowed its integers would fail on it.
constexpr std::int64_t kPlayerId = (std::int64_t{1} << 47) - 3;

// Builds a new value on each call, so a test can change what it read and still compare with an
// untouched list.
json scores() {
    return json::array({{{"name", "Ann"}, {"score", 1200}, {"level", 3}}, {{"name", "Bob"}, {"score", 900}, {"level", 2}}});
}

// The warning art as the library would give it: a 200 x 100 box centred on its origin. Counts how
// many times it is made.
int& artBuilds() {
    // Shared by all tests in the process, so TearDown sets it back to 0.
    static int n = 0;
    return n;
}
void defineArt() {
    // The function is kept under the symbol's name and run each time the art is made, which is
    // what lets the counter show how often that happens.
    platform::Library::define("Asset_Warning_Flush_Msg", [] {
        ++artBuilds();
        auto clip = std::make_shared<platform::Clip>();
        auto box = std::make_shared<platform::Shape>();
        box->graphics().beginFill(0x00FF00);
        box->graphics().drawRect(-100, -50, 200, 100);
        clip->addChild(box);
        return clip;
    });
}
// Logged by the library when the warning is made while the art has no such symbol.
const std::string NO_ART = "Library: no art symbol named \"Asset_Warning_Flush_Msg\"";
} // namespace

// The application's stage (design 640 x 960 unless told) and a fresh data directory.
class SharedDataTest : public testsupport::HeadlessTest {
protected:
    // The size is a parameter so that a derived fixture can ask for a landscape screen before
    // SetUp runs.
    explicit SharedDataTest(int width = 640, int height = 960) : testsupport::HeadlessTest(width, height) {}
    void SetUp() override {
        const bool portrait = rt->stage().stageWidth() < rt->stage().stageHeight();
        main = ZOLK_Create<fwtest::TestMain>(ZOLK_Create<fwtest::TestLoop>(), portrait ? 640 : 960,
                                             portrait ? 960 : 640);
        rt->stage().addChild(main);
        root = testsupport::tempDir("shareddata");
        // Only a path at this point. The test of invalid names relies on the directory not
        // existing until something is really saved.
        dir = root + "/data";
        LocalStore::setDataDirectory(dir);
    }
    void TearDown() override {
        LocalStore::resetForTesting();
        LocalStore::setDataDirectory("");
        platform::Library::undefine("Asset_Warning_Flush_Msg");
        artBuilds() = 0;
    }
    // What a new process would read.
    static void restart() { LocalStore::resetForTesting(); }
    // Stores opened from now on live under a path that is a file, which fails even for root.
    void breakDataDirectory() {
        // The temporary stream is closed at the end of the statement, so the file exists before a
        // store uses the path. Anything below a plain file fails with ENOTDIR, the code that the
        // failure test looks for.
        std::ofstream(root + "/plainfile") << "x";
        LocalStore::setDataDirectory(root + "/plainfile");
    }
    std::shared_ptr<ZOLK_Layer> systemLayer() {
        return ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::SYSTEM);
    }
    // Gives null when the layer is empty or its first child is of another type. The count is
    // checked first because there may be no child 0 to ask for.
    std::shared_ptr<ZOLK_SharedDataErrorMsg> shownWindow() {
        auto layer = systemLayer();
        return layer->numChildren() ? std::dynamic_pointer_cast<ZOLK_SharedDataErrorMsg>(layer->getChildAt(0)) : nullptr;
    }

    std::shared_ptr<fwtest::TestMain> main;
    std::string root;
    std::string dir;
    testsupport::CapturedDebug debug;
};

TEST_F(SharedDataTest, ValuesSurviveANewProcessWithTheirShapes) {
    // The child works on a copy of the memory, so nothing it saves can be in the parent's open
    // stores. What the parent reads below must have come through the files.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ZOLK_SharedData::saveData("ManagerIAP", "launches", 1);
        ZOLK_SharedData::saveData("ManagerIAP", "launches", 2);
        ZOLK_SharedData::saveData("ManagerIAP", "playerId", kPlayerId);
        ZOLK_SharedData::saveData("ManagerIAP", "name", "Zoë <b>");
        ZOLK_SharedData::saveData("Sound", "Volume", false);
        ZOLK_SharedData::saveData("HighScores", "scores", scores());
        ZOLK_SharedData::saveData("LevelUnlock", "levels", json::array({1, 2, 3}));
        // Nothing may have failed: the warning stays off the stage.
        _exit(systemLayer()->numChildren() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const struct {
        const char* store;
        const char* key;
        json expected;
    } rows[] = {
        {"ManagerIAP", "launches", 2},     {"ManagerIAP", "playerId", kPlayerId},
        {"ManagerIAP", "name", "Zoë <b>"}, {"Sound", "Volume", false},
        {"HighScores", "scores", scores()}, {"LevelUnlock", "levels", json::array({1, 2, 3})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.store) + "/" + row.key);
        auto value = ZOLK_SharedData::readKeyData(row.store, row.key);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, row.expected);
        // The nlohmann comparison treats 2 and 2.0 as equal, so equality alone would miss an
        // integer that came back as a floating-point number.
        EXPECT_EQ(value->is_boolean(), row.expected.is_boolean());
        EXPECT_EQ(value->is_number_integer(), row.expected.is_number_integer());
        EXPECT_EQ(value->is_string(), row.expected.is_string());
    }
    EXPECT_EQ(ZOLK_SharedData::readKeyData("ManagerIAP", "playerId")->get<std::int64_t>(), kPlayerId);
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("ManagerIAP", "neverSaved"));
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("NeverUsed", "launches"));
    // A missing key or store is an ordinary answer and logs nothing. The child's lines stay in its
    // own memory and cannot appear here.
    EXPECT_TRUE(debug.lines().empty()) << ::testing::PrintToString(debug.lines());
}

TEST_F(SharedDataTest, AValueReadIsTheStoresOwnAndInPlaceChangesGoOutWithTheNextSave) {
    ZOLK_SharedData::saveData("HighScores", "scores", scores());
    auto list = ZOLK_SharedData::readKeyData("HighScores", "scores");
    ASSERT_TRUE(list);
    // The second read gives the same value and not a copy, which is why the edits below show up in
    // later reads.
    EXPECT_EQ(ZOLK_SharedData::readKeyData("HighScores", "scores"), list);
    (*list)[0]["score"] = 1500;
    list->push_back({{"name", "Cy"}, {"score", 10}, {"level", 1}});
    EXPECT_EQ((*ZOLK_SharedData::readKeyData("HighScores", "scores"))[2]["name"], "Cy");

    // Not on the device until a save of the same store.
    restart();
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "scores"), scores());
    // Read again because the old list belongs to the store that restart dropped. Saving mode then
    // writes the whole store and takes the changed score along with it.
    list = ZOLK_SharedData::readKeyData("HighScores", "scores");
    (*list)[1]["score"] = 950;
    ZOLK_SharedData::saveData("HighScores", "mode", 4);
    restart();
    json expected = scores();
    expected[1]["score"] = 950;
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "scores"), expected);
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "mode"), 4);
}

TEST_F(SharedDataTest, AValueReadOutlivesAClearOfItsStoreAndThenIsNoLongerTheStores) {
    ZOLK_SharedData::saveData("HighScores", "scores", scores());
    auto list = ZOLK_SharedData::readKeyData("HighScores", "scores");
    ASSERT_TRUE(list);
    // A later save of the key is seen through the value read before it.
    ZOLK_SharedData::saveData("HighScores", "scores", json::array({{{"name", "Di"}, {"score", 5}}}));
    EXPECT_EQ((*list)[0]["name"], "Di");
    EXPECT_EQ(ZOLK_SharedData::readKeyData("HighScores", "scores"), list);

    ZOLK_SharedData::clearData("HighScores");
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]["score"], 5);
    // The list is cut off from the store by now, so this entry must not come back when the save of
    // mode writes the store again.
    list->push_back({{"name", "Ed"}, {"score", 1}});
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("HighScores", "scores"));
    ZOLK_SharedData::saveData("HighScores", "mode", 2);
    restart();
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("HighScores", "scores"));
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("HighScores", "mode"), 2);
    EXPECT_EQ(list->size(), 2u);
}

TEST_F(SharedDataTest, ClearDataEmptiesOneStoreInMemoryAndOnTheDevice) {
    ZOLK_SharedData::saveData("GoogleAnalyticsData", "clientId", "abc");
    ZOLK_SharedData::saveData("GoogleAnalyticsData", "hits", 3);
    ZOLK_SharedData::saveData("Sound", "Effects", true);
    const std::string file = dir + "/" + LocalStore::fileNameFor("GoogleAnalyticsData");
    ASSERT_TRUE(fs::exists(file));

    ZOLK_SharedData::clearData("GoogleAnalyticsData");
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("GoogleAnalyticsData", "clientId"));
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("GoogleAnalyticsData", "hits"));
    // The file is gone as soon as clearData returns, without a save to follow.
    EXPECT_FALSE(fs::exists(file));
    restart();
    EXPECT_FALSE(ZOLK_SharedData::readKeyData("GoogleAnalyticsData", "clientId"));
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("Sound", "Effects"), true);

    // A cleared store takes new keys as before.
    ZOLK_SharedData::saveData("GoogleAnalyticsData", "hits", 1);
    restart();
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("GoogleAnalyticsData", "hits"), 1);
    // Four saves but one line: the warning is made at the first of them and kept, and restart does
    // not drop it.
    EXPECT_EQ(debug.lines(), std::vector<std::string>{NO_ART});
}

TEST_F(SharedDataTest, InvalidStoreNamesAreLoggedAndTouchNothing) {
    // With the art defined, making the window logs no line about a missing symbol, so the exact
    // comparisons below hold.
    defineArt();
    const std::string loadLine =
        "ZOLK_SharedData::loadData;You must provide a name for the data to be read or created;Error";
    for (std::string name : {"", " ", "   "}) {
        SCOPED_TRACE("'" + name + "'");
        debug.clear();
        ZOLK_SharedData::saveData(name, "key", 1);
        // The refusal is logged twice, first where the store is loaded and then by the caller,
        // which got no data from it.
        EXPECT_EQ(debug.lines(), (std::vector<std::string>{loadLine, "ZOLK_SharedData::saveData;There is no data to be saved.;Error"}));

        debug.clear();
        EXPECT_FALSE(ZOLK_SharedData::readKeyData(name, "key"));
        EXPECT_EQ(debug.lines(), (std::vector<std::string>{loadLine, "ZOLK_SharedData::readKeyData;There is no data to be readed.;Error"}));

        debug.clear();
        ZOLK_SharedData::clearData(name);
        EXPECT_EQ(debug.lines(),
                  std::vector<std::string>{"ZOLK_SharedData::clearData;You must provide a name for the data to be cleared;Error"});
    }
    EXPECT_FALSE(fs::exists(dir));
    // The window was made by the first save all the same, and is not shown.
    EXPECT_EQ(artBuilds(), 1);
    EXPECT_EQ(systemLayer()->numChildren(), 0);
}

TEST_F(SharedDataTest, AFailedWriteShowsTheWarningOnceOnTopAndKeepsTheValue) {
    defineArt();
    // The window is made by the first save, even one that succeeds, and never again.
    ZOLK_SharedData::saveData("Sound", "Volume", true);
    EXPECT_EQ(artBuilds(), 1);
    EXPECT_EQ(systemLayer()->numChildren(), 0);

    // ManagerIAP has not been opened yet, so its first use below falls under the broken path.
    breakDataDirectory();
    ZOLK_SharedData::saveData("ManagerIAP", "launches", 5);
    auto window = shownWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->id(), "idSharedDataErrorMsg");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->layerType(), ZOLK_StageLayerTypes::SYSTEM);
    EXPECT_EQ(window->x(), 320);
    EXPECT_EQ(window->y(), 480);
    // 70 % of the portrait screen's width.
    EXPECT_NEAR(window->getBounds(&rt->stage()).width, 448, 1e-6);
    EXPECT_NEAR(window->getBounds(&rt->stage()).x, 320 - 224, 1e-6);
    // Compares the start and the end of a line and leaves the system's error text between them
    // open.
    const auto errorLines = [&] {
        return std::count_if(debug.lines().begin(), debug.lines().end(), [](const std::string& line) {
            return line.starts_with("ZOLK_SharedData::saveData;ERROR:") &&
                   line.ends_with(" id:" + std::to_string(ENOTDIR) + ";Framework Error");
        });
    };
    EXPECT_EQ(errorLines(), 1);
    // The value is set in this process all the same.
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("ManagerIAP", "launches"), 5);

    // A second failure while it shows adds nothing to the stage.
    ZOLK_SharedData::saveData("ManagerIAP", "playerId", kPlayerId);
    EXPECT_EQ(errorLines(), 2);
    EXPECT_EQ(systemLayer()->numChildren(), 1);
    EXPECT_EQ(shownWindow(), window);
    EXPECT_EQ(artBuilds(), 1);

    // Above everything else, also what is added to the layers below later.
    auto cover = std::make_shared<platform::Sprite>();
    cover->graphics().beginFill(0x0000FF);
    cover->graphics().drawRect(0, 0, 640, 960);
    ZOLK_Stage::getInstance()->addElement(cover, ZOLK_StageLayerTypes::LOADER);
    driver.step();
    EXPECT_EQ(testsupport::framePixel(*rt, 320, 480), 0xFF00FF00u);
    // The scaled art is 224 high and reaches 112 above the centre, so a point 150 above it lies
    // outside the window and shows the blue cover.
    EXPECT_EQ(testsupport::framePixel(*rt, 320, 480 - 150), 0xFF0000FFu);

    // Once the store can be written, its next save writes what the failed ones left in memory.
    fs::remove(root + "/plainfile");
    ZOLK_SharedData::saveData("ManagerIAP", "name", "Ann");
    EXPECT_EQ(errorLines(), 2);
    restart();
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("ManagerIAP", "launches"), 5);
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("ManagerIAP", "playerId"), kPlayerId);
    EXPECT_EQ(*ZOLK_SharedData::readKeyData("ManagerIAP", "name"), "Ann");
}

TEST_F(SharedDataTest, WithoutTheArtTheWarningIsADrawnPanelWithText) {
    ASSERT_FALSE(platform::Library::has("Asset_Warning_Flush_Msg"));
    breakDataDirectory();
    ZOLK_SharedData::saveData("LevelUnlock", "levels", json::array({1}));
    auto window = shownWindow();
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->getBounds(&rt->stage()).width, 448, 1.0);
    // Draws a frame with the window on it before the picture and the pixel are taken.
    driver.step();
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/framework_store_warning.png"));
    EXPECT_TRUE(driver.isTextVisible("could not be saved"));
    // The mask drops the alpha byte, so an opaque black pixel would fail here as well.
    EXPECT_NE(testsupport::framePixel(*rt, 320, 480) & 0xFFFFFF, 0u);
    EXPECT_TRUE(window->findByName("btnClose"));

    // Its OK button closes it.
    ASSERT_TRUE(driver.tapName("btnClose"));
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    EXPECT_FALSE(driver.isTextVisible("could not be saved"));
}

// Runs the same SetUp on a 960 x 640 stage, where the width is not below the height and the main
// object is made with the sides swapped.
class SharedDataLandscapeTest : public SharedDataTest {
protected:
    SharedDataLandscapeTest() : SharedDataTest(960, 640) {}
};

TEST_F(SharedDataLandscapeTest, TheWarningFitsTheScreenHeightOnALandscapeScreen) {
    defineArt();
    breakDataDirectory();
    ZOLK_SharedData::saveData("Sound", "Effects", false);
    auto window = shownWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x(), 480);
    EXPECT_EQ(window->y(), 320);
    // 70 % of the height: the 100-high art is scaled by 4.48 on both axes.
    EXPECT_NEAR(window->getBounds(&rt->stage()).height, 448, 1e-6);
    // The width follows from the same scale, 200 times 4.48, and leaves 32 free on either side of
    // the 960 wide screen.
    EXPECT_NEAR(window->getBounds(&rt->stage()).width, 896, 1e-6);
}
