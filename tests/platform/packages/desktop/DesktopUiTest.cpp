/*
 * Checks the dialogs drawn over the game: who receives taps and keys, how layers stack, how a
 * button looks while pressed and whether the panel fits. An open layer sits above the game's
 * children and holds the focus, so input stops there until a button is chosen. Choosing one
 * reports its index and closes the layer, which hands focus to the layer below or input back to
 * the game. The interaction cases share a fixture, while the layout case builds a separate runtime
 * for each screen size.
 */
#include "platform/packages/desktop/DesktopUi.hpp"

#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace platform;
namespace ui = platform::desktop;

namespace {

// A stage with a game button under where a dialog comes, and a record of what reaches the game.
class DesktopUiTest : public testsupport::HeadlessTest {
protected:
    DesktopUiTest() : HeadlessTest(540, 960) {}
    // The button covers the whole stage, so a tap that slips past a dialog is recorded wherever it
    // lands.
    void SetUp() override {
        gameButton = std::make_shared<Sprite>();
        gameButton->setName("gameButton");
        gameButton->graphics().beginFill(0xFF0000);
        gameButton->graphics().drawRect(0, 0, 540, 960);
        gameButton->graphics().endFill();
        gameButton->addEventListener(EventType::CLICK, [this](Event&) { heard.push_back("tap"); });
        stage().addChild(gameButton);
        // Keys are watched at two levels, and the prefix tells them apart: "key" reached the
        // stage, "device key" reached the application.
        stage().addEventListener(EventType::KEY_DOWN, [this](Event& e) {
            heard.push_back("key " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
        });
        rt->application().addEventListener(EventType::KEY_DOWN, [this](Event& e) {
            heard.push_back("device key " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
        });
    }
    // The returned layer may be ignored, since an answer closes the dialog. The callback notes
    // button indexes, counted from 0 in the order of the labels.
    ui::OverlayPtr dialog(std::vector<std::string> buttons) {
        return ui::showDialog("Sorry!", "We cannot complete the request. Please try again later.", buttons,
                              [this](std::size_t i) { answers.push_back(i); });
    }
    SpritePtr gameButton;
    std::vector<std::string> heard;
    std::vector<std::size_t> answers;
};

} // namespace

// Each answer closes its dialog, so a new one is opened before the next press. The input goes on
// without a frame in between, which means that layers must open and close at once.
TEST_F(DesktopUiTest, ADialogTakesEveryTapAndKeyAndAnswersWithTheButtonPressed) {
    auto layer = dialog({"Rate Now", "Not Now", "Don\u00b4t ask again"});
    ASSERT_TRUE(layer);
    driver.step(1);
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), layer);
    EXPECT_TRUE(driver.isTextVisible("Sorry!"));
    // A tap beside the panel, a key for the game and the device's Back all stop at the layer...
    driver.tap(10, 10);
    // Space is bound to no button, so it must neither answer the dialog nor reach the game.
    driver.key(Keyboard::SPACE);
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_TRUE(answers.empty());
    // ...Enter presses the first button, Escape (Back) the last, a tap the one tapped.
    driver.key(Keyboard::ENTER);
    dialog({"Rate Now", "Not Now", "Don\u00b4t ask again"});
    driver.key(Keyboard::ESCAPE);
    dialog({"Rate Now", "Not Now", "Don\u00b4t ask again"});
    ASSERT_TRUE(driver.tapName("dialogButton1"));
    // The order is that of the presses: Enter gave 0, Escape the last of three, which is 2, and
    // the tap gave 1.
    EXPECT_EQ(answers, (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_FALSE(rt->quitRequested()) << "Back answered the dialog; it did not end the run";
    // Gone: the game has its taps and keys back, and Back is the game's again.
    EXPECT_TRUE(ui::Overlay::openLayers().empty());
    EXPECT_FALSE(driver.isTextVisible("Sorry!"));
    driver.tap(10, 10);
    driver.key(Keyboard::SPACE);
    // With no layer open, Escape arrives at the application as the Back key, so the last entry
    // names BACK and not ESCAPE. The 32 before it is the code of Space.
    driver.key(Keyboard::ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"tap", "key 32", "device key " + std::to_string(Keyboard::BACK)}));
}

// Layers form a stack above the game's own children. A child added after both dialogs must still
// end up beneath them, or the game could cover a question that holds the keys.
TEST_F(DesktopUiTest, TheNewestLayerIsOnTopAndAnswersItsKeysAboveAnythingTheGameAddsLater) {
    auto first = dialog({"OK"});
    auto second = dialog({"Yes", "No"});
    auto late = std::make_shared<Shape>();
    stage().addChild(late);
    driver.step(1);
    const int n = stage().numChildren();
    EXPECT_EQ(stage().getChildAt(n - 1), second);
    EXPECT_EQ(stage().getChildAt(n - 2), first);
    // Focus decides which layer gets the keys, so it has to follow the top of the stack as layers
    // close.
    EXPECT_EQ(stage().focus(), second);
    driver.key(Keyboard::ESCAPE);
    // Escape picks the last button of the second dialog, index 1. The first dialog has one button,
    // so Enter there gives 0.
    EXPECT_EQ(answers, (std::vector<std::size_t>{1}));
    EXPECT_EQ(stage().focus(), first);
    driver.key(Keyboard::ENTER);
    EXPECT_EQ(answers, (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(ui::Overlay::openLayers().empty());
}

// Sends raw pointer moves in place of a finished tap, so that the look can be read between the
// steps. A press counts only if the release is on the button too.
TEST_F(DesktopUiTest, AButtonShowsOverAndDownAndATapThatLeavesItPressesNothing) {
    dialog({"OK"});
    driver.step(1);
    auto button = std::dynamic_pointer_cast<ui::Button>(stage().findByName("dialogButton0"));
    ASSERT_TRUE(button);
    // Bounds are asked for in stage coordinates because the pointer calls take those; the button's
    // own coordinates would miss it.
    Rect r = button->getBounds(&stage());
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    stage().pointerMove(cx, cy);
    EXPECT_EQ(button->currentLook(), ui::Button::Look::Over);
    stage().pointerDown(cx, cy);
    EXPECT_EQ(button->currentLook(), ui::Button::Look::Down);
    // The pointer leaves while still down and is released elsewhere, which returns the button to
    // Normal and leaves the dialog open.
    stage().pointerMove(10, 10);
    stage().pointerUp(10, 10);
    EXPECT_EQ(button->currentLook(), ui::Button::Look::Normal);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(ui::Overlay::openLayers().empty());
}

// Needs no fixture, because the size of the stage changes with each turn of the loop.
TEST(DesktopUiLayout, TheDialogFitsEveryScreenInTheGamesColours) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{640, 960}}) {
        Runtime rt(w, h, true);
        HeadlessDriver driver(rt);
        auto game = std::make_shared<Shape>();
        // A white backdrop makes the dimming easy to compute, since each channel starts at 255.
        game->graphics().beginFill(0xFFFFFF);
        game->graphics().drawRect(0, 0, w, h);
        game->graphics().endFill();
        rt.stage().addChild(game);
        auto layer = ui::showDialog("Rate My App", "If you like this app, please rate it 5 stars!",
                                    {"Rate Now", "Not Now", "Don\u00b4t ask again"}, {});
        ASSERT_TRUE(layer);
        driver.step(1);
        Rect panel = rt.stage().findByName("dialogPanel")->getBounds(&rt.stage());
        // The margin scales with the width, so at 720 it is 4/3 of what it is at 540. The same
        // value is used for top and bottom.
        const double margin = ui::look::MARGIN * w / ui::look::DESIGN_WIDTH;
        EXPECT_GE(panel.x, margin);
        // The right edge is allowed one extra unit, while the other edges must keep the full
        // margin.
        EXPECT_LE(panel.x + panel.width, w - margin + 1);
        EXPECT_GE(panel.y, margin);
        EXPECT_LE(panel.y + panel.height, h - margin);
        for (int i = 0; i < 3; ++i) {
            Rect b = rt.stage().findByName("dialogButton" + std::to_string(i))->getBounds(&rt.stage());
            EXPECT_GE(b.x, panel.x) << i;
            EXPECT_LE(b.x + b.width, panel.x + panel.width) << i;
            EXPECT_LE(b.y + b.height, panel.y + panel.height) << i;
        }
        // The panel's dark blue fill; the game beside it dimmed.
        cairo_surface_t* frame = rt.frame();
        ASSERT_TRUE(frame);
        // Cairo may still hold drawing back, so the surface is flushed before its bytes are read
        // directly.
        cairo_surface_flush(frame);
        // Rows are found by the stride in bytes, which can be larger than four times the width.
        // The mask drops the top byte and leaves red, green and blue.
        auto pixel = [&](double x, double y) {
            const auto* row = cairo_image_surface_get_data(frame) + int(y) * cairo_image_surface_get_stride(frame);
            return reinterpret_cast<const std::uint32_t*>(row)[int(x)] & 0xFFFFFF;
        };
        // The sample lies 40 in from the left edge at half height. Shifting by 16 leaves red,
        // which must be low, and the lowest byte is blue, which must be higher.
        const std::uint32_t inside = pixel(panel.x + 40, panel.y + panel.height / 2);
        EXPECT_LE(inside >> 16, 0x24u) << std::hex << inside;
        EXPECT_GE(inside & 0xFF, 0x40u) << std::hex << inside;
        // White under the dimmer keeps the share it lets through: an alpha of 0.5, for example,
        // would leave about 127. The tolerance of 2 takes up rounding.
        EXPECT_NEAR(double(pixel(2, 2) & 0xFF), 255 * (1 - ui::look::DIMMER_ALPHA), 2);
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/desktop_dialog_" + size));
        // Both dialogs use the same child names, so the first must be gone before the second is
        // looked up by name.
        layer->close();
        // Two short labels stand side by side, inside the panel.
        ui::showDialog("Quit the game?", "Your progress is kept.", {"Yes", "No"}, {});
        driver.step(1);
        Rect yes = rt.stage().findByName("dialogButton0")->getBounds(&rt.stage());
        Rect no = rt.stage().findByName("dialogButton1")->getBounds(&rt.stage());
        panel = rt.stage().findByName("dialogPanel")->getBounds(&rt.stage());
        EXPECT_NEAR(yes.y, no.y, 0.5);
        EXPECT_LT(yes.x + yes.width, no.x);
        EXPECT_GE(yes.x, panel.x);
        EXPECT_LE(no.x + no.width, panel.x + panel.width);
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/desktop_yesno_" + size));
        // Layers are closed while this turn's runtime still exists, as the next turn builds a new
        // one.
        ui::Overlay::closeAll();
    }
}
