#include "platform/app/Runtime.hpp"
#include "platform/net/DecodeQueue.hpp"
#include "platform/net/ImageDecoder.hpp"
#include "platform/net/ImageLoad.hpp"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <string>
#include <thread>

using namespace platform;

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A 2048x2048 photo-like PNG: a gradient under fine stripes, so it neither compresses to nothing nor
// decodes trivially.
const std::string& largePng() {
    static const std::string bytes = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2048, 2048);
        cairo_t* cr = cairo_create(s);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 2048, 2048);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.2, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.7, 0.1);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        for (int x = 0; x < 2048; x += 3) cairo_rectangle(cr, x, 0, 1, 2048);
        cairo_fill(cr);
        cairo_destroy(cr);
        std::string out;
        cairo_surface_write_to_png_stream(s, append, &out);
        cairo_surface_destroy(s);
        return out;
    }();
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
