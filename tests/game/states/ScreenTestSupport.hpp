#pragma once
#include "art/symbols/Symbols.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"
#include "framework/extensions/mofiler/IMofiler.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "game/GameTestSupport.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/lang/TextTable.hpp"
#include "game/resources/GetAssets.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/text/TextField.hpp"
#include "support/Headless.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace screentest {

// A loop that starts on no screen of its own; the test requests the first one.
class Loop : public ZOLK_AbstractGameLoop {
public:
    explicit Loop(const ZOLK_CreateKey& key) : ZOLK_AbstractGameLoop(key) {}
};

// An empty screen: where a test leaves the game so that the last screen is taken down.
class TestEnd : public ZOLK_AbstractState {
public:
    TestEnd(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}
};

// The user-data service as a list of "key=value" lines.
class RecordingMofiler : public IMofiler {
public:
    std::vector<std::string> values;
    bool isSupported() override { return true; }
    void startSession(std::shared_ptr<IMofiler>, const std::string&, const std::string&, const std::string&,
                      const std::string&, std::int64_t, const nlohmann::json&) override {}
    void injectValue(const std::string& key, const std::string& value) override { values.push_back(key + "=" + value); }
    void setIdentity(const std::string&, const std::string&) override {}
    void flushData() override {}
    void setReadPhoneState(bool) override {}
    void showBanner(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void showInterstitial(const std::string&, const std::string&, const std::string&) override {}

    // Started as the user-data service of the run.
    static std::shared_ptr<RecordingMofiler> install() {
        auto adapter = std::make_shared<RecordingMofiler>();
        ZOLK_MofilerManager::getInstance()->startSession(adapter, "", "", "", "", 0, nullptr);
        return adapter;
    }
};


// The game's screens on a headless runtime of w x h: the art, the texts, what the play modes need,
// fresh stores, a recording user-data service, and a loop driven frame by frame.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(std::pair<int, int> size = {540, 960}) : ScreenTest(size.first, size.second) {}
    ScreenTest(int w, int h) : screen(w, h), driver(screen.runtime()), w_(w), h_(h) {}

    void SetUp() override {
        art::registerSymbols();
        TextTable::createLanguajes();
        platform::LocalStore::setDataDirectory(testsupport::tempDir("screens") + "/data");
        // What the game's start-up gives the play modes.
        platform::Random::seed(7);
        playtest::fileAnimations();
        for (int id : TypeGameModes::MODES) playtest::setManager(id, playtest::realManager(id));
        ZOLK_InputMouse::getInstance()->init(screen.runtime().stagePtr());
        ZOLK_InputKeyboard::getInstance()->init(screen.runtime().stagePtr());
        mofiler = RecordingMofiler::install();
        loop = ZOLK_Create<Loop>();
    }
    void TearDown() override {
        // The last screen is taken down as a change of screen would.
        loop->changeState(ZOLK_StateClass::of<TestEnd>("TestEnd"));
        driver.step(1);
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }

    // Requests the screen and runs the frame that builds it.
    void enter(const ZOLK_StateClass& cls) {
        loop->changeState(cls);
        driver.step(1);
    }
    std::string current() const { return loop->currentState().name(); }
    bool tap(const std::string& name) { return driver.tapName(name); }

    // The text field of that name on the visible screen, or null.
    platform::TextFieldPtr field(const std::string& name) const {
        return std::dynamic_pointer_cast<platform::TextField>(driver.findVisible(name));
    }
    std::string textOf(const std::string& name) const {
        auto tf = field(name);
        return tf ? tf->text() : "<missing " + name + ">";
    }
    // The label of a text button.
    std::string labelOf(const std::string& button) const {
        auto obj = driver.findVisible(button);
        auto* box = obj ? obj->asContainer() : nullptr;
        auto tf = box ? std::dynamic_pointer_cast<platform::TextField>(box->getChildByName("tfText")) : nullptr;
        return tf ? tf->text() : "<missing " + button + ">";
    }

    // An end-of-level picture like the play mode leaves: the playing backdrop with cubes on it.
    void leaveSnapshot() {
        auto assets = GetAssets::getInstance();
        auto board = std::make_shared<platform::DisplayContainer>();
        board->addChild(assets->getPlayingBackgound("Puzzle", "Level: 5", "Score: "));
        const auto& colours = TypeAnimations::ColorsAnimations;
        const int slot = ScreenReferences::PLYING_WIDTH_SLOT;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 13; ++col) {
                auto cube = assets->getBrickGeneral(colours[(row * 5 + col * 3 + col / 2) % 6]);
                if (!cube) continue;
                cube->setPosition(ScreenReferences::PLYING_INIT_GRIDX + (col + 2) * slot,
                                  ScreenReferences::PLYING_INIT_GRIDY + (14 - row) * slot);
                board->addChild(cube);
            }
        auto pixels = platform::BitmapData::create(w_, h_, true, 0);
        pixels->draw(*board, {}, true);
        SettingsGamePlay::getInstance()->image(std::make_shared<ZOLK_FrameBitmapData>(pixels, platform::Point{0, 0}));
    }

    // Leaves the stage as the player sees it in build/<preset>/screens/<name>_<w>x<h>.png.
    void shot(const std::string& name) {
        driver.step(1);
        auto frame = platform::BitmapData::create(w_, h_, false, 0xFF000000);
        frame->draw(*screen.main(), {}, true);
        const std::string path = testsupport::screensDir() + "/" + name + "_" + std::to_string(w_) + "x" +
                                 std::to_string(h_) + ".png";
        EXPECT_EQ(cairo_surface_write_to_png(frame->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    }

    // Level starts so far: the playing screen reports each.
    int plays() const {
        return int(std::count_if(mofiler->values.begin(), mofiler->values.end(),
                                 [](const std::string& v) { return v.rfind("startLevel=", 0) == 0; }));
    }

    gametest::Screen screen;
    platform::HeadlessDriver driver;
    std::shared_ptr<RecordingMofiler> mofiler;
    std::shared_ptr<Loop> loop;
    testsupport::CapturedDebug debug;

private:
    int w_, h_;
};

} // namespace screentest
