// A playing screen at 720x1280 with a window open over the board: one frame (update + render), the
// same picture composited from its bitmaps with bare cairo, and a pointer move over the tree. The
// window's panel is SVG art or, for comparison, a bitmap of the same size.
#include "BenchArt.hpp"
#include "BenchStats.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"
#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/SvgGraphic.hpp"
#include "platform/text/TextField.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace benchart;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kCubes = 225, kExplosions = 200;
constexpr double kWindowX = 60, kWindowY = 390;

enum PanelKind { SVG_PANEL = 0, BITMAP_PANEL = 1 };

TextFieldPtr textField(const std::string& name, const std::string& text, double x, double y, double w, double size,
                       std::uint32_t colour, const std::string& align = TextFormatAlign::CENTER) {
    auto tf = std::make_shared<TextField>();
    tf->setName(name);
    TextFormat format;
    format.font = "BankGothic";
    format.size = size;
    format.color = colour;
    format.align = align;
    tf->setDefaultTextFormat(format);
    tf->setSize(w, size * 1.4 + 6);
    tf->setText(text);
    tf->setPosition(x, y);
    return tf;
}

// The night backdrop baked once into a full-screen bitmap, as a screen does with its background.
BitmapDataPtr bakedBackdrop() {
    auto sky = std::make_shared<Shape>();
    sky->graphics().beginLinearGradientFill({{0, 0x2A1E6B, 1}, {1, 0x07041A, 1}}, 0, 0, 0, kHeight);
    sky->graphics().drawRect(0, 0, kWidth, kHeight);
    for (int i = 0; i < 60; ++i) {
        sky->graphics().beginFill(0xFFFFFF, 0.3 + (i % 5) * 0.12);
        sky->graphics().drawCircle((i * 137) % kWidth, (i * 251) % kHeight, 1 + i % 3);
    }
    auto bits = BitmapData::create(kWidth, kHeight, false);
    bits->draw(*sky);
    return bits;
}

ClipPtr pillButton(const std::string& name, double x, double y, const std::string& label) {
    auto clip = std::make_shared<Clip>();
    clip->setName(name);
    const char* labels[] = {"mouse_normal", "mouse_over", "mouse_down"};
    for (int f = 1; f <= 3; ++f) {
        clip->placeChild(std::make_shared<SvgGraphic>(pillSvg(f - 1)), f, f);
        clip->addLabel(labels[f - 1], f);
    }
    clip->addChild(textField("tfText", label, 10, 14, 200, 24, 0x2A1E6B));
    clip->setPosition(x, y);
    return clip;
}

DisplayObjectPtr panelArt(PanelKind kind) {
    auto svg = std::make_shared<SvgGraphic>(kPanelSvg);
    if (kind == SVG_PANEL) return svg;
    auto bits = BitmapData::create(600, 500);
    bits->draw(*svg);
    return std::make_shared<Bitmap>(bits);
}

// The window's clip: the panel, six text fields and two text buttons.
ClipPtr windowClip(PanelKind kind) {
    auto clip = std::make_shared<Clip>();
    clip->addChild(panelArt(kind));
    clip->addChild(textField("tf00", "", 50, 50, 500, 34, 0xF5C542));
    for (int i = 1; i <= 5; ++i)
        clip->addChild(textField("tf0" + std::to_string(i), "", 50, 110 + (i - 1) * 44, 500, 22, 0xFFFFFF));
    clip->addChild(pillButton("btnText00", 60, 360, ""));
    clip->addChild(pillButton("btnText01", 320, 360, ""));
    return clip;
}

// The whole screen, built through the framework: layers, loop, animated sprites and the window.
struct WindowScreen {
    Runtime rt{kWidth, kHeight, true};
    std::shared_ptr<Clip> mainClip = std::make_shared<Clip>();
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    BitmapDataPtr backdrop = bakedBackdrop();
    std::vector<std::shared_ptr<ZOLK_SpriteAnimation>> cubes;
    std::shared_ptr<ZOLK_SpriteAnimation> explosion;
    std::vector<std::shared_ptr<ZOLK_AnimatedSprite>> sprites;
    std::vector<TextFieldPtr> hud;
    std::shared_ptr<ZOLK_GenericWindow> window;

    explicit WindowScreen(PanelKind kind) {
        rt.stage().addChild(mainClip);
        auto stage = ZOLK_Stage::getInstance();
        stage->initStage(mainClip, kWidth, kHeight);
        ZOLK_InputMouse::getInstance()->init(rt.stagePtr());
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);

        auto back = std::make_shared<Sprite>();
        back->addChild(std::make_shared<Bitmap>(backdrop));
        stage->addElement(back, ZOLK_StageLayerTypes::BACKGROUND);
        for (auto& c : kCubeColours) cubes.push_back(std::make_shared<ZOLK_SpriteAnimation>(cubeClip(c[0], c[1]), "cube"));
        explosion = std::make_shared<ZOLK_SpriteAnimation>(explosionClip(), "explosion");
        for (int i = 0; i < kCubes; ++i) {
            auto s = ZOLK_Create<ZOLK_AnimatedSprite>();
            s->addAnimation("cube", cubes[i % 6]);
            s->playAnimation("cube", true);
            s->setPosition(24 + (i % 15) * 48, 300 + (i / 15) * 48);
            stage->addElement(s, ZOLK_StageLayerTypes::MIDDLE);
            sprites.push_back(s);
        }
        for (int i = 0; i < kExplosions; ++i) {
            auto s = ZOLK_Create<ZOLK_AnimatedSprite>();
            s->addAnimation("explosion", explosion);
            s->playAnimation("explosion", true);
            s->gotoFrameAndPlay(1 + i % 12);
            int cell = (i * 37) % kCubes;
            s->setPosition(24 + (cell % 15) * 48, 300 + (cell / 15) * 48);
            stage->addElement(s, ZOLK_StageLayerTypes::FOREGROUND);
            sprites.push_back(s);
        }
        auto hudLayer = std::make_shared<Sprite>();
        stage->addElement(hudLayer, ZOLK_StageLayerTypes::INTERFACE);
        const char* hudTexts[] = {"SCORE 128450", "LEVEL 7", "MOVES 23", "BEST 250000"};
        for (int i = 0; i < 4; ++i) {
            hud.push_back(textField("hud" + std::to_string(i), hudTexts[i], 20 + (i % 2) * 360, 40 + (i / 2) * 60,
                                    320, 28, i % 2 ? 0xFFFFFF : 0xF5C542, TextFormatAlign::LEFT));
            hudLayer->addChild(hud.back());
        }

        ZOLK_GenericWindowParams params("bench", std::nullopt, windowClip(kind),
                                        std::vector<std::string>{"LEVEL COMPLETE", "Score 128450", "Moves left 23",
                                                                 "Bonus 4000", "Best 250000", "Rank 12"},
                                        std::vector<std::string>{"NEXT", "MENU"});
        window = ZOLK_Create<ZOLK_GenericWindow>(params);
        window->setPosition(kWindowX, kWindowY);
        window->show();
        rt.tick();
    }
    // The loop, the sprites and the buttons are process-wide subscribers; leave nothing behind.
    ~WindowScreen() {
        window->destroy();
        for (auto& s : sprites) s->destroy();
        loop->destroy();
    }
};

// A sweep over the window and the board around it, so the pointer enters and leaves the buttons.
Point pointerPath(int step) {
    int i = step % 64;
    double x = kWindowX + 20 + (i % 32) * 18;
    double y = i < 32 ? kWindowY + 390 : kWindowY + 200;
    return {x, y};
}

} // namespace

// One frame: the loop advances every sprite (the explosions change picture), then the stage is drawn.
static void BM_WindowFrame720x1280(benchmark::State& state) {
    WindowScreen screen(PanelKind(state.range(0)));
    for (auto _ : state) {
        screen.rt.tick();
        benchmark::DoNotOptimize(screen.rt.frame());
    }
    state.SetLabel(state.range(0) == SVG_PANEL ? "svg panel" : "bitmap panel");
}
BENCHMARK(BM_WindowFrame720x1280)->Arg(SVG_PANEL)->Arg(BITMAP_PANEL)->Unit(benchmark::kMillisecond);

// The floor for that frame: the same bitmaps (backdrop, cube and explosion frames, texts, panel and
// buttons baked once) painted straight onto a surface with cairo. The game's own playing frames at this
// size (BM_PlayFrame720x1280 in PlayModeBench.cpp) read against it: --benchmark_filter='PlayFrame|BareComposite'.
static void BM_BareComposite720x1280(benchmark::State& state) {
    WindowScreen screen(BITMAP_PANEL);
    struct Blit { BitmapDataPtr bits; double x, y; };
    std::vector<Blit> fixed;
    // Each object baked at its own bounds, placed where it stands inside `origin`.
    auto bake = [&](const DisplayObject& o, Point origin) {
        Rect r = o.getBounds(&o);
        auto bits = BitmapData::create(int(std::ceil(r.width)), int(std::ceil(r.height)));
        bits->draw(o, Matrix::translation(-r.x, -r.y));
        fixed.push_back({bits, origin.x + o.x() + r.x, origin.y + o.y() + r.y});
    };
    fixed.push_back({screen.backdrop, 0, 0});
    for (int i = 0; i < kCubes; ++i) {
        auto f = screen.cubes[i % 6]->getFrame(1);
        fixed.push_back({f->bData(), 24 + (i % 15) * 48 - f->point().x, 300 + (i / 15) * 48 - f->point().y});
    }
    for (auto& tf : screen.hud) bake(*tf, {});
    for (auto& child : screen.window->source()->children()) bake(*child, {kWindowX, kWindowY});

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(target);
    auto paint = [&](const BitmapDataPtr& bits, double x, double y) {
        cairo_set_source_surface(cr, bits->surface(), x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    };
    const unsigned explosionFrames = screen.explosion->frameCount();
    long long tick = 0;
    for (auto _ : state) {
        paint(fixed[0].bits, 0, 0);
        for (int i = 1; i <= kCubes; ++i) paint(fixed[i].bits, fixed[i].x, fixed[i].y);
        for (int i = 0; i < kExplosions; ++i) {
            auto f = screen.explosion->getFrame(1 + (tick + i) % explosionFrames);
            int cell = (i * 37) % kCubes;
            paint(f->bData(), 24 + (cell % 15) * 48 - f->point().x, 300 + (cell / 15) * 48 - f->point().y);
        }
        for (std::size_t i = kCubes + 1; i < fixed.size(); ++i) paint(fixed[i].bits, fixed[i].x, fixed[i].y);
        cairo_surface_flush(target);
        benchmark::ClobberMemory();
        ++tick;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}
BENCHMARK(BM_BareComposite720x1280)->Unit(benchmark::kMillisecond)->Apply(benchstats::withMin);

// A pointer move over the tree: the target search under the pointer and the over and out events.
static void BM_WindowPointerMove(benchmark::State& state) {
    WindowScreen screen(PanelKind(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        Point p = pointerPath(step++);
        screen.rt.stage().pointerMove(p.x, p.y);
    }
    state.SetLabel(state.range(0) == SVG_PANEL ? "svg panel" : "bitmap panel");
}
BENCHMARK(BM_WindowPointerMove)->Arg(SVG_PANEL)->Arg(BITMAP_PANEL)->Unit(benchmark::kMicrosecond);

// The panel alone, redrawn every frame: SVG art against a bitmap of its size at the same place.
static void BM_PanelRedraw(benchmark::State& state) {
    Runtime rt(kWidth, kHeight, true);
    auto panel = panelArt(PanelKind(state.range(0)));
    panel->setPosition(kWindowX, kWindowY);
    rt.stage().addChild(panel);
    auto dot = std::make_shared<Shape>();
    dot->graphics().beginFill(0xFFFFFF);
    dot->graphics().drawRect(0, 0, 2, 2);
    rt.stage().addChild(dot);
    rt.tick();
    int step = 0;
    for (auto _ : state) {
        dot->setX(step++ % 100);
        rt.tick();
        benchmark::DoNotOptimize(rt.frame());
    }
    state.SetLabel(state.range(0) == SVG_PANEL ? "svg panel" : "bitmap panel");
}
BENCHMARK(BM_PanelRedraw)->Arg(SVG_PANEL)->Arg(BITMAP_PANEL)->Unit(benchmark::kMillisecond);
