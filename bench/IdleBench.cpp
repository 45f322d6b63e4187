// The settled main menu headless: what one frame tick costs when nothing moves or changes, the work a
// window does on every wake-up at rest (scripts/window-idle.sh measures the wake-ups themselves).
//   BM_SettledMenuTick      one tick of the runtime: timers, frame pumps, timelines, enter-frame
//   BM_SettledMenuTickCold  the same with the caches full of other data, as a wake-up finds them
//   BM_SettledMenuTimelines the timelines' part: one walk of the display tree
#include "BenchGame.hpp"

#include "platform/display/Clip.hpp"

#include <benchmark/benchmark.h>

#include <vector>

using namespace benchgame;

namespace {

// Counts the display tree's nodes.
std::size_t nodes(const platform::DisplayObjectPtr& o) {
    std::size_t n = 1;
    if (auto c = o->asContainer())
        for (auto& child : c->children()) n += nodes(child);
    return n;
}

// Counts the clips whose timelines play (more than one frame, not stopped).
std::size_t playingTimelines(const platform::DisplayObjectPtr& o) {
    auto clip = std::dynamic_pointer_cast<platform::Clip>(o);
    std::size_t n = clip && clip->isPlaying() && clip->totalFrames() > 1;
    if (auto c = o->asContainer())
        for (auto& child : c->children()) n += playingTimelines(child);
    return n;
}

template <class Step>
void onSettledMenu(benchmark::State& state, Step step) {
    freshProcess();
    Game game;
    boot(game);
    if (tickUntil(game, "StatePrincipalMenu", 400) < 0) {
        state.SkipWithError("the main menu never came");
        return;
    }
    // The menu's entrance animations run out.
    for (int i = 0; i < 96; ++i) game.rt->tick();
    const auto rendersBefore = game.rt->renderCount();
    for (auto _ : state) step(game);
    state.counters["renders"] = double(game.rt->renderCount() - rendersBefore);
    state.counters["nodes"] = double(nodes(game.rt->stagePtr()));
    state.counters["playing"] = double(playingTimelines(game.rt->stagePtr()));
    state.counters["playingInProcess"] = double(platform::Clip::playingTimelines());
    cleanUp(game);
}

void BM_SettledMenuTick(benchmark::State& state) {
    onSettledMenu(state, [](Game& game) { game.rt->tick(); });
}
BENCHMARK(BM_SettledMenuTick)->Unit(benchmark::kMicrosecond);

// The same after the caches were filled with other work, as after 41 ms asleep on a busy machine.
void BM_SettledMenuTickCold(benchmark::State& state) {
    std::vector<char> other(32 << 20);
    onSettledMenu(state, [&](Game& game) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64) other[i] = char(other[i] + 1);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        game.rt->tick();
    });
}
BENCHMARK(BM_SettledMenuTickCold)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_SettledMenuTimelines(benchmark::State& state) {
    onSettledMenu(state, [](Game& game) { platform::Clip::advanceTree(game.rt->stagePtr()); });
}
BENCHMARK(BM_SettledMenuTimelines)->Unit(benchmark::kMicrosecond);

} // namespace
