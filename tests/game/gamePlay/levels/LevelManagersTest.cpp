/*
 * Compares the records that eight level managers return with expectations written out here, and
 * checks the registry that hands the managers out. An expectation is built in two steps: base
 * fills in the values a mode's levels share, then a lambda adds what changes with the level,
 * mostly read from a table of level bands. expectAllLevels compares the whole record for levels 0
 * to 39, and several tests add spot checks with plain numbers. The arcade manager's speeds depend
 * on the screen, so a gametest::Screen must stand before it is asked for a level.
 */
#include "game/gamePlay/levels/LevelAction.hpp"
#include "game/gamePlay/levels/LevelActionPlus.hpp"
#include "game/gamePlay/levels/LevelArcade.hpp"
#include "game/gamePlay/levels/LevelChaos.hpp"
#include "game/gamePlay/levels/LevelClassic.hpp"
#include "game/gamePlay/levels/LevelLineUp.hpp"
#include "game/gamePlay/levels/LevelPuzzle.hpp"
#include "game/gamePlay/levels/LevelQuest.hpp"
#include "game/resources/GetLevelsData.hpp"

#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <vector>

using namespace game;

// Whole records are compared, so a field set by mistake shows as well as one set wrong.
void PrintTo(const DataLevel& d, std::ostream* os) {
    *os << "{level " << d.level << ", velx " << d.velx << ", vely " << d.vely << ", cantFill " << d.cantFill
        << ", cantTempAddRow " << d.cantTempAddRow << ", cantColors " << d.cantColors << ", initCursor "
        << d.initCursorX << "," << d.initCursorY << ", cantMoves " << d.cantMoves << ", cantBallsToDestroy "
        << d.cantBallsToDestroy << ", cantMatchColorBalls " << d.cantMatchColorBalls << ", deltaTimeFallBalls "
        << d.deltaTimeFallBalls << ", maxx " << d.maxx << ", maxy " << d.maxy << ", offset " << d.offsetXMatrix << ","
        << d.offsetYMatrix << ", limitY " << d.limitYInit << ".." << d.limitYFin << ", timeDownGameOver "
        << d.timeDownGameOver << ", sourmeter finish " << d.finishSourmeter << " start " << d.startSourmeter
        << " factor " << d.factorSourmeter << " substract " << d.substractSourmeter << "}";
}

namespace {

// The values every level of a mode shares.
struct Shared {
    int velx, vely, cantFill, cantTempAddRow, maxy, offsetYMatrix, limitYInit, limitYFin;
};

// Fields not assigned here keep DataLevel's own defaults. The comparison covers them too, so a
// test must set any further field its manager fills in.
DataLevel base(int i, const Shared& s) {
    DataLevel d;
    d.level = i;
    d.velx = s.velx;
    d.vely = s.vely;
    d.cantFill = s.cantFill;
    d.cantTempAddRow = s.cantTempAddRow;
    d.maxx = 17;
    d.maxy = s.maxy;
    d.offsetYMatrix = s.offsetYMatrix;
    d.limitYInit = s.limitYInit;
    d.limitYFin = s.limitYFin;
    return d;
}

// A band of levels: from..to, the colours, and a value that starts at `start` and steps by `step`.
struct Band {
    int from, to, colours, start, step, extra;
};

// Both ends of a band are inclusive and the first match wins. The result points into the given
// vector, which must not be empty and must outlive the reference.
const Band& bandOf(const std::vector<Band>& bands, int i) {
    for (const Band& b : bands)
        if (i >= b.from && i <= b.to) return b;
    return bands.back();
}

void expectAllLevels(AbstractLevel& manager, int count, const std::function<DataLevel(int)>& expected) {
    EXPECT_EQ(manager.getCantLevels(), count);
    // The range is fixed at 40 and does not follow count, since the classic manager reports
    // 9999999 levels.
    for (int i = 0; i < 40; ++i) {
        auto got = manager.getDataLevel(i);
        // A null record ends this helper before it is dereferenced, but the calling test carries
        // on with its own checks afterwards.
        ASSERT_TRUE(got) << "level " << i;
        EXPECT_EQ(*got, expected(i)) << "level " << i;
    }
}

// A cantTempAddRow of -1 goes with levels that have no rising rows, as in the puzzle mode; only
// the line-up test expects a real interval there.
constexpr Shared CLASSIC_PUZZLE = {5, 2, 15, -1, 17, 0, 0, 0};
// The offset of -15 shifts the board up by 15 rows, so row 15 lands on the grid's origin and rows
// 0 to 14 lie above it.
constexpr Shared TALL_BOARD = {5, 4, 15, -1, 32, -15, 1, 15};

} // namespace

TEST(LevelManagers, ClassicAddsAColourEveryTenLevelsAndNeverEnds) {
    LevelClassic classic;
    expectAllLevels(classic, 9999999, [](int i) {
        DataLevel d = base(i, CLASSIC_PUZZLE);
        // The conditions are tested in order, so each needs only its upper bound: level 19 fails i
        // < 10, passes i < 20 and gets 4, while level 20 gets 5.
        d.cantColors = i < 10 ? 3 : i < 20 ? 4 : i < 30 ? 5 : 6;
        return d;
    });
    for (auto [i, colours] : std::vector<std::pair<int, int>>{{0, 3}, {9, 3}, {10, 4}, {20, 5}, {30, 6}, {100000, 6}})
        EXPECT_EQ(classic.getDataLevel(i)->cantColors, colours) << "level " << i;
    EXPECT_EQ(classic.getDataLevel(100000)->level, 100000);
}

TEST(LevelManagers, PuzzleBands) {
    // The count does not rise steadily over the whole mode: it reaches 170 + 5 * 9 = 215 at level
    // 24 and drops back to 170 at level 25, where a fifth colour joins.
    const std::vector<Band> bands = {
        {0, 5, 3, 175, 5, 0}, {6, 14, 3, 207, 2, 0}, {15, 24, 4, 170, 5, 0}, {25, 34, 5, 170, 5, 0}, {35, 39, 6, 200, 5, 0}};
    LevelPuzzle puzzle;
    expectAllLevels(puzzle, 40, [&](int i) {
        const Band& b = bandOf(bands, i);
        DataLevel d = base(i, CLASSIC_PUZZLE);
        d.cantColors = b.colours;
        d.cantBallsToDestroy = b.start + b.step * (i - b.from);
        return d;
    });
    EXPECT_EQ(puzzle.getDataLevel(0)->cantBallsToDestroy, 175);
    EXPECT_EQ(puzzle.getDataLevel(14)->cantBallsToDestroy, 223);
}

TEST(LevelManagers, ActionBandsWithTimeLimits) {
    // Here extra is the time limit, the same through a band, while the cubes to destroy grow:
    // level 4 asks for 170 + 50 * 4 = 370 and level 5 opens the next band at 650.
    const std::vector<Band> bands = {{0, 4, 3, 170, 50, 60000},   {5, 9, 3, 650, 35, 90000},
                                     {10, 19, 4, 570, 22, 180000}, {20, 29, 5, 620, 15, 240000},
                                     {30, 39, 6, 750, 20, 300000}};
    LevelAction action;
    expectAllLevels(action, 40, [&](int i) {
        const Band& b = bandOf(bands, i);
        DataLevel d = base(i, TALL_BOARD);
        d.cantColors = b.colours;
        d.cantBallsToDestroy = b.start + b.step * (i - b.from);
        d.timeDownGameOver = b.extra;
        return d;
    });
}

TEST(LevelManagers, ActionPlusBandsPerColour) {
    // This mode counts in cantMatchColorBalls, so cantBallsToDestroy keeps its default in the
    // expected record. Level 22 gives 45 + 5 * 7 = 80, which is also where the band from level 23
    // starts.
    const std::vector<Band> bands = {{0, 7, 4, 15, 5, 60000},    {8, 14, 4, 80, 5, 105000}, {15, 22, 5, 45, 5, 105000},
                                     {23, 29, 5, 80, 4, 125000}, {30, 39, 6, 45, 5, 125000}};
    LevelActionPlus actionPlus;
    expectAllLevels(actionPlus, 40, [&](int i) {
        const Band& b = bandOf(bands, i);
        DataLevel d = base(i, TALL_BOARD);
        d.cantColors = b.colours;
        d.cantMatchColorBalls = b.start + b.step * (i - b.from);
        d.timeDownGameOver = b.extra;
        return d;
    });
    // Two neighbours with the same count; only the time changes between them.
    auto l22 = actionPlus.getDataLevel(22), l23 = actionPlus.getDataLevel(23);
    EXPECT_EQ(l22->cantMatchColorBalls, 80);
    EXPECT_EQ(l23->cantMatchColorBalls, 80);
    EXPECT_EQ(l22->timeDownGameOver, 105000);
    EXPECT_EQ(l23->timeDownGameOver, 125000);
}

TEST(LevelManagers, QuestBandsWithMoves) {
    // Here extra is the number of moves. The band from 17 to 24 ends at 230 + 10 * 7 = 300 cubes
    // with 65 moves, and level 25 falls to 100 cubes with 40 moves.
    const std::vector<Band> bands = {{0, 4, 4, 120, 20, 40},   {5, 9, 4, 260, 20, 55},   {10, 16, 5, 120, 11, 40},
                                     {17, 24, 5, 230, 10, 65}, {25, 32, 6, 100, 10, 40}, {33, 39, 6, 230, 7, 60}};
    LevelQuest quest;
    expectAllLevels(quest, 40, [&](int i) {
        const Band& b = bandOf(bands, i);
        DataLevel d = base(i, TALL_BOARD);
        d.cantColors = b.colours;
        d.cantBallsToDestroy = b.start + b.step * (i - b.from);
        d.cantMoves = b.extra;
        return d;
    });
    EXPECT_EQ(quest.getDataLevel(16)->cantBallsToDestroy, 186);
    EXPECT_EQ(quest.getDataLevel(16)->cantMoves, 40);
    EXPECT_EQ(quest.getDataLevel(17)->cantBallsToDestroy, 230);
    EXPECT_EQ(quest.getDataLevel(17)->cantMoves, 65);
}

TEST(LevelManagers, ChaosBandsAndDropIntervals) {
    // Band: fill in `extra`, per-colour count from `start` by `step`.
    const std::vector<Band> bands = {
        {0, 9, 3, 10, 15, 5}, {10, 19, 4, 45, 10, 6}, {20, 29, 5, 45, 5, 7}, {30, 39, 6, 50, 5, 6}};
    // The drop intervals as cut toward zero from their real values.
    const std::array<int, 40> intervals = {15, 13, 12, 11, 10, 9, 7, 6, 5, 4, 12, 11, 10, 9, 8, 8, 7, 6, 5, 4,
                                           13, 12, 11, 10, 9, 9, 8, 7, 6, 5, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    LevelChaos chaos;
    expectAllLevels(chaos, 40, [&](int i) {
        const Band& b = bandOf(bands, i);
        DataLevel d = base(i, {5, 2, b.extra, -1, 18, -1, 1, 1});
        d.cantColors = b.colours;
        d.cantMatchColorBalls = b.start + b.step * (i - b.from);
        // Read from the list, not computed, so the test does not rest on repeating the manager's
        // rounding. The 40 entries match the 40 levels compared.
        d.deltaTimeFallBalls = intervals[std::size_t(i)];
        return d;
    });
    // 15 - 7.2 and its neighbours in the other bands; nothing up to 39 needs the floor of 3.
    EXPECT_EQ(chaos.getDataLevel(6)->deltaTimeFallBalls, 7);
    EXPECT_EQ(chaos.getDataLevel(15)->deltaTimeFallBalls, 8);
    EXPECT_EQ(chaos.getDataLevel(25)->deltaTimeFallBalls, 9);
    EXPECT_EQ(chaos.getDataLevel(39)->deltaTimeFallBalls, 3);
    // Beyond the last level the last band runs on, held at 3 frames.
    EXPECT_EQ(chaos.getDataLevel(45)->deltaTimeFallBalls, 3);
}

TEST(LevelManagers, LineUpBandsFillAsManyRowsAsColours) {
    // Per band: the row interval falls by msStep per level, the cube count rises by cubesStep.
    struct LineUpBand {
        int from, to, colours, ms, msStep, cubes, cubesStep;
    };
    const std::vector<LineUpBand> bands = {{0, 9, 3, 5000, 375, 50, 50},
                                           {10, 19, 4, 4000, 175, 130, 40},
                                           {20, 29, 5, 4000, 110, 180, 40},
                                           {30, 39, 6, 4000, 85, 230, 40}};
    LevelLineUp lineUp;
    expectAllLevels(lineUp, 40, [&](int i) {
        LineUpBand b = bands.back();
        for (const auto& band : bands)
            if (i >= band.from && i <= band.to) b = band;
        // The fill equals the colour count, and cantTempAddRow is the falling interval: level 9
        // gives 5000 - 375 * 9 = 1625.
        DataLevel d = base(i, {5, 2, b.colours, b.ms - b.msStep * (i - b.from), 16, -1, 2, 1});
        d.cantColors = b.colours;
        d.cantBallsToDestroy = b.cubes + b.cubesStep * (i - b.from);
        return d;
    });
    auto l9 = lineUp.getDataLevel(9), l10 = lineUp.getDataLevel(10);
    EXPECT_EQ(l9->cantTempAddRow, 1625);
    EXPECT_EQ(l9->cantBallsToDestroy, 500);
    EXPECT_EQ(l10->cantTempAddRow, 4000);
    EXPECT_EQ(l10->cantBallsToDestroy, 130);
    EXPECT_EQ(l10->cantColors, 4);
    EXPECT_EQ(l10->cantFill, 4);
}

TEST(LevelManagers, ArcadeTableAndSpeedsFromTheSlot) {
    // The screen must exist before the manager is asked, because the expected speeds of 14 and 6
    // hold for this slot size.
    gametest::Screen screen(640, 960); // slot 42
    struct Row {
        int start, factor, substract, colours;
    };
    // The row index is the level. std::array would fill missing rows with zeros without a compile
    // error, so the table must keep its 40 rows. Where a colour is added, at levels 15, 23 and 31,
    // the factor jumps up and the subtracted value drops.
    const std::array<Row, 40> table = {{
        {6500, 90, 12, 3},  {6000, 85, 15, 3},  {5500, 76, 18, 3},  {5000, 73, 20, 3},  {5000, 70, 22, 3},
        {4700, 68, 22, 3},  {4500, 66, 21, 3},  {4000, 65, 22, 3},  {3500, 64, 22, 3},  {3250, 63, 23, 3},
        {3000, 62, 23, 3},  {2500, 61, 24, 3},  {2500, 59, 24, 3},  {2500, 57, 24, 3},  {3500, 54, 25, 3},
        {5000, 110, 8, 4},  {3000, 100, 13, 4}, {4000, 96, 16, 4},  {5000, 95, 18, 4},  {5000, 93, 19, 4},
        {5000, 92, 19, 4},  {5000, 90, 20, 4},  {5000, 87, 20, 4},  {5000, 115, 11, 5}, {5000, 110, 12, 5},
        {5000, 105, 13, 5}, {5000, 100, 14, 5}, {5000, 98, 15, 5},  {5000, 96, 16, 5},  {5000, 93, 17, 5},
        {5000, 90, 18, 5},  {5000, 110, 5, 6},  {5000, 105, 6, 6},  {5000, 100, 7, 6},  {5000, 95, 8, 6},
        {5000, 90, 9, 6},   {5000, 85, 10, 6},  {5000, 80, 11, 6},  {5000, 75, 12, 6},  {5000, 70, 13, 6},
    }};
    LevelArcade arcade;
    expectAllLevels(arcade, 40, [&](int i) {
        const Row& r = table[std::size_t(i)];
        DataLevel d = base(i, {14, 6, 15, -1, 32, -15, 1, 15});
        d.cantColors = r.colours;
        d.finishSourmeter = 10000;
        d.startSourmeter = r.start;
        d.factorSourmeter = r.factor;
        d.substractSourmeter = r.substract;
        return d;
    });
}

TEST(LevelManagers, ArcadeSpeedsOnASmallScreenAndOutOfRangeLevels) {
    gametest::Screen screen(540, 960); // slot 36
    LevelArcade arcade;
    auto first = arcade.getDataLevel(0);
    // The smaller slot gives 12 and 5 where the slot of 42 gave 14 and 6, so fixed speeds would
    // fail here.
    EXPECT_EQ(first->velx, 12);
    EXPECT_EQ(first->vely, 5);
    // Past the table the last row stands in, before it the first; the index is kept as asked.
    auto past = arcade.getDataLevel(40), before = arcade.getDataLevel(-1);
    EXPECT_EQ(past->level, 40);
    EXPECT_EQ(past->factorSourmeter, 70);
    EXPECT_EQ(before->startSourmeter, 6500);
}

TEST(LevelManagers, EveryCallGivesAFreshRecord) {
    gametest::Screen screen(640, 960);
    std::vector<std::shared_ptr<AbstractLevel>> managers = {
        std::make_shared<LevelClassic>(), std::make_shared<LevelPuzzle>(), std::make_shared<LevelAction>(),
        std::make_shared<LevelActionPlus>(), std::make_shared<LevelQuest>(), std::make_shared<LevelChaos>(),
        std::make_shared<LevelLineUp>(), std::make_shared<LevelArcade>()};
    for (auto& m : managers) {
        // Both records stay alive during the comparison, so different addresses prove two objects
        // and not a reused block of memory.
        auto a = m->getDataLevel(7), b = m->getDataLevel(7);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(*a, *b);
        // The caller may change its record; the next one is built anew.
        a->cantColors = 99;
        EXPECT_NE(m->getDataLevel(7)->cantColors, 99);
    }
    AbstractLevel none;
    // The base class can be used as it stands and has no levels: a count of 0 and a null record,
    // which callers have to check for.
    EXPECT_EQ(none.getCantLevels(), 0);
    EXPECT_FALSE(none.getDataLevel(0));
}

TEST(GetLevelsData, OnePropertyPerModeEmptyUntilSet) {
    // The registry is one shared object, so classic, arcade and puzzle must still be unset when
    // this test begins.
    auto registry = GetLevelsData::getInstance();
    EXPECT_EQ(registry, GetLevelsData::getInstance());
    EXPECT_FALSE(registry->classicLevel());
    EXPECT_FALSE(registry->arcadeLevel());
    auto quest = std::make_shared<LevelQuest>();
    registry->questLevel(quest);
    // Read back through a new getInstance call, which shows that the manager is kept in the shared
    // object.
    EXPECT_EQ(GetLevelsData::getInstance()->questLevel(), quest);
    EXPECT_FALSE(registry->puzzleLevel());
}
