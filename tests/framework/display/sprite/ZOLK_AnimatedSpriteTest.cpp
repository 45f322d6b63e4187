/*
 * Checks the frame-by-frame sprite player: its order of frames and end callback, jumps, direction,
 * its named animations, refusals, teardown and pixel collision. Animations are built from clips
 * with a differently coloured rectangle per frame, and tests advance them with driver.step, one
 * tick at a time. Playback rests on a counter that names the frame the next tick will show, so
 * after a normal tick it is already one ahead of the picture. A table drives the playback cases
 * and another drives the refusals, where the complete log output is compared. The last parts cover
 * the abstract player, the construction hooks and when the screen is redrawn.
 */
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"

#include <gtest/gtest.h>

using namespace spritetest;

namespace {

// The name given here belongs to the animation itself and is separate from the key a sprite
// registers it under.
std::shared_ptr<ZOLK_SpriteAnimation> colourAnimation(int frames, const std::string& name = "anim") {
    return std::make_shared<ZOLK_SpriteAnimation>(colourClip(frames), name);
}

// The source frame the sprite's picture shows now (0 for none).
int shownFrame(const ZOLK_AnimatedSprite& s) {
    auto& data = s.bitmap() ? s.bitmap()->bitmapData() : nullptr;
    if (!data || !s.currentAnimation()) return 0;
    // Frames are numbered from 1, and a match means the very same bitmap object, not equal pixels.
    for (unsigned k = 1; k <= s.currentAnimation()->frameCount(); ++k)
        if (s.currentAnimation()->getFrame(k)->bData() == data) return int(k);
    // A picture is set but is no frame of the current animation; -1 keeps that apart from showing
    // nothing.
    return -1;
}

// The two per-tick lists hold the expected state after each step and must be equally long; the
// length of shownPerTick decides how many ticks run. Ticks in callbackTicks count from 1.
struct PlayCase {
    const char* name;
    int frames;
    bool loop;
    bool backward;
    std::vector<int> shownPerTick;
    std::vector<unsigned> counterPerTick;
    std::vector<int> callbackTicks;
    bool playingAtEnd;
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class PlayerTicks : public FrameworkTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayerTicks, OneFramePerLoopTick) {
    const PlayCase& c = GetParam();
    std::vector<int> callbacks;
    int tick = 0;
    // The callback reads tick by reference, and tick is raised before each step, so it records the
    // number of the step it fires in.
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>([&] { callbacks.push_back(tick); });
    ASSERT_TRUE(sprite->addAnimation("a", colourAnimation(c.frames)));
    // The direction is set before playing starts, which works because playAnimation keeps it.
    if (c.backward) sprite->playBackward();
    ASSERT_TRUE(sprite->playAnimation("a", c.loop));
    // Playing shows frame 1 at once, before any tick, and leaves the counter on 1. The first tick
    // therefore shows frame 1 again.
    EXPECT_EQ(shownFrame(*sprite), 1);
    EXPECT_EQ(sprite->getCurrentFrame(), 1u);
    std::vector<int> shown;
    std::vector<unsigned> counters;
    for (std::size_t i = 0; i < c.shownPerTick.size(); ++i) {
        ++tick;
        driver.step();
        shown.push_back(shownFrame(*sprite));
        counters.push_back(sprite->getCurrentFrame());
    }
    EXPECT_EQ(shown, c.shownPerTick);
    EXPECT_EQ(counters, c.counterPerTick);
    EXPECT_EQ(callbacks, c.callbackTicks);
    EXPECT_EQ(sprite->isPlaying(), c.playingAtEnd);
    sprite->destroy();
}

// In fourOnce, tick 1 shows frame 1 and moves the counter to 2. Tick 3 moves it to 4 and calls
// back; tick 4 shows frame 4, moves it to 5 and stops. Looping wraps 4 to 1 instead. Backwards,
// the end is frame 1: backwardLooping wraps from 1 to 4 on its first tick and calls back on tick
// 4, when the counter comes down to 1. In oneOnce and backwardOnce the counter runs out of range
// at once, so no callback comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerTicks,
    ::testing::Values(
        // The end callback comes on the tick before the last frame is shown.
        PlayCase{"fourOnce", 4, false, false, {1, 2, 3, 4, 4, 4}, {2, 3, 4, 5, 5, 5}, {3}, false},
        PlayCase{"fourLooping", 4, true, false, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2}, {2, 3, 4, 1, 2, 3, 4, 1, 2, 3}, {3, 7}, true},
        PlayCase{"oneOnce", 1, false, false, {1, 1}, {2, 2}, {}, false},
        // Looping over one frame reaches the end on every tick.
        PlayCase{"oneLooping", 1, true, false, {1, 1, 1}, {1, 1, 1}, {1, 2, 3}, true},
        PlayCase{"backwardOnce", 4, false, true, {1, 1}, {0, 0}, {}, false},
        PlayCase{"backwardLooping", 4, true, true, {1, 4, 3, 2, 1, 4}, {4, 3, 2, 1, 4, 3}, {4}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class Player : public FrameworkTest {};

TEST_F(Player, FramesAreShownAtMinusTheirRegistrationPoint) {
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    sprite->addAnimation("a", colourAnimation(3));
    sprite->setPosition(200, 300);
    ZOLK_Stage::getInstance()->addElement(sprite, ZOLK_StageLayerTypes::MIDDLE);
    // Without a current animation the jump is refused and not remembered for the later play.
    sprite->gotoFrameAndStop(2);
    EXPECT_FALSE(sprite->gotoFrameAndStop(2)); // no current animation yet
    sprite->playAnimation("a", false);
    sprite->gotoFrameAndStop(2);
    // The shape starts at (-5, -2) and the picture begins 3 pixels further out on both axes,
    // giving (-8, -5).
    EXPECT_EQ(sprite->bitmap()->x(), -8);
    EXPECT_EQ(sprite->bitmap()->y(), -5);
    driver.step();
    // The clip's rectangle (-5, -2, 20, 10) stands where it stood around the sprite's origin.
    EXPECT_EQ(testsupport::framePixel(*rt, 200, 300), frameColour(2));
    // On the stage the rectangle covers x 195 to 214 and y 298 to 307. These two probes are its
    // opposite corners, and the next two lie one pixel outside at the left and right. Masking the
    // alpha there leaves just the colour to compare.
    EXPECT_EQ(testsupport::framePixel(*rt, 195, 298), frameColour(2));
    EXPECT_EQ(testsupport::framePixel(*rt, 214, 307), frameColour(2));
    EXPECT_EQ(testsupport::framePixel(*rt, 194, 300) & 0xFFFFFF, 0u);
    EXPECT_EQ(testsupport::framePixel(*rt, 215, 300) & 0xFFFFFF, 0u);
    sprite->destroy();
}

TEST_F(Player, GotoClampsAndChoosesBetweenStoppingAndPlaying) {
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    sprite->addAnimation("a", colourAnimation(4));
    sprite->playAnimation("a", false);
    // Targets out of range are clamped to the nearest frame and still count as success: 0 becomes
    // 1, and 99 becomes 4.
    EXPECT_TRUE(sprite->gotoFrameAndStop(0));
    EXPECT_EQ(shownFrame(*sprite), 1);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_TRUE(sprite->gotoFrameAndStop(99));
    EXPECT_EQ(shownFrame(*sprite), 4);
    EXPECT_EQ(sprite->getCurrentFrame(), 4u);
    driver.step();
    EXPECT_EQ(sprite->getCurrentFrame(), 4u); // stopped: the tick changes nothing

    // The jump puts the counter on 2, so the first tick shows frame 2 once more and the second
    // moves on to 3.
    EXPECT_TRUE(sprite->gotoFrameAndPlay(2));
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 2);
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 3);
    sprite->stop();
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 3);
    // Stopping kept the counter at 4, so playback goes on with frame 4 and skips nothing.
    sprite->resume();
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 4);
    sprite->destroy();
}

TEST_F(Player, DirectionSurvivesANewAnimationAndResumeAfterTheEndCallsNothing) {
    int calls = 0;
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>([&] { ++calls; });
    sprite->addAnimation("a", colourAnimation(4, "a"));
    sprite->addAnimation("b", colourAnimation(3, "b"));
    // Each call flips the direction, so two of them leave the sprite playing forwards.
    sprite->playReverse();
    sprite->playReverse();
    sprite->playAnimation("a", false);
    // Four ticks play all four frames: the callback comes on the third, and the fourth moves the
    // counter to 5 and stops.
    driver.step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->getCurrentFrame(), 5u);
    // The counter is still past the end, so the next tick stops the sprite again without changing
    // the picture or repeating the callback.
    sprite->resume();
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 4);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(calls, 1);

    sprite->playBackward();
    sprite->playAnimation("b", false); // plays backwards from frame 1: stops at once
    driver.step();
    EXPECT_EQ(shownFrame(*sprite), 1);
    EXPECT_EQ(sprite->getCurrentFrame(), 0u);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_FALSE(sprite->loopEnabled());
    EXPECT_EQ(calls, 1);
    sprite->destroy();
}

TEST_F(Player, EndCallbackMayDestroyTheSprite) {
    // Declared before it is created so that the callback can capture the variable by reference and
    // later empty it.
    std::shared_ptr<ZOLK_AnimatedSprite> sprite;
    std::weak_ptr<ZOLK_AnimatedSprite> watch;
    sprite = ZOLK_Create<ZOLK_AnimatedSprite>([&] {
        // The sprite leaves the display list, then the loop, and last loses the test's pointer.
        // All of this happens while its own update is still running, so the loop must cope with an
        // entry that goes away in the middle of a tick.
        ZOLK_Stage::getInstance()->removeElement(sprite);
        sprite->destroy();
        sprite.reset(); // the last outside owner lets go inside its own update
    });
    watch = sprite;
    sprite->addAnimation("boom", colourAnimation(5));
    ZOLK_Stage::getInstance()->addElement(sprite, ZOLK_StageLayerTypes::FOREGROUND);
    sprite->playAnimation("boom", false);
    // With five frames the counter reaches the last one on the fourth tick, which is when the
    // callback fires.
    driver.step(4);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(watch.expired());
    // Further ticks check that the loop keeps running after losing an entry during a tick.
    driver.step(2);
}

TEST_F(Player, ReplacingKeepsTheShownAnimationUntilTheNextPlay) {
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    auto first = colourAnimation(4, "first");
    auto second = colourAnimation(2, "second");
    sprite->addAnimation("x", first);
    sprite->playAnimation("x");
    EXPECT_TRUE(sprite->replaceAnimation("x", second));
    // Replacing changes what the key points to, while the sprite keeps playing the object it
    // already holds. Hence 4 frames for the current animation but 2 for the key.
    EXPECT_EQ(sprite->currentAnimation(), first);
    EXPECT_EQ(sprite->getTotalFramesCurrentAnimation(), 4u);
    EXPECT_EQ(sprite->getTotalFramesByAnimation("x"), 2u);
    sprite->playAnimation("x");
    EXPECT_EQ(sprite->currentAnimation(), second);
    // The reported name is the animation's own, "second", not the key "x" it was played by.
    EXPECT_EQ(sprite->getCurrentAnimationName(), "second");
    // The map forgets a name; the animation is not destroyed.
    sprite->addAnimation("y", first);
    EXPECT_TRUE(sprite->deleteAnimation("y"));
    EXPECT_FALSE(sprite->hasAnimation("y"));
    EXPECT_EQ(first->frameCount(), 4u);
    sprite->destroy();
}

TEST_F(Player, ZeroFrameAnimationShowsNothingAndNeverEnds) {
    int calls = 0;
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>([&] { ++calls; });
    // Art whose labels append nothing gives an animation without frames.
    auto none = std::make_shared<ZOLK_SpriteAnimation>(colourClip(1, {{"idem_1:0", 1}}), "none");
    ASSERT_EQ(none->frameCount(), 0u);
    sprite->addAnimation("none", none);
    EXPECT_TRUE(sprite->playAnimation("none", false));
    driver.step(3);
    EXPECT_EQ(sprite->bitmap()->bitmapData(), nullptr);
    EXPECT_EQ(calls, 0);
    // A jump succeeds whenever there is a current animation, even if it has no frame to land on.
    EXPECT_TRUE(sprite->gotoFrameAndStop(5));
    // With no picture there are no pixels to meet, so even a test against itself finds no
    // collision.
    EXPECT_FALSE(sprite->checkCollision(sprite));
    sprite->destroy();
}

TEST_F(Player, DestroyForgetsEverythingButLeavesTheAnimationsAlone) {
    auto anim = colourAnimation(3);
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>([] {});
    sprite->addAnimation("a", anim);
    sprite->playAnimation("a");
    sprite->destroy();
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->currentAnimation(), nullptr);
    EXPECT_FALSE(sprite->hasAnimation("a"));
    EXPECT_EQ(sprite->bitmap(), nullptr);
    EXPECT_EQ(sprite->numChildren(), 0);
    EXPECT_EQ(anim->frameCount(), 3u);
    // Animations can be shared between sprites, so destroying one sprite must not dispose of their
    // bitmaps.
    EXPECT_FALSE(anim->getFrame(1)->bData()->disposed());
    sprite->update(); // safe after destroy
    // Resuming after destroy must not lead the next update to a frame, since the animation and the
    // bitmap are both gone.
    sprite->resume();
    sprite->update();
    testsupport::CapturedDebug debug;
    EXPECT_EQ(sprite->getPixel32({0, 0}), 0u);
    // The message names the bitmap, not its data, because destroy drops the bitmap object as well.
    EXPECT_TRUE(debug.contains("ZOLK_AbstractSprite::getPixel32;bitmap is null;Framework Error"));
}

// One refused call and the exact log it must produce, in order. The call turns its result into a
// bool in which false means refused.
struct RefusalCase {
    const char* name;
    std::function<bool(ZOLK_AnimatedSprite&)> call;
    std::vector<std::string> lines;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PlayerRefusals : public FrameworkTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PlayerRefusals, AreLoggedAndReturnFalse) {
    // This is the library entry the cases rely on: "balls" with "blue" is found, while "red" or
    // "toys" is looked up in vain.
    ZOLK_AnimationLibrary::getInstance()->addAnimationToKey("balls", colourClip(2), "blue");
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    sprite->addAnimation("taken", colourAnimation(2, "taken"));
    // The capture starts after the set-up because the whole log is compared, and a line written by
    // the set-up would break the match.
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(GetParam().call(*sprite));
    EXPECT_EQ(debug.lines(), GetParam().lines);
    sprite->destroy();
}

namespace {
const std::string FE = "Framework Error";
// Builds the origin part of a log line. With logLine, sp("addAnimation") and FE give
// "ZOLK_AnimatedSprite::addAnimation;The animation already exists;Framework Error".
std::string sp(const std::string& op) { return "ZOLK_AnimatedSprite::" + op; }
} // namespace

// Getters have no success flag, so their cases compare the result with 0 or an empty string to get
// false. A failed library lookup leaves two lines, the library's warning first and the sprite's
// error second. Replacing under an absent key is refused with no line at all, which the empty list
// checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerRefusals,
    ::testing::Values(
        RefusalCase{"addBlankName", [](auto& s) { return s.addAnimation("  ", colourAnimation(1)); },
                    {logLine(sp("addAnimation"), "The animation already exists", FE)}},
        RefusalCase{"addNull", [](auto& s) { return s.addAnimation("new", nullptr); },
                    {logLine(sp("addAnimation"), "The animation already exists", FE)}},
        RefusalCase{"addTaken", [](auto& s) { return s.addAnimation("taken", colourAnimation(1)); },
                    {logLine(sp("addAnimation"), "The animation already exists", FE)}},
        RefusalCase{"fromLibraryBlank", [](auto& s) { return s.addAnimationFromLibrary("n", "", "blue"); },
                    {logLine(sp("addAnimationFromLibrary"), "One of the parameters is null", FE)}},
        RefusalCase{"fromLibraryTaken", [](auto& s) { return s.addAnimationFromLibrary("taken", "balls", "blue"); },
                    {logLine(sp("addAnimationFromLibrary"), "One of the parameters is null", FE)}},
        RefusalCase{"fromLibraryMissing", [](auto& s) { return s.addAnimationFromLibrary("n", "balls", "red"); },
                    {logLine("ZOLK_AnimationLibrary::getAnimation", "The animation doesn't exists", "Warning"),
                     logLine(sp("addAnimationFromLibrary"), "Doesn't exists the animation key in the library", FE)}},
        RefusalCase{"replaceFromLibraryAbsent",
                    [](auto& s) { return s.replaceAnimationFromLibrary("absent", "balls", "blue"); },
                    {logLine(sp("replaceAnimationFromLibrary"), "One of the parameters is null", FE)}},
        RefusalCase{"replaceFromLibraryMissing",
                    [](auto& s) { return s.replaceAnimationFromLibrary("taken", "toys", "blue"); },
                    {logLine("ZOLK_AnimationLibrary::getAnimation", "The animation doesn't exists", "Warning"),
                     logLine(sp("replaceAnimationFromLibrary"), "Doesn't exists the animation key in the library", FE)}},
        RefusalCase{"replaceAbsentIsSilent", [](auto& s) { return s.replaceAnimation("absent", colourAnimation(1)); }, {}},
        RefusalCase{"deleteAbsent", [](auto& s) { return s.deleteAnimation("absent"); },
                    {logLine(sp("deleteAnimation"), "The animation doesn't exists or is null", FE)}},
        RefusalCase{"deletePlaying",
                    [](auto& s) {
                        // Makes the animation current first, since that is what blocks its
                        // deletion. The play itself must log nothing, or the single expected line
                        // would not match.
                        s.playAnimation("taken");
                        return s.deleteAnimation("taken");
                    },
                    {logLine(sp("deleteAnimation"), "The animation is playing", FE)}},
        RefusalCase{"framesWithoutCurrent", [](auto& s) { return s.getTotalFramesCurrentAnimation() != 0; },
                    {logLine(sp("getTotalFramesCurrentAnimation"), "There isn't a current animation playing", FE)}},
        RefusalCase{"framesOfAbsent", [](auto& s) { return s.getTotalFramesByAnimation("absent") != 0; },
                    {logLine(sp("getTotalFramesByAnimation"), "The animation doesn't exists or is null", FE)}},
        RefusalCase{"nameWithoutCurrent", [](auto& s) { return !s.getCurrentAnimationName().empty(); },
                    {logLine(sp("getCurrentAnimationName"), "There isn't a current animation playing", FE)}},
        RefusalCase{"playBlank", [](auto& s) { return s.playAnimation(""); },
                    {logLine(sp("playAnimation"), "The parameter is null or empty", FE)}},
        RefusalCase{"playUnregistered", [](auto& s) { return s.playAnimation("ghost"); },
                    {logLine(sp("playAnimation"), "The animation doesn't exists", FE)}},
        RefusalCase{"gotoStopWithoutCurrent", [](auto& s) { return s.gotoFrameAndStop(1); },
                    {logLine(sp("gotoFrameAndStop"), "The current animation is null", FE)}},
        RefusalCase{"gotoPlayWithoutCurrent", [](auto& s) { return s.gotoFrameAndPlay(1); },
                    {logLine(sp("gotoFrameAndPlay"), "The current animation is null", FE)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbstractAnimation, MembersForAConcretePlayerOnlyReport) {
    testsupport::CapturedDebug debug;
    auto a = ZOLK_Create<ZOLK_AbstractAnimation>();
    EXPECT_FALSE(a->deleteAnimation("x"));
    EXPECT_EQ(a->getTotalFramesByAnimation("x"), 0u);
    EXPECT_EQ(a->getCurrentAnimationName(), "");
    // This placeholder returns true, unlike the others here, yet it starts nothing: isPlaying is
    // still false below.
    EXPECT_TRUE(a->playAnimation("x"));
    EXPECT_FALSE(a->gotoFrameAndPlay(1));
    EXPECT_TRUE(debug.contains("ZOLK_AbstractAnimation::playAnimation must be implemented in a concrete class"));
    EXPECT_TRUE(debug.contains("ZOLK_AbstractAnimation::deleteAnimation must be implemented in a concrete class"));
    EXPECT_FALSE(a->isPlaying());
    // Resume sets the playing state without needing an animation.
    a->resume();
    EXPECT_TRUE(a->isPlaying());
    a->destroy();
}

namespace {
// A player whose create hook is its own: it must run, and before the subclass's remaining work.
class CustomPlayer : public ZOLK_AnimatedSprite {
public:
    using ZOLK_AnimatedSprite::ZOLK_AnimatedSprite;
    // Records which hook ran when, so the test can compare the whole sequence.
    std::vector<std::string> order;

protected:
    // A virtual call made inside a base constructor would not reach this override, so "create" in
    // the log shows that the hook ran later than that. Setting _loop after the base version keeps
    // the base from overwriting it, and the test checks that the value outlasts the rest of the
    // construction.
    void create() override {
        ZOLK_AnimatedSprite::create();
        order.push_back("create");
        _loop = true;
    }
    void finishConstruction() override {
        ZOLK_AnimatedSprite::finishConstruction();
        order.push_back("rest");
    }
};
} // namespace

TEST(AbstractAnimation, CreateHookRunsTheSubclassOverrideDuringConstruction) {
    auto p = ZOLK_Create<CustomPlayer>();
    EXPECT_EQ(p->order, (std::vector<std::string>{"create", "rest"}));
    EXPECT_TRUE(p->loopEnabled());
    p->destroy();
}

// Places sprites that share one round picture. Its bounding box has empty corners, so two boxes
// can overlap while no drawn pixels do.
class Collision : public FrameworkTest {
protected:
    // One frame: a disc of radius 10 around the origin.
    static std::shared_ptr<ZOLK_SpriteAnimation> disc() {
        auto clip = std::make_shared<platform::Clip>();
        auto s = std::make_shared<platform::Shape>();
        s->graphics().beginFill(0xFF8800);
        s->graphics().drawCircle(0, 0, 10);
        clip->placeChild(s);
        return std::make_shared<ZOLK_SpriteAnimation>(clip, "disc");
    }
    // Playing the animation already puts the picture up, so the sprite can be tested for collision
    // without a tick.
    std::shared_ptr<ZOLK_AnimatedSprite> at(double x, double y) {
        auto s = ZOLK_Create<ZOLK_AnimatedSprite>();
        s->addAnimation("disc", shared);
        s->playAnimation("disc");
        s->setPosition(x, y);
        ZOLK_Stage::getInstance()->addElement(s, ZOLK_StageLayerTypes::MIDDLE);
        return s;
    }
    std::shared_ptr<ZOLK_SpriteAnimation> shared = disc();
};

TEST_F(Collision, DecidedByPixelsNotByBoxes) {
    auto a = at(100, 100);
    // The centres are 17 apart on both axes, about 24 in a straight line, against 20 for two
    // radii. The boxes still overlap by about 3 pixels, so this case gets past the box check and
    // is decided by pixels.
    auto b = at(117, 117); // boxes overlap, discs are 4 pixels apart
    EXPECT_FALSE(a->checkCollision(b));
    EXPECT_TRUE(a->filters().empty());

    // At 12 pixels between centres, less than 20, the discs overlap.
    b->setPosition(112, 100);
    EXPECT_TRUE(a->checkCollision(b));
    EXPECT_EQ(a->filters().size(), 1u);
    EXPECT_TRUE(b->filters().empty()); // only the caller glows

    // With the boxes apart, the check ends before it touches the filters, so the glow from the
    // last hit remains.
    b->setPosition(400, 400); // boxes apart: the look is left as it was
    EXPECT_FALSE(a->checkCollision(b));
    EXPECT_EQ(a->filters().size(), 1u);

    // Overlapping boxes with no shared pixels do reach the pixel check, and that miss removes the
    // glow.
    b->setPosition(117, 117);
    EXPECT_FALSE(a->checkCollision(b));
    EXPECT_TRUE(a->filters().empty());

    // A sprite that ended backwards (counter 0) still collides by its first frame.
    b->setPosition(105, 100);
    // Played backwards without looping, the single frame ends on the first tick, with the counter
    // at 0. The check must not use that 0 as a frame number.
    b->playBackward();
    b->playAnimation("disc", false);
    driver.step();
    EXPECT_EQ(b->getCurrentFrame(), 0u);
    EXPECT_TRUE(a->checkCollision(b));
    EXPECT_FALSE(a->checkCollision(nullptr));
    a->destroy();
    b->destroy();
}

TEST_F(Player, ASpriteThatKeepsShowingOneFrameLeavesTheScreenIdle) {
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    sprite->addAnimation("still", colourAnimation(1));
    sprite->addAnimation("moving", colourAnimation(3));
    ZOLK_Stage::getInstance()->addElement(sprite, ZOLK_StageLayerTypes::MIDDLE);
    sprite->playAnimation("still", true);
    // These steps draw the newly added sprite. The third must then render nothing, although the
    // sprite is still looping and updated on that tick.
    driver.step(2);
    driver.step();
    EXPECT_FALSE(rt->renderedLastTick());
    sprite->playAnimation("moving", true);
    // The first tick repeats frame 1 and the second moves to frame 2, so the last tick has a real
    // change to draw.
    driver.step(2);
    EXPECT_TRUE(rt->renderedLastTick());
    sprite->destroy();
}
