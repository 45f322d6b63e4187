/*
 * Checks two promises of the framework's singletons: an instance built without the token is
 * reported and does not replace the shared one, and resetForTests() drops the shared instances
 * along with the static registries. The first is run from a table with one row per class, built by
 * a template that hides the class behind plain functions. The second fills several stores, resets,
 * and repeats the same calls, which succeed only if the stores are empty again.
 */
#include "framework/core/ZOLK_Singleton.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Class.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/utils/ZOLK_ClassResolver.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

// Every accessor hands out the instance the same way.
template <class T>
constexpr bool sharedAccessor = std::is_same_v<decltype(T::getInstance()), std::shared_ptr<T>>;
// Checked at compile time, so an accessor that returned a reference or a raw pointer would break
// the build and not a test run.
static_assert(sharedAccessor<ZOLK_AnimationLibrary> && sharedAccessor<ZOLK_Console> &&
              sharedAccessor<ZOLK_CurrentDevice> && sharedAccessor<ZOLK_InputKeyboard> &&
              sharedAccessor<ZOLK_InputMouse> && sharedAccessor<ZOLK_Loader> && sharedAccessor<ZOLK_Messenger> &&
              sharedAccessor<ZOLK_ScreenDevice> && sharedAccessor<ZOLK_Stage>);

struct Thing {};
struct Idle : ICommonBehaviour {
    void update() override {}
    void destroy() override {}
};

// One table row with the class type erased, so that a single loop can serve unrelated singleton
// classes.
struct Stray {
    const char* name;
    std::function<void()> build;    // without the token
    std::function<const void*()> instance;
    std::string line;               // what the debug output shows
};

template <class T>
Stray stray(const char* name, std::string message) {
    // The object is a local that dies when build returns. The instance is reduced to its address,
    // which holds no ownership and serves for comparison only. The expected line repeats the name
    // as class and constructor, as in "ZOLK_Loader::ZOLK_Loader;...;Framework Error".
    return {name, [] { T made(nullptr); }, [] { return static_cast<const void*>(T::getInstance().get()); },
            std::string(name) + "::" + name + ";" + message + ";Framework Error"};
}

} // namespace

TEST(Singleton, ABuildWithoutTheTokenIsLoggedAndLeavesTheOneInstanceAlone) {
    // Ends with a full stop; the stage's message has none, which is why its row spells the text
    // out.
    const std::string usual = " is a singleton class, use getInstance() instead.";
    const Stray rows[] = {
        stray<ZOLK_Stage>("ZOLK_Stage", "ZOLK_Stage is a singleton class, use getInstance() instead"),
        stray<ZOLK_AnimationLibrary>("ZOLK_AnimationLibrary", "ZOLK_AnimationLibrary" + usual),
        stray<ZOLK_CurrentDevice>("ZOLK_CurrentDevice", "ZOLK_CurrentDevice" + usual),
        stray<ZOLK_ScreenDevice>("ZOLK_ScreenDevice", "ZOLK_ScreenDevice" + usual),
        stray<ZOLK_InputMouse>("ZOLK_InputMouse", "ZOLK_InputMouse" + usual),
        stray<ZOLK_InputKeyboard>("ZOLK_InputKeyboard", "ZOLK_InputKeyboard" + usual),
        stray<ZOLK_Messenger>("ZOLK_Messenger", "ZOLK_Messenger" + usual),
        stray<ZOLK_Loader>("ZOLK_Loader", "ZOLK_Loader" + usual),
    };
    for (const auto& row : rows) {
        // Taken before the capture starts, so anything a first getInstance() writes is not among
        // the captured lines.
        const void* before = row.instance();
        testsupport::CapturedDebug debug;
        row.build();
        EXPECT_TRUE(debug.contains(row.line)) << row.name;
        EXPECT_EQ(row.instance(), before) << row.name;
    }
}

TEST(Singleton, ResetForTestsGivesFreshInstancesAndEmptyRegistries) {
    // Both old instances are held across the reset. Their memory therefore cannot be reused, and
    // comparing addresses afterwards really tells old from new.
    auto console = ZOLK_Console::getInstance();
    auto stage = ZOLK_Stage::getInstance();
    ZOLK_Console::log("Test::fill", "an entry");
    ASSERT_FALSE(ZOLK_Console::messages().empty());
    ASSERT_TRUE(ZOLK_Messenger::getInstance()->registerKey("someKey", false));
    // The same call returns 0 again after the reset, since the new loader starts without this
    // item.
    ASSERT_EQ(ZOLK_Loader::getInstance()->addItem(std::make_shared<ZOLK_TextLoader>("http://127.0.0.1:1/a", 1)), 0);
    ASSERT_TRUE(ZOLK_ClassResolver::registerClass(ZOLK_Class<Thing>::of<Thing>("Thing"), "loop"));
    auto element = std::make_shared<Idle>();
    ASSERT_TRUE(ZOLK_AbstractGameLoop::suscribeElement(element));
    ZOLK_AnimationLibrary::getInstance()->addAnimationToKey("p", std::make_shared<platform::Clip>(), "k");

    ZOLK_Singleton::resetForTests();

    EXPECT_NE(ZOLK_Console::getInstance(), console);
    EXPECT_NE(ZOLK_Stage::getInstance(), stage);
    // A count of 1 means that this local is the last owner, so the singleton store has let go of
    // its reference.
    EXPECT_EQ(console.use_count(), 1) << "a held instance stays alive";
    EXPECT_EQ(ZOLK_Console::messagesTypes().size(), 6u) << "the new console registered its types once";
    // Registering the same key again is accepted because the new messenger does not know it.
    EXPECT_TRUE(ZOLK_Messenger::getInstance()->registerKey("someKey", false));
    EXPECT_EQ(ZOLK_Loader::getInstance()->addItem(std::make_shared<ZOLK_TextLoader>("http://127.0.0.1:1/a", 1)), 0);
    EXPECT_FALSE(ZOLK_ClassResolver::classExists("loop"));
    EXPECT_TRUE(ZOLK_AbstractGameLoop::suscribeElement(element)) << "the per-frame list is empty again";
    EXPECT_EQ(ZOLK_AnimationLibrary::getInstance()->getAnimation("p", "k"), nullptr);
}
