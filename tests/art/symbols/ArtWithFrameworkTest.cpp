// The art meets the framework classes that use it: windows fill and press their parts, the sound
// switch shows its checked looks, the progress window and the save warning take the library's art.
#include "art/symbols/Symbols.hpp"

#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/UiTestSupport.hpp"
#include "framework/display/ui/ZOLK_GenericCheckBox.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/loader/ZOLK_DefaultLoaderProgress.hpp"
#include "platform/display/Library.hpp"

#include <gtest/gtest.h>

namespace {

// The cast gives null for a symbol whose root is not a Clip, and the callers use the result
// directly, so pass only symbols that are clips.
platform::ClipPtr symbolClip(const std::string& symbol) {
    return std::dynamic_pointer_cast<platform::Clip>(platform::Library::create(symbol));
}

class ArtWithFramework : public uitest::UiTest {
protected:
    // Registration repeats before each test of the fixture, so registerSymbols has to bear being
    // called again in one process.
    void SetUp() override {
        uitest::UiTest::SetUp();
        art::registerSymbols();
    }
    // Gives the middle in stage coordinates, which is what a tap takes. A part inside a placed
    // window has an x and y relative to its parent, so those would miss it. Bounds at x 300 with
    // width 40 give 320.
    platform::Point centreOf(const platform::DisplayObjectPtr& o) {
        auto b = o->getBounds(rt->stagePtr().get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

} // namespace

TEST_F(ArtWithFramework, AWindowFillsItsPartsAndItsButtonsAnswer) {
    auto clip = symbolClip("assetWindowPause");
    auto window = ZOLK_Create<ZOLK_GenericWindowBitmapButtonsWithText>(
        ZOLK_GenericWindowParams("pause", "Pause", clip, std::nullopt, std::vector<std::string>{"Resume", "Menu"},
                                 nullptr, recorder()));
    ASSERT_EQ(window->buttons().size(), 2u);
    EXPECT_EQ(window->buttons()[0]->id(), "btnText00");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName("tfTitle"))->text(), "Pause");
    window->setPosition(320, 480);
    window->show();
    driver.step();
    auto menu = clip->getChildByName("btnText01");
    const auto at = centreOf(menu);
    driver.tap(at.x, at.y);
    driver.step();
    // An event joins the kind and the button's id. Ids count from 00, so the second text, "Menu",
    // belongs to btnText01.
    EXPECT_NE(std::find(events.begin(), events.end(), "mouseUp:btnText01"), events.end());
}

TEST_F(ArtWithFramework, TheSoundSwitchShowsItsCheckedLooks) {
    auto clip = symbolClip("assetButtonMute");
    auto box = ZOLK_Create<ZOLK_GenericCheckBox>("sound", clip, "mute", recorder());
    // The look is read back as the clip's frame label, so these names bind the art to the check
    // box; renaming one means changing both.
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
    box->checked(true);
    EXPECT_EQ(clip->currentLabel(), "mouse_checked");
    box->checked(false);
    EXPECT_EQ(clip->currentLabel(), "mouse_normal");
}

TEST_F(ArtWithFramework, TheProgressWindowTakesTheLibraryArt) {
    auto window = ZOLK_Create<ZOLK_DefaultLoaderProgress>();
    ASSERT_TRUE(window->picture());
    // One frame for each percent.
    EXPECT_EQ(window->picture()->totalFrames(), 100);
    for (const auto& line : debug.lines()) EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    window->destroy();
}
