#include "art/sounds/GameSounds.hpp"
#include "platform/audio/Sound.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What synthesising one sound costs (on the worker thread at start-up, or on the spot when a sound is
// asked for before the worker got to it).
void BM_SynthesizeSound(benchmark::State& state) {
    const std::string name = art::GameSounds::names()[std::size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(art::GameSounds::synthesize(name));
}
BENCHMARK(BM_SynthesizeSound)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
