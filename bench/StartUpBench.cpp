// The game's start-up headless: from the boot of the main class to the first frame that shows the logo,
// and from the last logo frame to the first frame of the main menu.
#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/store/LocalStore.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Game {
    std::unique_ptr<platform::Runtime> rt;
    std::shared_ptr<Tessarix_android> main;
    std::string state() const { return main->gameLoop()->currentState().name(); }
};

// Everything a process starts with: no singletons, an empty data directory.
void freshProcess() {
    static const bool once = [] {
        art::registerSymbols();
        art::GameSounds::registerSounds();
        return true;
    }();
    (void)once;
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    char pattern[] = "/tmp/tessarix-bench-XXXXXX";
    if (const char* dir = mkdtemp(pattern)) platform::LocalStore::setDataDirectory(dir);
}

void boot(Game& game) {
    game.rt = std::make_unique<platform::Runtime>(640, 960, true);
    ZOLK_Stage::getInstance()->setRuntimeStage(game.rt->stagePtr());
    game.main = ZOLK_Create<Tessarix_android>(game.rt->application(), game.rt->stagePtr());
}

void tickUntil(Game& game, const std::string& state) {
    for (int i = 0; i < 200 && game.state() != state; ++i) game.rt->tick();
}

void cleanUp(Game& game) {
    const std::string dir = platform::LocalStore::dataDirectory();
    game.main.reset();
    game.rt.reset();
    ZOLK_Singleton::resetForTests();
    platform::LocalStore::resetForTesting();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void BM_StartUpToFirstLogoFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        Game game;
        state.ResumeTiming();
        boot(game);
        tickUntil(game, "StateShowLogo");
        benchmark::DoNotOptimize(game.rt->renderCount());
        state.PauseTiming();
        cleanUp(game);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstLogoFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LogoEndToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        Game game;
        boot(game);
        tickUntil(game, "StateShowLogo");
        // The logo's last frame: the next one or two end it and build the menu.
        for (int i = 0; i < 48; ++i) game.rt->tick();
        state.ResumeTiming();
        tickUntil(game, "StatePrincipalMenu");
        benchmark::DoNotOptimize(game.rt->renderCount());
        state.PauseTiming();
        cleanUp(game);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LogoEndToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
