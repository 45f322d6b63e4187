#include "art/sounds/GameSounds.hpp"
#include "art/sounds/synth/Scores.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What rendering one sound costs the build (a launch spends nothing on it).
void BM_RenderSound(benchmark::State& state) {
    const std::string name = art::GameSounds::names()[std::size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(art::Scores::render(name));
}
BENCHMARK(BM_RenderSound)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What a launch spends instead: the first use of a compiled-in sound.
void BM_CompiledInSound(benchmark::State& state) {
    const std::string name = art::GameSounds::names()[std::size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(art::GameSounds::compiledIn(name));
}
BENCHMARK(BM_CompiledInSound)->DenseRange(0, 5);

} // namespace
