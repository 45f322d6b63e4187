#pragma once
// The game's boot and end as one process sees them, for the tests and the benches that run the real
// game in-process: the art registered once, a headless runtime handed to the stage first, the main
// class built on it; at the end the main class and the runtime go, with every singleton and the open
// stores, so the next boot finds nothing but the files in the data directory.
#include "Tessarix_android.hpp"

#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/store/LocalStore.hpp"

#include <memory>
#include <string>

namespace gameboot {

struct Process {
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<platform::HeadlessDriver> driver;
    std::shared_ptr<Tessarix_android> main;
    std::string state() const { return main->gameLoop()->currentState().name(); }
};

// The symbols and sounds main.cpp registers, and the console it plugs in, once per executable: they
// outlive every boot.
inline void registerArt() {
    static const bool once = [] {
        art::registerSymbols();
        art::GameSounds::registerSounds();
        ZOLK_Console::install();
        return true;
    }();
    (void)once;
}

// The headless runtime and its driver, handed to the stage first as at boot.
inline void makeRuntime(Process& p, int width, int height) {
    p.rt = std::make_unique<platform::Runtime>(width, height, true);
    p.driver = std::make_unique<platform::HeadlessDriver>(*p.rt);
    ZOLK_Stage::getInstance()->setRuntimeStage(p.rt->stagePtr());
}

// The construction of the main class: the whole start-up of the game, on the runtime made above.
inline void buildMain(Process& p) {
    p.main = ZOLK_Create<Tessarix_android>(p.rt->application(), p.rt->stagePtr());
}

// The process ends: nothing of it survives but the files in the data directory.
inline void end(Process& p) {
    p.main.reset();
    p.driver.reset();
    p.rt.reset();
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    platform::LocalStore::setDataDirectory("");
}

} // namespace gameboot
