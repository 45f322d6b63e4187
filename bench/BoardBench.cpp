// The match board: a tap's group search on a full board, the search for any group left, one
// movement step with every column falling, and a run of random taps on a 32-row board (removal,
// refill from the rows above, falls, column closing), each per operation; beside them one frame of
// that board at 720x1280, update and render.
#include "BenchArt.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/Clip.hpp"
#include "platform/system/Random.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace benchart;

namespace {

const std::vector<std::string> kNames{"blue", "red", "yellow", "green", "pink", "white"};

void fileCubes() {
    static bool filed = false;
    if (filed) return;
    filed = true;
    auto lib = ZOLK_AnimationLibrary::getInstance();
    for (int c = 0; c < 6; ++c) lib->addAnimationToKey("benchBalls", cubeClip(kCubeColours[c][0], kCubeColours[c][1]), kNames[std::size_t(c)]);
}

// A cube as a game makes it: the six colour animations and a colour type.
class BenchBall : public ZOLK_Ball {
public:
    BenchBall(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slot, int colours)
        : ZOLK_Ball(key, board, slot, slot, colours, 1, 1, 1, 3) {
        for (auto& n : kNames) addAnimationFromLibrary(n, "benchBalls", n);
        setTypeBall(ZOLK_Create<ZOLK_TypeColorBall>(this, kNames, false, colours));
    }
    std::shared_ptr<ZOLK_Ball> duplicate() override {
        return ZOLK_Create<BenchBall>(_matrixManager.lock(), _widthSlot, _cantColors);
    }
};

std::shared_ptr<ZOLK_MatrixManager> makeBoard(int rows, int fill, int colours, int maxGroup = 1000, int slot = 48) {
    fileCubes();
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    board->cantMatch(2);
    board->cantMatchDiagonal(400);
    board->createMatrix(rows, 17);
    auto templateBall = ZOLK_Create<BenchBall>(board, slot, colours);
    board->createBufferBalls(templateBall, 450);
    templateBall->destroy();
    board->fillMatrixFromDown(fill, maxGroup);
    return board;
}

// One frame of play on a board of the game's largest size: a tap on a random cell once the board
// is settled (group removed, with or without the refill from rows 1 to 15), the movement step,
// then the closing rule.
struct TapRun {
    explicit TapRun(bool refill = true) : refill(refill) {}
    bool refill;
    std::shared_ptr<ZOLK_MatrixManager> board = makeBoard(32, 15, 3);
    std::mt19937 pick{7};
    long taps = 0, removed = 0, shifts = 0;

    void frame() {
        auto& b = *board;
        if (!b.checkIfThereIsAnyBallMoving()) {
            int row = 16 + int(pick() % 15), column = 1 + int(pick() % 15);
            if (ZOLK_Ball* ball = b.getMatrix()->ballAt(row, column)) {
                auto record = b.getMatchBallsFreeMode(b.getMatrix(), row, column, ball->getColor());
                b.cleanStructBalls(record);
                if (!record.ballsFree.empty()) {
                    auto gone = b.destroyBalls(record);
                    if (refill) b.addNewBallsFromTopOnGridXFromVectorOfBalls(gone, 1, 15);
                    ++taps;
                    removed += long(gone.size());
                }
            }
        }
        b.updateAllBallsFromMatrix();
        if (!b.checkIfThereIsAnyBallMoving()) {
            int gap = b.getEmptyMiddleColumn();
            if (gap != -1) {
                if (gap < 7.5)
                    b.shiftBallsRight(gap, 5);
                else
                    b.shiftBallsLeft(gap, 5);
                ++shifts;
            }
        }
        // The cubes' own animations, as the frame loop runs them.
        for (auto& ball : b.ballsInMatrix()) ball->update();
    }
    ~TapRun() { board->destroy(); }
};

} // namespace

// A tap's search: the free group through a cell of a full 15 x 15 board, trimmed. Arg: colours.
static void BM_BoardGroupSearch(benchmark::State& state) {
    platform::Random::seed(1);
    auto board = makeBoard(17, 15, int(state.range(0)));
    auto grid = board->getMatrix();
    int cell = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        int row = 1 + cell / 15, column = 1 + cell % 15;
        cell = (cell + 1) % 225;
        auto record = board->getMatchBallsFreeMode(grid, row, column, grid->ballAt(row, column)->getColor());
        board->cleanStructBalls(record);
        found += record.ballsFree.size();
    }
    state.counters["cubes/search"] = double(found) / double(state.iterations());
    board->destroy();
}
BENCHMARK(BM_BoardGroupSearch)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

// The worst case of "is any group left": a full board without one, every cell searched.
static void BM_BoardAnyGroupLeft(benchmark::State& state) {
    platform::Random::seed(1);
    auto board = makeBoard(17, 15, 3, 2);
    for (auto _ : state) benchmark::DoNotOptimize(board->checkIfThereIsAnyBallWithFreeMatching());
    board->destroy();
}
BENCHMARK(BM_BoardAnyGroupLeft)->Unit(benchmark::kMicrosecond);

// One movement step of a 32-row board whose 15 columns all fall: the bottom row is taken away and
// the board stepped until it settles, again and again.
static void BM_BoardStepAllColumnsFalling(benchmark::State& state) {
    platform::Random::seed(1);
    auto board = makeBoard(32, 15, 6);
    long steps = 0;
    for (auto _ : state) {
        if (!board->checkIfThereIsAnyBallMoving() && board->getMatrix()->ballAt(30, 1)) {
            state.PauseTiming();
            ZOLK_StructControlBalls bottom = board->getSideBalls(30);
            board->destroyBalls(bottom);
            board->addNewBallsFromTopOnGridXFromVectorOfBalls(bottom.ballsFree, 16, 16);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(board->updateAllBallsFromMatrix());
        ++steps;
    }
    state.SetItemsProcessed(steps);
    board->destroy();
}
BENCHMARK(BM_BoardStepAllColumnsFalling)->Unit(benchmark::kMicrosecond);

// One frame of a 200-frame run of random taps (a new run every 200 frames). Arg 1: with refill;
// 0: without, so that columns empty and close.
static void BM_BoardTapRunFrame(benchmark::State& state) {
    platform::Random::seed(1);
    std::unique_ptr<TapRun> run;
    long frames = 0, taps = 0, removed = 0, shifts = 0;
    for (auto _ : state) {
        if (frames % 200 == 0) {
            state.PauseTiming();
            if (run) taps += run->taps, removed += run->removed, shifts += run->shifts;
            run = std::make_unique<TapRun>(state.range(0) == 1);
            state.ResumeTiming();
        }
        run->frame();
        ++frames;
    }
    taps += run->taps, removed += run->removed, shifts += run->shifts;
    state.counters["taps/run"] = 200.0 * double(taps) / double(frames);
    state.counters["cubes/tap"] = taps ? double(removed) / double(taps) : 0;
    state.counters["shifts/run"] = 200.0 * double(shifts) / double(frames);
}
BENCHMARK(BM_BoardTapRunFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same run on the stage at 720x1280: the board's frame plus the runtime's frame (loop pass and
// a redraw of what changed). Arg 0: a settled board, nothing to redraw; 1: the tap run.
static void BM_BoardFrameRender720x1280(benchmark::State& state) {
    platform::Random::seed(1);
    platform::Runtime rt(720, 1280, true);
    auto mainClip = std::make_shared<platform::Clip>();
    rt.stage().addChild(mainClip);
    ZOLK_Stage::getInstance()->initStage(mainClip, 720, 1280);
    auto loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    auto run = std::make_unique<TapRun>();
    run->board->setPosition(-48, -16 * 48);
    ZOLK_Stage::getInstance()->addElement(run->board, ZOLK_StageLayerTypes::MIDDLE);
    rt.tick();
    long frames = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            if (frames % 200 == 199) {
                state.PauseTiming();
                ZOLK_Stage::getInstance()->removeElement(run->board);
                run = std::make_unique<TapRun>();
                run->board->setPosition(-48, -16 * 48);
                ZOLK_Stage::getInstance()->addElement(run->board, ZOLK_StageLayerTypes::MIDDLE);
                state.ResumeTiming();
            }
            run->frame();
        }
        rt.tick();
        benchmark::DoNotOptimize(rt.frame());
        ++frames;
    }
    state.counters["redraws/frame"] = double(rt.renderCount()) / double(rt.frameCount());
    state.SetLabel(state.range(0) == 1 ? "tap run" : "settled");
    run.reset();
    loop->destroy();
}
BENCHMARK(BM_BoardFrameRender720x1280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
