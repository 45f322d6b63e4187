#pragma once
// The real game booted in the bench process as src/main.cpp boots it, each time as a fresh "process":
// no singletons, an empty data directory of its own, removed again afterwards.
#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Random.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace benchgame {

struct Game {
    std::unique_ptr<platform::Runtime> rt;
    std::unique_ptr<platform::HeadlessDriver> driver;
    std::shared_ptr<Tessarix_android> main;
    std::string state() const { return main->gameLoop()->currentState().name(); }
};

// Everything a process starts with: no singletons, an empty data directory.
inline void freshProcess(std::uint64_t seed = 11) {
    static const bool once = [] {
        art::registerSymbols();
        art::GameSounds::registerSounds();
        return true;
    }();
    (void)once;
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    platform::Random::seed(seed);
    char pattern[] = "/tmp/tessarix-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) platform::LocalStore::setDataDirectory(dir);
}

// The boot of the main class on a headless runtime (640x960 is the headless default).
inline void boot(Game& game, int width = 640, int height = 960) {
    game.rt = std::make_unique<platform::Runtime>(width, height, true);
    game.driver = std::make_unique<platform::HeadlessDriver>(*game.rt);
    ZOLK_Stage::getInstance()->setRuntimeStage(game.rt->stagePtr());
    game.main = ZOLK_Create<Tessarix_android>(game.rt->application(), game.rt->stagePtr());
}

// Frames until the named state is current; the number of frames it took, or -1 when it never came.
inline int tickUntil(Game& game, const std::string& state, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
        if (game.state() == state) return i;
        game.rt->tick();
    }
    return game.state() == state ? limit : -1;
}

// The process ends: its singletons and its data directory go.
inline void cleanUp(Game& game) {
    const std::string dir = platform::LocalStore::dataDirectory();
    game.main.reset();
    game.driver.reset();
    game.rt.reset();
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    platform::LocalStore::setDataDirectory("");
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

} // namespace benchgame
