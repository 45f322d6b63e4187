#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/app/ZOLK_AbstractMain.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/display/ui/ZOLK_GenericCheckBoxWithText.hpp"
#include "framework/display/ui/ZOLK_GenericDragButton.hpp"
#include "framework/display/ui/ZOLK_GenericInputTextField.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "framework/progressBar/ZOLK_ProgressTimeBar.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/states/ZOLK_StateShowLogo.hpp"

#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/display/ui/UiTestSupport.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace spritetest;

// A two-phase class cannot be built with its public arguments alone, so neither std::make_shared
// nor a plain constructor call compiles: only ZOLK_Create, which holds the passkey, builds one.
namespace {
using Clip = platform::ClipPtr;
using Params = std::shared_ptr<ZOLK_AbstractStateParameters>;
using Callback = ZOLK_ButtonCallback;

static_assert(!std::is_constructible_v<ZOLK_CreateKey>);
static_assert(!std::is_copy_constructible_v<ZOLK_CreateKey>);

static_assert(!std::is_default_constructible_v<ZOLK_GameObject>);
static_assert(!std::is_default_constructible_v<ZOLK_AbstractSprite>);
static_assert(!std::is_default_constructible_v<ZOLK_AnimatedSprite>);
static_assert(!std::is_constructible_v<ZOLK_AnimatedSprite, std::function<void()>>);
static_assert(!std::is_constructible_v<ZOLK_GenericButton, std::string, Clip>);
static_assert(!std::is_constructible_v<ZOLK_GenericButton, std::string, Clip, Callback>);
static_assert(!std::is_constructible_v<ZOLK_GenericButtonWithText, std::string, Clip, std::string>);
static_assert(!std::is_constructible_v<ZOLK_GenericButtonWithBitmapText, std::string, Clip, std::string, Callback, int, int>);
static_assert(!std::is_constructible_v<ZOLK_GenericCheckBox, std::string, Clip, std::string>);
static_assert(!std::is_constructible_v<ZOLK_GenericCheckBoxWithText, std::string, Clip, std::string, std::string>);
static_assert(!std::is_constructible_v<ZOLK_GenericDragButton, std::string, Clip, platform::Rect>);
static_assert(!std::is_constructible_v<ZOLK_GenericInputTextField, std::string, platform::TextFieldPtr,
                                       ZOLK_InputTextFieldCallback>);
static_assert(!std::is_constructible_v<ZOLK_SimpleWindow, std::string, Clip>);
static_assert(!std::is_constructible_v<ZOLK_GenericWindow, ZOLK_GenericWindowParams>);
static_assert(!std::is_constructible_v<ZOLK_GenericWindowBitmapButtonsWithText, ZOLK_GenericWindowParams, int, int>);
static_assert(!std::is_constructible_v<ZOLK_AbstractState, Params>);
static_assert(!std::is_constructible_v<ZOLK_StateShowLogo, Params>);
static_assert(!std::is_constructible_v<ZOLK_AbstractGameLoop, int>);
static_assert(!std::is_default_constructible_v<ZOLK_AbstractGameLoop>);
static_assert(!std::is_constructible_v<ZOLK_AbstractMain, std::shared_ptr<ZOLK_AbstractGameLoop>, int, int>);
static_assert(!std::is_default_constructible_v<ZOLK_DefaultLoaderProgress>);
static_assert(!std::is_constructible_v<ZOLK_ProgressTimeBar, Clip, int, std::function<void()>>);

// With the key the same arguments build it, which is all ZOLK_Create does.
static_assert(std::is_constructible_v<ZOLK_GenericButton, const ZOLK_CreateKey&, std::string, Clip>);
static_assert(std::is_constructible_v<ZOLK_AnimatedSprite, const ZOLK_CreateKey&>);

const int FOREGROUND = ZOLK_StageLayerTypes::FOREGROUND;

// An explosion as the board builds it: its constructor registers the shared animation, makes it
// current and stops it; its remaining construction, which needs the object's owner, takes it off
// the frame loop until it is started.
class Explosion : public ZOLK_AnimatedSprite {
public:
    explicit Explosion(const ZOLK_CreateKey& key) : ZOLK_AnimatedSprite(key, [this] { onEnd(); }) {
        addAnimationFromLibrary("explosion", "balls", "explosion");
        playAnimation("explosion", false);
        stop();
    }

    bool inUse() const { return inUse_; }
    void inUse(bool value) {
        inUse_ = value;
        if (value) ZOLK_AbstractGameLoop::suscribeElement(self());
        else ZOLK_AbstractGameLoop::unsuscribeElement(self());
    }
    void start(double x, double y) {
        inUse(true);
        ZOLK_Stage::getInstance()->addElement(self(), FOREGROUND);
        gotoFrameAndPlay(1);
        setPosition(x, y);
    }
    int ends = 0;

protected:
    void finishConstruction() override {
        ZOLK_AnimatedSprite::finishConstruction();
        inUse(false);
    }

private:
    std::shared_ptr<Explosion> self() { return std::static_pointer_cast<Explosion>(shared_from_this()); }
    void onEnd() {
        ++ends;
        inUse(false);
        ZOLK_Stage::getInstance()->removeElement(self(), FOREGROUND);
        stop();
    }
    bool inUse_ = false;
};

// Whether the frame loop updates the sprite: a sprite on the per-frame list can be taken off it.
bool onFrameLoop(const std::shared_ptr<ZOLK_AnimatedSprite>& sprite) {
    if (!ZOLK_AbstractGameLoop::unsuscribeElement(sprite)) return false;
    ZOLK_AbstractGameLoop::suscribeElement(sprite);
    return true;
}

// The entry of the current animation that the sprite shows (0 for none).
unsigned shownEntry(const ZOLK_AnimatedSprite& sprite) {
    const auto& animation = sprite.currentAnimation();
    if (!animation) return 0;
    for (unsigned k = 1; k <= animation->frameCount(); ++k)
        if (animation->getFrame(k)->bData() == sprite.bitmap()->bitmapData()) return k;
    return 0;
}

// Derived classes that set base state in their constructors.
class DimButton : public ZOLK_GenericButton {
public:
    DimButton(const ZOLK_CreateKey& key, Clip clip) : ZOLK_GenericButton(key, "dim", std::move(clip)) {
        disabledAlpha(0.2);
        stopPropagation(false);
    }
};

class OnBox : public ZOLK_GenericCheckBox {
public:
    OnBox(const ZOLK_CreateKey& key, Clip clip) : ZOLK_GenericCheckBox(key, "box", std::move(clip), "v") {
        _checked = true;
    }
};

class SystemPanel : public ZOLK_SimpleWindow {
public:
    SystemPanel(const ZOLK_CreateKey& key, Clip clip) : ZOLK_SimpleWindow(key, "panel", std::move(clip)) {
        layerType(ZOLK_StageLayerTypes::SYSTEM);
    }
};
} // namespace

class CreateTest : public FrameworkTest {
protected:
    testsupport::CapturedDebug debug;
};

TEST_F(CreateTest, ADerivedSpriteKeepsWhatItsConstructorDidAndItsLaterWork) {
    ASSERT_TRUE(ZOLK_AnimationLibrary::getInstance()->addAnimationToKey("balls", colourClip(4), "explosion"));
    auto explosion = ZOLK_Create<Explosion>();

    // The constructor's animation is registered and current, on its first frame, stopped.
    EXPECT_TRUE(explosion->hasAnimation("explosion"));
    EXPECT_EQ(explosion->getCurrentAnimationName(), "explosion");
    EXPECT_EQ(shownEntry(*explosion), 1u);
    EXPECT_FALSE(explosion->isPlaying());
    // The sprite's own part is whole: its picture is the first child.
    ASSERT_GT(explosion->numChildren(), 0);
    EXPECT_EQ(explosion->getChildAt(0), explosion->bitmap());
    // And the remaining construction took it off the frame loop after the sprite put it there.
    EXPECT_FALSE(explosion->inUse());
    EXPECT_FALSE(onFrameLoop(explosion));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        explosion->start(30, 40);
        EXPECT_EQ(explosion->parent(), layer(FOREGROUND));
        std::vector<unsigned> shown;
        for (int tick = 0; tick < 4; ++tick) {
            driver.step();
            shown.push_back(shownEntry(*explosion));
        }
        // The end callback comes with the next-to-last frame and takes it off the stage and the loop.
        EXPECT_EQ(shown, (std::vector<unsigned>{1, 2, 3, 3}));
        EXPECT_EQ(explosion->ends, run + 1);
        EXPECT_FALSE(explosion->parent());
        EXPECT_FALSE(onFrameLoop(explosion));
    }
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    explosion->destroy();
}

TEST_F(CreateTest, APlainSpriteIsWholeAndOnTheFrameLoop) {
    auto sprite = ZOLK_Create<ZOLK_AnimatedSprite>();
    ASSERT_EQ(sprite->numChildren(), 1);
    EXPECT_EQ(sprite->getChildAt(0), sprite->bitmap());
    EXPECT_TRUE(onFrameLoop(sprite));
    sprite->destroy();
    EXPECT_FALSE(onFrameLoop(sprite));
}

TEST_F(CreateTest, BaseStateSetInADerivedConstructorSurvivesTheConstructionStep) {
    auto dimClip = uitest::standardButtonClip("dim");
    auto button = ZOLK_Create<DimButton>(dimClip);
    EXPECT_DOUBLE_EQ(button->disabledAlpha(), 0.2);
    EXPECT_FALSE(button->stopPropagation());
    button->enabled(false);
    EXPECT_DOUBLE_EQ(dimClip->alpha(), 0.2);

    auto boxClip = uitest::buttonClip("box", {"mouse_normal", "mouse_over", "mouse_checked"});
    auto box = ZOLK_Create<OnBox>(boxClip);
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(boxClip->currentFrameLabel(), "mouse_checked");

    auto panel = ZOLK_Create<SystemPanel>(uitest::buttonClip("panel", {""}));
    EXPECT_EQ(panel->layerType(), ZOLK_StageLayerTypes::SYSTEM);
    panel->show();
    EXPECT_EQ(panel->parent(), layer(ZOLK_StageLayerTypes::SYSTEM));

    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
    panel->destroy();
    box->destroy();
    button->destroy();
}
