#pragma once
// The game's boot and end as one process sees them, for the tests and the benches that run the real
// game in-process: a headless runtime, the game started on it by main's own start-up (src/Boot.hpp);
// at the end the main class and the runtime go, with every singleton and the open stores, so the
// next boot finds nothing but the files in the data directory.
#include "Boot.hpp"
#include "Tessarix_android.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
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

// What every boot of the process shares (the art, the sounds, the console), registered once, as
// main's first start does.
inline void registerArt() { tessarix::registerOnce(); }

// The headless runtime and its driver.
inline void makeRuntime(Process& p, int width, int height) {
    p.rt = std::make_unique<platform::Runtime>(width, height, true);
    p.driver = std::make_unique<platform::HeadlessDriver>(*p.rt);
}

// The game's start-up on the runtime made above, as main runs it.
inline void buildMain(Process& p) { p.main = tessarix::boot(*p.rt); }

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
