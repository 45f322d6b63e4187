#include "platform/app/Runtime.hpp"
#include "platform/net/ImageDecoder.hpp"
#include "platform/net/ImageLoad.hpp"

#include "support/TestImages.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

using namespace platform;

namespace {

const std::string& largePng() {
    static const std::string bytes = imagetest::largePng(2048, 2048);
    return bytes;
}

// What a frame would cost if the picture were decoded on the main thread.
void BM_LargePngDecode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(largePng()));
}
BENCHMARK(BM_LargePngDecode)->Unit(benchmark::kMillisecond);

// What the main thread pays: handing the bytes over and running the frame, while the decode goes on
// on the worker. The wait for the result is left out of the timing.
void BM_FrameWhileLargePngDecodes(benchmark::State& state) {
    Runtime rt(64, 64, true);
    ImageLoad load;
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = largePng();
        state.ResumeTiming();
        load.loadBytes(std::move(bytes));
        rt.tick();
        state.PauseTiming();
        while (load.pending()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rt.tick();
        }
        load.unload();
        state.ResumeTiming();
    }
}
// A fixed count: every iteration also waits, untimed, for a whole decode.
BENCHMARK(BM_FrameWhileLargePngDecodes)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
