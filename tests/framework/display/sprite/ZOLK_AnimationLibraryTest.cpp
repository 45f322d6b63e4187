/*
 * Checks the animation library: clips are filed under a package name and a key, looked up, taken
 * out again, and shared with sprites that may outlast their place in the library. A refused call
 * is judged twice, by its return value and by the exact list of log lines captured while it ran,
 * so the calls and the expected lines must stay in the same order. Lifetimes are followed with
 * weak pointers and with the count of live bitmap bytes. Several tests reuse the package "balls"
 * and count on finding the library empty when they start.
 */
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/display/Library.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"

#include <gtest/gtest.h>

using namespace spritetest;

namespace {
ZOLK_AnimationLibrary& lib() { return *ZOLK_AnimationLibrary::getInstance(); }
// Gives the origin part of an expected log line, for example
// "ZOLK_AnimationLibrary::getAnimation".
std::string origin(const std::string& op) { return "ZOLK_AnimationLibrary::" + op; }
} // namespace

// getInstance still gives an object here; what is not there yet is the store behind it, and the
// calls answer null or false. The two lookups share a message but differ in severity: Warning for
// an animation, Framework Error for a buffer.
TEST(AnimationLibrary, BeforeAnythingIsFiledTheLibraryDoesNotExist) {
    testsupport::CapturedDebug debug;
    EXPECT_EQ(lib().getAnimation("balls", "blue"), nullptr);
    EXPECT_EQ(lib().getAnimationBuffer("balls"), nullptr);
    EXPECT_FALSE(lib().removeAnimationFromKey("balls", "blue"));
    EXPECT_FALSE(lib().destroyAnimationPackage("balls"));
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine(origin("getAnimation"), "The library is not initialized", "Warning"),
                                 logLine(origin("getAnimationBuffer"), "The library is not initialized", "Framework Error"),
                                 logLine(origin("removeAnimationFromKey"), "There are no animations in the library", "Warning"),
                                 logLine(origin("destroyAnimationPackage"), "There are no packages in the library", "Warning"),
                             }));
}

TEST(AnimationLibrary, FilingKeepsTheFirstAndARefusedFilingStillMakesThePackage) {
    testsupport::CapturedDebug debug;
    EXPECT_TRUE(lib().addAnimationToKey("balls", colourClip(3), "blue"));
    auto first = lib().getAnimation("balls", "blue");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "blue");
    EXPECT_EQ(first->frameCount(), 3u);
    // The second filing under a used key is refused: the stored animation stays the same object,
    // and the 5-frame clip does not replace the 3-frame one.
    EXPECT_FALSE(lib().addAnimationToKey("balls", colourClip(5), "blue"));
    EXPECT_EQ(lib().getAnimation("balls", "blue"), first);

    // The null clip is refused, yet "interface" exists afterwards: its buffer is empty, not null.
    // Code that takes a non-null buffer as proof of a successful filing would be wrong.
    EXPECT_FALSE(lib().addAnimationToKey("interface", nullptr, "magicHand"));
    auto buffer = lib().getAnimationBuffer("interface");
    ASSERT_TRUE(buffer);
    EXPECT_TRUE(buffer->empty());
    EXPECT_EQ(lib().getAnimationBuffer("balls")->size(), 1u);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine(origin("addAnimationToKey"), "The animation already exists", "Warning"),
                                 logLine(origin("addAnimationToKey"), "Source is null", "Error"),
                             }));
}

TEST(AnimationLibrary, LookupsAndRemovalsRefuseInTheirOrder) {
    // Filed before the capture starts, so the expected list holds only lines from the refusals
    // below.
    lib().addAnimationToKey("balls", colourClip(2), "red");
    lib().addAnimationToKey("balls", colourClip(2), "green");
    testsupport::CapturedDebug debug;
    // Blank names are turned down before any search: three spaces count as no name at all and log
    // the parameter error, although "balls" exists. A well-formed name that finds nothing logs the
    // other message.
    EXPECT_EQ(lib().getAnimation("balls", "   "), nullptr);
    EXPECT_EQ(lib().getAnimation("", "red"), nullptr);
    EXPECT_EQ(lib().getAnimation("toys", "red"), nullptr);
    EXPECT_EQ(lib().getAnimation("balls", "pink"), nullptr);
    EXPECT_EQ(lib().getAnimationBuffer(" "), nullptr);
    EXPECT_EQ(lib().getAnimationBuffer("toys"), nullptr);
    // Removal tells an unknown package ("That key") from an unknown animation ("That animation"),
    // whereas getAnimation logs one line for both.
    EXPECT_FALSE(lib().removeAnimationFromKey("toys", "red"));
    EXPECT_FALSE(lib().removeAnimationFromKey("balls", "pink"));
    EXPECT_FALSE(lib().destroyAnimationPackage("toys"));
    const std::string FE = "Framework Error";
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine(origin("getAnimation"), "One of the paremeters is null or invalid", FE),
                                 logLine(origin("getAnimation"), "One of the paremeters is null or invalid", FE),
                                 logLine(origin("getAnimation"), "The animation doesn't exists", "Warning"),
                                 logLine(origin("getAnimation"), "The animation doesn't exists", "Warning"),
                                 logLine(origin("getAnimationBuffer"), "One of the paremeters is null or invalid", FE),
                                 logLine(origin("getAnimationBuffer"), "The animation doesn't exists", FE),
                                 logLine(origin("removeAnimationFromKey"), "That key doesn't exists", "Warning"),
                                 logLine(origin("removeAnimationFromKey"), "That animation doesn't exists", "Warning"),
                                 logLine(origin("destroyAnimationPackage"), "That package doesn't exists", "Warning"),
                             }));

    // Removing frees the pixels at once when no sprite holds the animation; the package stays.
    std::int64_t before = platform::BitmapData::liveBytes();
    auto red = lib().getAnimation("balls", "red");
    std::weak_ptr<ZOLK_SpriteAnimation> watch = red;
    // The test's own strong reference has to go first, or the animation would survive its removal
    // and watch would not expire.
    red.reset();
    EXPECT_TRUE(lib().removeAnimationFromKey("balls", "red"));
    EXPECT_TRUE(watch.expired());
    EXPECT_LT(platform::BitmapData::liveBytes(), before);
    EXPECT_TRUE(lib().removeAnimationFromKey("balls", "green"));
    // With red and green both gone the package still answers with an empty buffer; it takes
    // destroyAnimationPackage to make the lookup return null.
    ASSERT_TRUE(lib().getAnimationBuffer("balls"));
    EXPECT_TRUE(lib().getAnimationBuffer("balls")->empty());
    EXPECT_TRUE(lib().destroyAnimationPackage("balls"));
    debug.clear();
    EXPECT_EQ(lib().getAnimationBuffer("balls"), nullptr);
}

// The symbol name doubles as the key of the filed animation. An unknown symbol costs one warning
// and is skipped: the call still returns true and the two symbols after it are filed.
TEST(AnimationLibrary, PackagesFromTheCompiledArt) {
    platform::Library::define("testCubeBlue", [] { return colourClip(2); });
    platform::Library::define("testCubeRed", [] { return colourClip(3); });
    testsupport::CapturedDebug debug;
    EXPECT_TRUE(lib().createAnimationPackage("cubes", ZOLK_AnimationLibrary::compiledArt(),
                                             {"noSuchSymbol", "testCubeBlue", "testCubeRed"}));
    EXPECT_EQ(lib().getAnimation("cubes", "testCubeBlue")->frameCount(), 2u);
    EXPECT_EQ(lib().getAnimation("cubes", "testCubeRed")->frameCount(), 3u);
    // Asking again for a symbol that is already filed returns false and adds the second of the two
    // expected lines.
    EXPECT_FALSE(lib().createAnimationPackage("cubes", ZOLK_AnimationLibrary::compiledArt(), {"testCubeBlue"}));
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{
                                 logLine(origin("createAnimationPackage"), "The animation doesn't exists", "Warning"),
                                 logLine(origin("createAnimationPackage"), "The animation already exists", "Warning"),
                             }));
}

// A directly built object logs an error but remains usable, because the animations are not held
// per object: what stray files is found through getInstance.
TEST(AnimationLibrary, ConstructionOutsideGetInstanceIsLoggedAndSharesTheLibrary) {
    testsupport::CapturedDebug debug;
    ZOLK_AnimationLibrary stray(nullptr);
    EXPECT_TRUE(debug.contains(
        "ZOLK_AnimationLibrary is a singleton class, use getInstance() instead.;Framework Error"));
    stray.addAnimationToKey("p", colourClip(1), "k");
    EXPECT_TRUE(lib().getAnimation("p", "k"));
}

class LibrarySharing : public FrameworkTest {};

TEST_F(LibrarySharing, TwoSpritesShowOneAnimationAndOutliveEachOther) {
    lib().addAnimationToKey("balls", colourClip(4), "explosion");
    auto a = ZOLK_Create<ZOLK_AnimatedSprite>();
    auto b = ZOLK_Create<ZOLK_AnimatedSprite>();
    ASSERT_TRUE(a->addAnimationFromLibrary("boom", "balls", "explosion"));
    ASSERT_TRUE(b->addAnimationFromLibrary("boom", "balls", "explosion"));
    a->playAnimation("boom");
    b->playAnimation("boom");
    // Equal pointers, not just equal content: both sprites and the library refer to a single
    // animation, so its pixels exist once.
    EXPECT_EQ(a->currentAnimation(), b->currentAnimation());
    EXPECT_EQ(a->currentAnimation(), lib().getAnimation("balls", "explosion"));
    driver.step(2);
    a->destroy();
    driver.step(1);
    // The frame counter runs one ahead of the picture. It starts at 1 and three steps bring it to
    // 4, while the bitmap shows frame 3. Destroying a between the steps must not disturb b or
    // dispose the shared pixels.
    EXPECT_EQ(b->getCurrentFrame(), 4u);
    EXPECT_EQ(b->bitmap()->bitmapData(), lib().getAnimation("balls", "explosion")->getFrame(3)->bData());
    EXPECT_FALSE(b->bitmap()->bitmapData()->disposed());

    // Taken out of the library while b shows it: b keeps its frames until it lets go.
    std::weak_ptr<ZOLK_SpriteAnimation> watch = b->currentAnimation();
    EXPECT_TRUE(lib().removeAnimationFromKey("balls", "explosion"));
    // A weak pointer is used so that the test does not keep the animation alive itself. This must
    // be an ASSERT, since the lock() below is dereferenced.
    ASSERT_FALSE(watch.expired());
    driver.step();
    EXPECT_EQ(b->bitmap()->bitmapData(), watch.lock()->getFrame(4)->bData());
    EXPECT_FALSE(b->bitmap()->bitmapData()->disposed());
    // b holds the last strong reference by now, so its destroy is what frees the animation.
    b->destroy();
    EXPECT_TRUE(watch.expired());
}

TEST_F(LibrarySharing, NothingIsLeftOnceEverySpriteAndAnimationIsDestroyed) {
    // The baseline is taken before anything is filed, so the final comparison covers the library's
    // pixels as well as those the sprites own.
    std::int64_t before = platform::BitmapData::liveBytes();
    const char* colours[] = {"blue", "red", "yellow", "green", "pink", "white"};
    for (auto c : colours) lib().addAnimationToKey("balls", colourClip(1), c);
    lib().addAnimationToKey("balls", colourClip(12), "explosion");
    std::vector<std::weak_ptr<ZOLK_AnimatedSprite>> watches;
    for (int i = 0; i < 60; ++i) {
        auto s = ZOLK_Create<ZOLK_AnimatedSprite>([] {});
        // Sixty sprites over six colours: each colour animation is shared by ten sprites, and
        // "explosion" by all of them.
        s->addAnimationFromLibrary("cube", "balls", colours[i % 6]);
        s->addAnimationFromLibrary("boom", "balls", "explosion");
        s->addAnimation("own", std::make_shared<ZOLK_SpriteAnimation>(colourClip(2), "own"));
        // Odd sprites show the shared animation and even ones their private one, so both kinds are
        // on display when the teardown begins.
        s->playAnimation(i % 2 ? "boom" : "own");
        s->setPosition(i * 10, 100);
        ZOLK_Stage::getInstance()->addElement(s, ZOLK_StageLayerTypes::MIDDLE);
        watches.push_back(s);
    }
    driver.step(5);
    for (auto& w : watches) {
        // The lock lasts for one pass of the loop only; a strong pointer kept longer would stop
        // the sprite from expiring.
        auto s = w.lock();
        ASSERT_TRUE(s);
        ZOLK_Stage::getInstance()->removeElement(s);
        s->destroy();
    }
    // The sprites are destroyed before the package, so the library's references are the last ones
    // on the shared animations. The byte count can return to the baseline only if both sides have
    // let go.
    EXPECT_TRUE(lib().destroyAnimationPackage("balls"));
    driver.step(2);
    for (auto& w : watches) EXPECT_TRUE(w.expired());
    EXPECT_EQ(platform::BitmapData::liveBytes(), before);
}
