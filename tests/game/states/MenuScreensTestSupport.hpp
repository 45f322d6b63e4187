#pragma once
#include "adapters/tervik/TervikApi.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "game/lang/TextTable.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/store/LocalStore.hpp"

#include "game/GameTestSupport.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace adapters;
using namespace game;

namespace gametest {

// A menu screen on its own over a running loop: art, texts, the native dialogs simulated, a fresh data
// directory.
class MenuScreensTest : public ::testing::Test {
protected:
    explicit MenuScreensTest(int w = 540, int h = 960, int platformId = ZOLK_TypePlatform::ANDROID,
                             int deviceId = ZOLK_TypeDevices::ANDROID)
        : screen(w, h, platformId, deviceId), driver(screen.runtime()) {
        platform::LocalStore::setDataDirectory(testsupport::tempDir("menus"));
        art::registerSymbols();
        TextTable::createLanguajes();
        ZOLK_Tervik::getInstance()->startSession(std::make_shared<TervikApi>(), "", nullptr, nullptr);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    }
    ~MenuScreensTest() override {
        if (state) state->destroy();
        state.reset();
        loop.reset();
        platform::LocalStore::setDataDirectory("");
    }

    // The screen S built as the loop would build it.
    template <class S>
    std::shared_ptr<S> open() {
        if (state) state->destroy();
        auto s = ZOLK_Create<S>(std::make_shared<ZOLK_AbstractStateParameters>(loop));
        state = s;
        return s;
    }
    // The screen the loop is on after the next frame (its name), which carries out any request.
    std::string next() {
        driver.step(1);
        return loop->currentState().name();
    }
    // A tap on the middle of the button's picture, through the stage's own hit test.
    void tap(const ZOLK_GenericButtonPtr& button) {
        ASSERT_TRUE(button && button->source());
        auto b = button->source()->getBounds(&driver.stage());
        driver.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The native dialogs shown since the last call.
    std::vector<std::string> dialogs() {
        auto lines = testsupport::journalText(platform::NativeServicesPackage::instance());
        std::vector<std::string> out(lines.begin() + static_cast<long>(dialogsSeen_), lines.end());
        dialogsSeen_ = lines.size();
        return out;
    }

    testsupport::SimulatedPackages packages;
    Screen screen;
    platform::HeadlessDriver driver;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_AbstractState> state;

private:
    std::size_t dialogsSeen_ = 0;
};

} // namespace gametest
