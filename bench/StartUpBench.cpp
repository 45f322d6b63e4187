// The game's start-up headless, on the virtual clock, each run a fresh "process" with an empty data
// directory. The logo holds the screen for two seconds of virtual time (48 frames) whatever the
// machine; the figures below are the work around it:
//   BM_StartUpToFirstLogoFrame      boot of the main class to the first frame that shows the logo
//   BM_LogoEndToFirstMenuFrame      the logo's last frame to the first frame of the main menu
//   BM_StartUpToFirstMenuFrame      boot to the first menu frame, the logo's held frames left out:
//                                   the two above in one run, what a player waits beyond the two seconds
//   BM_StartUpToFirstMenuFrameAllFrames  the same with the logo's frames drawn as fast as they go, what
//                                   a headless run takes to reach the menu
// The art symbols and the sounds are registered once per bench process, outside the timing (the sounds
// are compiled in, so a real start spends nothing on them). The window's own start, process start to
// the first frame on the screen, is measured by scripts/window-idle.sh.
#include "BenchGame.hpp"
#include "BenchStats.hpp"

#include <benchmark/benchmark.h>

using namespace benchgame;

namespace {

// The logo's frames before its last one: the next one or two end it and build the menu.
constexpr int kLogoHeldFrames = 48;

// Runs `run` on a fresh process each iteration. It starts timed and gets the state, so it can pause the
// timing around what it leaves out; the set-up before and the clean-up after are never timed.
template <class Run>
void eachFreshProcess(benchmark::State& state, Run run) {
    for (auto _ : state) {
        state.PauseTiming();
        freshProcess();
        Game game;
        state.ResumeTiming();
        run(game);
        benchmark::DoNotOptimize(game.rt->renderCount());
        state.PauseTiming();
        cleanUp(game);
        state.ResumeTiming();
    }
}

void BM_StartUpToFirstLogoFrame(benchmark::State& state) {
    int frames = 0;
    eachFreshProcess(state, [&](Game& game) {
        boot(game);
        frames = tickUntil(game, "StateShowLogo");
    });
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToFirstLogoFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(benchstats::withMin);

void BM_LogoEndToFirstMenuFrame(benchmark::State& state) {
    eachFreshProcess(state, [&](Game& game) {
        state.PauseTiming();
        boot(game);
        tickUntil(game, "StateShowLogo");
        for (int i = 0; i < kLogoHeldFrames; ++i) game.rt->tick();
        state.ResumeTiming();
        tickUntil(game, "StatePrincipalMenu");
    });
}
BENCHMARK(BM_LogoEndToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(benchstats::withMin);

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    eachFreshProcess(state, [&](Game& game) {
        boot(game);
        tickUntil(game, "StateShowLogo");
        state.PauseTiming();
        for (int i = 0; i < kLogoHeldFrames; ++i) game.rt->tick();
        state.ResumeTiming();
        tickUntil(game, "StatePrincipalMenu");
    });
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(benchstats::withMin);

void BM_StartUpToFirstMenuFrameAllFrames(benchmark::State& state) {
    int frames = 0;
    eachFreshProcess(state, [&](Game& game) {
        boot(game);
        frames = tickUntil(game, "StatePrincipalMenu");
    });
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToFirstMenuFrameAllFrames)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(benchstats::withMin);

} // namespace
