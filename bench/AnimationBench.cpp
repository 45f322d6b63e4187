#include "BenchArt.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/Clip.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;
using namespace benchart;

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
