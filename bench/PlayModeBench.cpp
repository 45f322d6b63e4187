// One playing frame of Action at 720x1280 with the game's own art: update and render while cubes
// fall and explosions run; beside it the cost of drawing that same frame with nothing updated; and
// one frame of an idle, settled board.
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/levels/LevelAction.hpp"
#include "game/gamePlay/mode/PlayingModeAction.hpp"
#include "game/lang/TextTable.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Random.hpp"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

using SR = ScreenReferences;

class NoHost : public IStatePlaying {
public:
    void gameOver() override {}
    void finishLevel() override {}
    void gotoMenu() override {}
};

// Action's first level without an end, so that a long run stays mid-level.
class EndlessAction : public LevelAction {
public:
    std::shared_ptr<DataLevel> getDataLevel(int level) override {
        auto data = LevelAction::getDataLevel(level);
        data->timeDownGameOver = INT_MAX / 2;
        data->cantBallsToDestroy = INT_MAX / 2;
        return data;
    }
};

// The game's start-up as far as play needs it, on a 720x1280 screen, and a level of Action.
struct ActionAt720 {
    platform::Runtime rt{640, 960, true};
    platform::SpritePtr main = std::make_shared<platform::Sprite>();
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<NoHost> host = std::make_shared<NoHost>();
    std::shared_ptr<PlayingModeAction> mode;
    int taps = 0;

    ActionAt720() {
        platform::Random::seed(3);
        rt.stage().setFullScreenSize(720, 1280);
        rt.stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, 640, 960);
        ZOLK_CurrentDevice::getInstance()->currentPlatform(ZOLK_TypePlatform::ANDROID);
        ZOLK_CurrentDevice::getInstance()->currentDevice(ZOLK_TypeDevices::ANDROID);
        ScreenReferences::initScreenReferences();
        static bool once = [] {
            art::registerSymbols();
            TextTable::createLanguajes();
            auto assets = GetAssets::getInstance();
            auto lib = ZOLK_AnimationLibrary::getInstance();
            for (const auto& colour : TypeAnimations::ColorsAnimations)
                lib->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, assets->getBrickGeneral(colour), colour);
            auto explosion = assets->getAssetExplosion();
            if (auto inner = explosion->getChildByName("mcContainerExplosion"))
                inner->setScale(SR::PLYING_WIDTH_SLOT / 40.0);
            lib->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, explosion, TypeAnimations::EXPLOSION);
            return true;
        }();
        (void)once;
        GetLevelsData::getInstance()->actionLevel(std::make_shared<EndlessAction>());
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        mode = ZOLK_Create<PlayingModeAction>(host);
        mode->createLevel(0);
        ZOLK_Stage::getInstance()->addElement(mode, ZOLK_StageLayerTypes::MIDDLE);
        rt.tick();
    }
    ~ActionAt720() {
        ZOLK_Stage::getInstance()->removeElement(mode, ZOLK_StageLayerTypes::MIDDLE);
        mode->destroy();
        loop->destroy();
    }
    // A press on a visible cell, walking the board; it clears a group whenever the board is settled.
    void tapSomewhere() {
        const int slot = SR::PLYING_WIDTH_SLOT;
        const int column = 1 + taps % 15, row = 1 + (taps * 7) % 15;
        ++taps;
        mode->mouseDownStage({double(SR::PLYING_INIT_GRIDX + column * slot + slot / 2),
                              double(row * slot - slot / 2)});
    }
};

void BM_ActionFrame720x1280(benchmark::State& state) {
    ActionAt720 play;
    for (auto _ : state) {
        play.tapSomewhere();
        play.rt.tick();
        benchmark::DoNotOptimize(play.rt.frame());
    }
    state.counters["redraws/frame"] = double(play.rt.renderCount()) / double(play.rt.frameCount());
    state.counters["score"] = play.mode->score();
}
BENCHMARK(BM_ActionFrame720x1280)->Unit(benchmark::kMillisecond);

// The drawing alone: the stage of a frame mid-level (cubes falling, explosions under way) drawn
// again and again, nothing updated.
void BM_ActionFrameDrawOnly720x1280(benchmark::State& state) {
    ActionAt720 play;
    for (int i = 0; i < 40; ++i) {
        play.tapSomewhere();
        play.rt.tick();
    }
    auto picture = platform::BitmapData::create(720, 1280, false, 0xFF000000);
    for (auto _ : state) {
        picture->draw(play.rt.stage(), {}, true);
        benchmark::DoNotOptimize(picture->surface());
    }
}
BENCHMARK(BM_ActionFrameDrawOnly720x1280)->Unit(benchmark::kMillisecond);

// No taps: the board is settled, only the clock's text changes once a second.
void BM_IdleSettledBoardFrame720x1280(benchmark::State& state) {
    ActionAt720 play;
    for (int i = 0; i < 10; ++i) play.rt.tick();
    for (auto _ : state) {
        play.rt.tick();
        benchmark::DoNotOptimize(play.rt.frame());
    }
    state.counters["redraws/frame"] = double(play.rt.renderCount()) / double(play.rt.frameCount());
}
BENCHMARK(BM_IdleSettledBoardFrame720x1280)->Unit(benchmark::kMicrosecond);

} // namespace
