#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// A glossy 48-pixel cube of one frame, centred on the origin.
ClipPtr cubeClip(std::uint32_t light, std::uint32_t dark) {
    auto clip = std::make_shared<Clip>();
    auto face = std::make_shared<Shape>();
    face->graphics().lineStyle(2, dark);
    face->graphics().beginRadialGradientFill({{0, light, 1}, {1, dark, 1}}, -4, -8, 34);
    face->graphics().drawRoundRect(-23, -23, 46, 46, 12);
    face->graphics().endFill();
    auto shine = std::make_shared<Shape>();
    shine->graphics().beginFill(0xFFFFFF, 0.35);
    shine->graphics().drawEllipse(-16, -20, 26, 12);
    clip->placeChild(face);
    clip->placeChild(shine);
    return clip;
}

// A 12-frame burst: a growing, fading ring and eight sparks flying out.
ClipPtr explosionClip() {
    auto clip = std::make_shared<Clip>();
    clip->setTotalFrames(12);
    for (int f = 1; f <= 12; ++f) {
        auto ring = std::make_shared<Shape>();
        double r = 6 + f * 3.5, a = 1.0 - (f - 1) / 12.0;
        ring->graphics().lineStyle(4, 0xFFD34D, a);
        ring->graphics().beginRadialGradientFill({{0, 0xFFFFFF, a}, {1, 0xFF6A00, 0}}, 0, 0, r);
        ring->graphics().drawCircle(0, 0, r);
        ring->graphics().endFill();
        clip->placeChild(ring, f, f);
        for (int s = 0; s < 8; ++s) {
            auto spark = std::make_shared<Shape>();
            spark->graphics().beginFill(0xFFF2B0, a);
            spark->graphics().drawCircle(0, 0, 3);
            double ang = s * 3.14159265 / 4;
            spark->setPosition(std::cos(ang) * r * 1.3, std::sin(ang) * r * 1.3);
            clip->placeChild(spark, f, f);
        }
    }
    return clip;
}

const std::uint32_t kCubeColours[6][2] = {{0x6FA8FF, 0x1846B0}, {0xFF7A7A, 0xA01818}, {0xFFE27A, 0xB08A10},
                                          {0x8CF07A, 0x1E8A18}, {0xFF9AE0, 0xA0187A}, {0xFFFFFF, 0x9A9AB0}};

} // namespace

// Start-up work: the six cube animations and the explosion, rasterised from their timelines.
static void BM_RasteriseCubesAndExplosion(benchmark::State& state) {
    std::vector<ClipPtr> cubes;
    for (auto& c : kCubeColours) cubes.push_back(cubeClip(c[0], c[1]));
    auto explosion = explosionClip();
    for (auto _ : state) {
        std::vector<std::shared_ptr<ZOLK_SpriteAnimation>> made;
        for (auto& clip : cubes) made.push_back(std::make_shared<ZOLK_SpriteAnimation>(clip, "cube"));
        made.push_back(std::make_shared<ZOLK_SpriteAnimation>(explosion, "explosion"));
        benchmark::DoNotOptimize(made.back()->frameCount());
    }
}
BENCHMARK(BM_RasteriseCubesAndExplosion)->Unit(benchmark::kMillisecond);

namespace {
// 225 animated sprites on a 15 x 15 grid, half of them cubes, half looping explosions.
struct AnimatedScreen {
    Runtime rt{640, 960, true};
    std::shared_ptr<Clip> mainClip = std::make_shared<Clip>();
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::vector<std::shared_ptr<ZOLK_SpriteAnimation>> animations;
    std::vector<std::shared_ptr<ZOLK_AnimatedSprite>> sprites;

    AnimatedScreen() {
        rt.stage().addChild(mainClip);
        ZOLK_Stage::getInstance()->initStage(mainClip, 640, 960);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        for (auto& c : kCubeColours) animations.push_back(std::make_shared<ZOLK_SpriteAnimation>(cubeClip(c[0], c[1]), "cube"));
        auto explosion = std::make_shared<ZOLK_SpriteAnimation>(explosionClip(), "explosion");
        for (int i = 0; i < 225; ++i) {
            auto s = ZOLK_Create<ZOLK_AnimatedSprite>();
            s->addAnimation("cube", animations[i % 6]);
            s->addAnimation("explosion", explosion);
            s->playAnimation(i % 2 ? "explosion" : "cube", true);
            s->setPosition(21 + (i % 15) * 42, 100 + (i / 15) * 42);
            ZOLK_Stage::getInstance()->addElement(s, ZOLK_StageLayerTypes::MIDDLE);
            sprites.push_back(s);
        }
    }
    // The loop and the sprites are process-wide subscribers; leave nothing ticking for the benchmarks after.
    ~AnimatedScreen() {
        for (auto& s : sprites) s->destroy();
        loop->destroy();
    }
};
} // namespace

// One frame: the loop advances every sprite, then the changed stage is drawn.
static void BM_Frame225AnimatedSprites(benchmark::State& state) {
    AnimatedScreen screen;
    for (auto _ : state) {
        screen.rt.tick();
        benchmark::DoNotOptimize(screen.rt.frame());
    }
}
BENCHMARK(BM_Frame225AnimatedSprites)->Unit(benchmark::kMillisecond);
