#include "platform/app/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Shape.hpp"
#include "platform/render/Renderer.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>

using namespace platform;

namespace {
// A 720x1280 playing screen: a full-screen backdrop, a 15x15 board of cube bitmaps, a few text-sized shapes.
void buildPlayingStage(Stage& stage) {
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginLinearGradientFill({{0, 0x1B1440, 1}, {1, 0x05030F, 1}}, 0, 0, 0, 1280);
    backdrop->graphics().drawRect(0, 0, 720, 1280);
    stage.addChild(backdrop);

    auto cube = BitmapData::create(48, 48, true, 0);
    auto face = std::make_shared<Shape>();
    face->graphics().beginRadialGradientFill({{0, 0x6FA8FF, 1}, {1, 0x1846B0, 1}}, 20, 16, 34);
    face->graphics().drawRoundRect(1, 1, 46, 46, 12);
    cube->draw(*face);
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col) {
            auto b = std::make_shared<Bitmap>(cube);
            b->setPosition(0 + col * 48, 400 + row * 48);
            stage.addChild(b);
        }
    for (int i = 0; i < 6; ++i) {
        auto label = std::make_shared<Shape>();
        label->graphics().beginFill(0xFFD34D);
        label->graphics().drawRoundRect(0, 0, 180, 40, 16);
        label->setPosition(20 + (i % 3) * 230, 40 + (i / 3) * 60);
        stage.addChild(label);
    }
}
} // namespace

// One frame of the playing screen with a cube moving, so every frame is redrawn.
static void BM_PlayingFrame720x1280(benchmark::State& state) {
    Runtime rt(720, 1280, true);
    buildPlayingStage(rt.stage());
    auto moving = rt.stage().getChildAt(10);
    double x = 0;
    for (auto _ : state) {
        moving->setX(x = (x + 1 > 700 ? 0 : x + 1));
        rt.tick();
        benchmark::DoNotOptimize(rt.frame());
    }
}
BENCHMARK(BM_PlayingFrame720x1280)->Unit(benchmark::kMillisecond);

// The floor: one bare cairo paint of a surface of that size.
static void BM_BareCairoPaint720x1280(benchmark::State& state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 720, 1280);
    cairo_t* cr = cairo_create(s);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.3);
        cairo_paint(cr);
        cairo_surface_flush(s);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_BareCairoPaint720x1280)->Unit(benchmark::kMillisecond);

// An idle frame: nothing changed, so nothing is redrawn.
static void BM_IdleFrame720x1280(benchmark::State& state) {
    Runtime rt(720, 1280, true);
    buildPlayingStage(rt.stage());
    rt.tick();
    for (auto _ : state) rt.tick();
}
BENCHMARK(BM_IdleFrame720x1280)->Unit(benchmark::kMicrosecond);
