/*
 * Tests the life of the explosions in the ManagerExplosions pool, with a small five-frame clip in
 * place of the real art so that ticks can be counted exactly. addBrick takes the lowest free
 * explosion, puts it on the foreground layer and plays it from frame 1. When the animation ends,
 * the explosion leaves the layer and its slot is free again. The tests count both busy slots and
 * children of the layer, since the two must agree. The frame loop moves things on when the driver
 * steps.
 */
#include "game/gamePlay/explosions/ManagerExplosions.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"

#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace game;

namespace {

// With 5 frames an explosion ends on tick 4, so step(FRAMES - 1) is exactly one full run.
constexpr int FRAMES = 5;

// A stand-in for the explosion art: one square per frame.
platform::ClipPtr explosionClip() {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(FRAMES);
    // Frames count from 1. Passing f as both first and last frame keeps each square on the
    // timeline for that one frame.
    for (int f = 1; f <= FRAMES; ++f) {
        auto s = std::make_shared<platform::Shape>();
        s->graphics().beginFill(0xFF8800);
        s->graphics().drawRect(-10, -10, 20, 20);
        s->graphics().endFill();
        clip->placeChild(s, f, f);
    }
    return clip;
}

class Explosions : public ::testing::Test {
protected:
    Explosions() : screen(540, 960), driver(screen.runtime()) {
        // The clip is filed here, before a test body creates its pool. A test that needs another
        // clip changes the library first and makes the pool afterwards.
        ZOLK_AnimationLibrary::getInstance()->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, explosionClip(),
                                                                TypeAnimations::EXPLOSION);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    }
    ~Explosions() override { loop.reset(); }

    std::shared_ptr<platform::DisplayContainer> foreground() {
        return ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::FOREGROUND);
    }
    int onForeground() { return int(foreground()->numChildren()); }
    int playing(const ManagerExplosions& pool) {
        int n = 0;
        // inUse() is a bool, so adding it counts one for each busy explosion.
        for (auto& e : pool.explosions()) n += e->inUse();
        return n;
    }

    gametest::Screen screen;
    platform::HeadlessDriver driver;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
};

} // namespace

// The full 200 exist from the start but stay off the stage. After three ticks they still show
// frame 1, so idle ones do not advance.
TEST_F(Explosions, APoolOf200IdleOnesThatDoNothingPerFrame) {
    ManagerExplosions pool;
    ASSERT_EQ(pool.explosions().size(), 200u);
    EXPECT_EQ(playing(pool), 0);
    EXPECT_EQ(onForeground(), 0);
    driver.step(3);
    for (auto& e : pool.explosions()) {
        EXPECT_FALSE(e->isPlaying());
        EXPECT_EQ(e->getCurrentFrame(), 1u);
    }
    EXPECT_EQ(pool.getFreeBrick(), pool.explosions()[0]);
}

TEST_F(Explosions, EachStartsAtItsStagePointOnALiftedBoardAndEndsOffTheStage) {
    const int slot = ScreenReferences::PLYING_WIDTH_SLOT;
    // The board of the tall modes, lifted 15 slots: the visible row 16 is at the top of the screen.
    const int offsetX = 0, offsetY = -15 * slot;
    ManagerExplosions pool;
    // Cube centres in board coordinates: column 3 of row 16 is (3.5, 16.5) slots, with the half
    // slot rounded down to a whole pixel.
    const std::vector<std::pair<int, int>> centres = {{slot * 3 + slot / 2, slot * 16 + slot / 2},
                                                      {slot * 4 + slot / 2, slot * 16 + slot / 2},
                                                      {slot * 4 + slot / 2, slot * 17 + slot / 2}};
    for (auto [x, y] : centres) pool.addBrick(x, y, offsetX, offsetY);
    ASSERT_EQ(playing(pool), 3);
    EXPECT_EQ(onForeground(), 3);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        auto& e = pool.explosions()[i];
        EXPECT_TRUE(e->inUse());
        EXPECT_EQ(e->parent(), foreground());
        // The stage point is centre plus offset plus grid origin. For row 16 the lift leaves 16 -
        // 15 = 1 slot, plus the half slot and PLYING_INIT_GRIDY.
        EXPECT_EQ(e->x(), centres[i].first + ScreenReferences::PLYING_INIT_GRIDX) << i;
        EXPECT_EQ(e->y(), centres[i].second + offsetY + ScreenReferences::PLYING_INIT_GRIDY) << i;
        EXPECT_EQ(e->getCurrentFrame(), 1u);
    }
    // The first cube's point is on the screen, at the top row of the board area.
    EXPECT_GT(pool.explosions()[0]->y(), 0);
    EXPECT_LT(pool.explosions()[0]->y(), slot);
    // Each tick shows the next frame; the end comes once the next-to-last frame was shown.
    for (int tick = 1; tick < FRAMES - 1; ++tick) {
        // Ticks 1, 2 and 3 show frames 2, 3 and 4. Frame 4 is the next-to-last, so the tick after
        // the loop ends the explosion and the last frame is never waited for.
        driver.step();
        EXPECT_EQ(playing(pool), 3) << tick;
        EXPECT_EQ(pool.explosions()[0]->getCurrentFrame(), unsigned(tick + 1));
    }
    driver.step();
    EXPECT_EQ(playing(pool), 0);
    EXPECT_EQ(onForeground(), 0);
    // Idle again: later frames change nothing.
    const unsigned frame = pool.explosions()[0]->getCurrentFrame();
    driver.step(2);
    EXPECT_EQ(pool.explosions()[0]->getCurrentFrame(), frame);
    // The ended explosion is handed out again first, as its slot is the lowest free one.
    EXPECT_EQ(pool.getFreeBrick(), pool.explosions()[0]);
}

TEST_F(Explosions, AnEndedOneStartsAgainFromFrameOne) {
    ManagerExplosions pool;
    pool.addBrick(10, 20, 0, 0);
    auto first = pool.explosions()[0];
    driver.step(FRAMES - 1);
    ASSERT_FALSE(first->inUse());
    pool.addBrick(30, 40, 0, 0);
    EXPECT_TRUE(first->inUse());
    EXPECT_EQ(first->getCurrentFrame(), 1u);
    EXPECT_EQ(first->x(), 30 + ScreenReferences::PLYING_INIT_GRIDX);
    driver.step();
    EXPECT_EQ(first->getCurrentFrame(), 2u);
    // One tick has passed since the restart, and FRAMES - 2 = 3 more make the four of a full run.
    // A frame counter left over from the first run would end it sooner.
    driver.step(FRAMES - 2);
    EXPECT_FALSE(first->inUse());
    EXPECT_EQ(onForeground(), 0);
}

TEST_F(Explosions, LowestFreeSlotsFirstAndThe201stGetsNone) {
    ManagerExplosions pool;
    for (int i = 0; i < 3; ++i) pool.addBrick(i, 0, 0, 0);
    // Ends the first three, so slots 0 to 2 are free again before the next explosion takes slot 0.
    driver.step(FRAMES - 1);
    pool.addBrick(0, 0, 0, 0);
    driver.step(1);
    // Slot 0 is busy again, so the next ones take 1 and 2.
    pool.addBrick(1, 0, 0, 0);
    pool.addBrick(2, 0, 0, 0);
    EXPECT_TRUE(pool.explosions()[1]->inUse());
    EXPECT_TRUE(pool.explosions()[2]->inUse());
    EXPECT_FALSE(pool.explosions()[3]->inUse());

    // Slots 0 to 2 are busy, so starting at 3 fills exactly the rest, up to slot 199.
    for (int i = 3; i < ManagerExplosions::CANT_BRICKS_BUFFER; ++i) pool.addBrick(i, 0, 0, 0);
    EXPECT_EQ(playing(pool), 200);
    // A full pool answers with null, and addBrick must cope with that: the call below starts
    // nothing and moves no running explosion.
    EXPECT_FALSE(pool.getFreeBrick());
    pool.addBrick(500, 500, 0, 0);
    EXPECT_EQ(playing(pool), 200);
    EXPECT_EQ(onForeground(), 200);
    // Play goes on: they all end and free their slots.
    driver.step(FRAMES);
    // Slot 0 started a tick before the others, and five ticks cover the four that the latest ones
    // need.
    EXPECT_EQ(playing(pool), 0);
    EXPECT_EQ(onForeground(), 0);
}

TEST_F(Explosions, DestroyingThePoolTakesRunningOnesOffTheStageAndTheLoop) {
    auto pool = std::make_unique<ManagerExplosions>();
    pool->addBrick(5, 5, 0, 0);
    pool->addBrick(6, 6, 0, 0);
    // Held weakly, so the test itself does not keep the explosion alive after destroy().
    std::weak_ptr<BrickExplosion> running = pool->explosions()[0];
    pool->destroy();
    EXPECT_TRUE(pool->explosions().empty());
    EXPECT_EQ(onForeground(), 0);
    // Nothing holds them any more: the frame loop let go too.
    EXPECT_TRUE(running.expired());
    // The loop must run on with the explosions gone. Deleting the pool afterwards checks that its
    // destructor accepts a pool that is already destroyed and empty.
    driver.step(2);
    pool.reset();
}

// An explosion frees its slot when its animation ends, so one that cannot end must not start, or
// its slot would stay busy for the rest of the game.
TEST_F(Explosions, WithoutAnAnimationThatEndsNoSlotIsTakenForGood) {
    auto library = ZOLK_AnimationLibrary::getInstance();
    // Missing, and of a single frame (which never reaches its end).
    library->removeAnimationFromKey(TypeAnimations::PACKAGE_BALLS, TypeAnimations::EXPLOSION);
    auto still = std::make_shared<platform::Clip>();
    still->setTotalFrames(1);
    // The missing clip has to be tried first, because the single-frame clip added in the second
    // round stays in the library. Each round makes its pool after the library has been changed.
    for (bool present : {false, true}) {
        if (present) library->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, still, TypeAnimations::EXPLOSION);
        ManagerExplosions pool;
        pool.addBrick(1, 1, 0, 0);
        EXPECT_EQ(playing(pool), 0) << present;
        EXPECT_EQ(onForeground(), 0) << present;
        driver.step(3);
        // Slot 0 is still the first free one after the refused explosion and three ticks.
        EXPECT_EQ(pool.getFreeBrick(), pool.explosions()[0]) << present;
    }
}
