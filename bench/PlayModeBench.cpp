// One playing frame of each of the eight modes at 720x1280, on the real game as a player reaches it:
// booted, Play, the mode, level 1, the instructions' Play, then the board tapped about three times a
// second so that groups clear, explode and the cubes above fall. The level's limits and goals are
// lifted so that it stays mid-level; should it end anyway, the game is booted again outside the timing
// (the "restarts" counter). Counters: "moving" is the share of frames with cubes falling or exploding,
// "redraws/frame" the share of frames that drew anything.
//   BM_PlayFrame720x1280/<mode>          update and render of one frame while playing
//   BM_PlayFrameDrawOnly720x1280/<mode>  the stage of a frame mid-level drawn again, nothing updated
//   BM_PlayFrameNoTaps720x1280/<mode>    one frame with nobody tapping (falls and clocks only)
// The floor to read them against is the bare full-frame composite at the same size,
// BM_BareComposite720x1280 in WindowFrameBench.cpp; run both together with
//   --benchmark_filter='PlayFrame|BareComposite'
#include "BenchGame.hpp"
#include "BenchStats.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/levels/AbstractLevel.hpp"
#include "game/gamePlay/levels/DataLevel.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/gamePlay/mode/CellPoint.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "platform/display/BitmapData.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using namespace game;

using namespace benchgame;

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kFramesBetweenTaps = 8; // about three taps a second at 24 frames a second

const std::array<const char*, 8> kModeNames = {"classic", "puzzle", "action", "actionPlus",
                                               "quest",   "chaos",  "lineUp", "arcade"};
const std::array<std::string, 8> kModeButtons = {
    StateChooseModePlay::BUTTON_CLASSIC, StateChooseModePlay::BUTTON_PUZZLE, StateChooseModePlay::BUTTON_ACTION,
    StateChooseModePlay::BUTTON_ACTION_PLUS, StateChooseModePlay::BUTTON_QUEST, StateChooseModePlay::BUTTON_CHAOS,
    StateChooseModePlay::BUTTON_LINE_UP, StateChooseModePlay::BUTTON_ARCADE};

// A mode's own levels with the limits and goals a mode uses (those not 0) pushed out of reach.
class LongLevels : public AbstractLevel {
public:
    explicit LongLevels(AbstractLevelPtr real) : real_(std::move(real)) {}
    int getCantLevels() override { return real_->getCantLevels(); }
    std::shared_ptr<DataLevel> getDataLevel(int level) override {
        auto data = real_->getDataLevel(level);
        if (!data) return data;
        for (auto* field : {&data->timeDownGameOver, &data->cantMoves, &data->cantBallsToDestroy,
                            &data->cantMatchColorBalls})
            if (*field > 0) *field = std::max(*field, 600000);
        return data;
    }

private:
    AbstractLevelPtr real_;
};

void lengthenLevels() {
    auto l = GetLevelsData::getInstance();
    l->classicLevel(std::make_shared<LongLevels>(l->classicLevel()));
    l->puzzleLevel(std::make_shared<LongLevels>(l->puzzleLevel()));
    l->actionLevel(std::make_shared<LongLevels>(l->actionLevel()));
    l->actionPlusLevel(std::make_shared<LongLevels>(l->actionPlusLevel()));
    l->questLevel(std::make_shared<LongLevels>(l->questLevel()));
    l->chaosLevel(std::make_shared<LongLevels>(l->chaosLevel()));
    l->lineUpLevel(std::make_shared<LongLevels>(l->lineUpLevel()));
    l->arcadeLevel(std::make_shared<LongLevels>(l->arcadeLevel()));
}

// The play mode the playing screen put on one of the stage's layers, or none.
AbstractGamePlayModePtr modeOnStage() {
    for (auto& layer : ZOLK_Stage::getInstance()->stage()->children())
        if (auto* box = layer->asContainer())
            for (auto& element : box->children())
                if (auto m = std::dynamic_pointer_cast<AbstractGamePlayMode>(element)) return m;
    return nullptr;
}

class Playing {
public:
    explicit Playing(int modeId) : modeId_(modeId) { start(); }
    ~Playing() { cleanUp(game_); }
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

    // One frame, with a tap on the board every few frames when tapping.
    void frame(bool tapping) {
        if (tapping && frames_ % kFramesBetweenTaps == 0) tapSomewhere();
        game_.rt->tick();
        ++frames_;
        if (auto m = mode_.lock(); m && m->checkIfThereIsAnyBallMoving()) ++moving_;
    }
    bool playing() const { return !mode_.expired() && game_.state() == "StatePlayingGame"; }
    // The game again from its boot, once the level has ended.
    void restart() {
        cleanUp(game_);
        start();
        ++restarts_;
    }
    void report(benchmark::State& state, bool played = true) const {
        state.SetLabel(kModeNames[std::size_t(modeId_)]);
        if (!played) return;
        state.counters["moving"] = frames_ ? double(moving_) / double(frames_) : 0.0;
        state.counters["redraws/frame"] =
            game_.rt->frameCount() ? double(game_.rt->renderCount()) / double(game_.rt->frameCount()) : 0.0;
        state.counters["restarts"] = restarts_;
        if (auto m = mode_.lock()) state.counters["score"] = m->score();
    }
    platform::Runtime& runtime() { return *game_.rt; }

private:
    void start() {
        freshProcess(3);
        boot(game_, kWidth, kHeight);
        tickUntil(game_, "StatePrincipalMenu");
        lengthenLevels();
        if (modeId_ == TypeGameModes::ARCADE) ManagerIAP::getInstance()->unlockArcade();
        press("buttonPlay");
        press(kModeButtons[std::size_t(modeId_)]);
        if (modeId_ != TypeGameModes::CLASSIC) press("0");
        tickUntil(game_, "StatePlayingGame", 20);
        press("btnText00"); // the instructions' Play
        mode_ = modeOnStage();
        // Into the level: the falling modes fill their board first.
        for (int i = 0; i < 48; ++i) frame(true);
        frames_ = moving_ = 0;
    }
    void press(const std::string& name) {
        game_.driver->tapName(name);
        game_.driver->step(2);
    }
    // A walk over the bottom rows of the board, one cell a tap.
    void tapSomewhere() {
        auto m = mode_.lock();
        if (!m || !m->dataLevel()) return;
        const int columns = std::max(1, m->maxx() - 2), rows = std::clamp(m->maxy() - 2, 1, 8);
        const int column = 1 + (taps_ * 7) % columns, row = m->maxy() - 2 - (taps_ * 3) % rows;
        ++taps_;
        const auto p = playtest::cellPoint(*m, row, column);
        game_.driver->tap(p.x, p.y);
    }

    int modeId_;
    Game game_;
    std::weak_ptr<AbstractGamePlayMode> mode_;
    int taps_ = 0;
    long frames_ = 0, moving_ = 0;
    int restarts_ = 0;
};

void keepPlaying(benchmark::State& state, Playing& play) {
    if (play.playing()) return;
    state.PauseTiming();
    play.restart();
    state.ResumeTiming();
}

void BM_PlayFrame720x1280(benchmark::State& state) {
    Playing play(int(state.range(0)));
    for (auto _ : state) {
        keepPlaying(state, play);
        play.frame(true);
        benchmark::DoNotOptimize(play.runtime().frame());
    }
    play.report(state);
}

void BM_PlayFrameDrawOnly720x1280(benchmark::State& state) {
    Playing play(int(state.range(0)));
    for (int i = 0; i < 3; ++i) play.frame(true); // a tap just made: a group clearing
    auto picture = platform::BitmapData::create(kWidth, kHeight, false, 0xFF000000);
    for (auto _ : state) {
        picture->draw(play.runtime().stage(), {}, true);
        benchmark::DoNotOptimize(picture->surface());
    }
    play.report(state, false);
}

void BM_PlayFrameNoTaps720x1280(benchmark::State& state) {
    Playing play(int(state.range(0)));
    for (auto _ : state) {
        keepPlaying(state, play);
        play.frame(false);
        benchmark::DoNotOptimize(play.runtime().frame());
    }
    play.report(state);
}

void everyMode(benchmark::internal::Benchmark* b) {
    for (int id : TypeGameModes::MODES) b->Arg(id);
    b->Unit(benchmark::kMillisecond);
    benchstats::withMin(b);
}
BENCHMARK(BM_PlayFrame720x1280)->Apply(everyMode);
BENCHMARK(BM_PlayFrameDrawOnly720x1280)->Apply(everyMode);
BENCHMARK(BM_PlayFrameNoTaps720x1280)->Apply(everyMode);

} // namespace
