#pragma once
// The real game booted in the bench process as src/main.cpp boots it, each time as a fresh "process":
// no singletons, an empty data directory of its own, removed again afterwards.
#include "game/GameBoot.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Random.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchgame {

using Game = gameboot::Process;
using gameboot::buildMain;
using gameboot::makeRuntime;

// Everything a process starts with: no singletons, an empty data directory.
inline void freshProcess(std::uint64_t seed = 11) {
    gameboot::registerArt();
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    platform::Random::seed(seed);
    char pattern[] = "/tmp/tessarix-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) platform::LocalStore::setDataDirectory(dir);
}

// The boot of the main class on a headless runtime (640x960 is the headless default).
inline void boot(Game& game, int width = 640, int height = 960) {
    makeRuntime(game, width, height);
    buildMain(game);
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
    gameboot::end(game);
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

} // namespace benchgame
