#include "platform/app/sdl/SdlApp.hpp"
#include "platform/display/EnterFrame.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"

#include "support/Headless.hpp"
#include "support/TestImages.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

using imagetest::pixel;

// The real window, drawn through its surface: what the stage shows is what the window shows, and
// the run ends after the frames asked for. Runs where there is an X display (ctest runs it under
// Xvfb).
TEST(SdlWindow, ShowsTheStageAndEndsAfterTheFramesAskedFor) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    Options o;
    o.width = 200;
    o.height = 300;
    o.frames = 5;
    o.screenshot = testsupport::tempDir("window") + "/window.png";
    int frames = 0;
    auto counter = std::make_shared<Shape>();
    int code = runSdlApplication(o, [&](Runtime& rt, const Options&) {
        rt.stage().color = 0x2040A0;
        auto box = std::make_shared<Shape>();
        box->graphics().beginFill(0xE03020);
        box->graphics().drawRect(20, 30, 60, 40);
        box->graphics().endFill();
        rt.stage().addChild(box);
        counter->addEventListener(EventType::ENTER_FRAME, [&frames](Event&) { ++frames; });
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(frames, 5);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(o.screenshot.c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(shot), 200);
    EXPECT_EQ(cairo_image_surface_get_height(shot), 300);
    EXPECT_EQ(pixel(shot, 50, 50), 0xE03020u);
    EXPECT_EQ(pixel(shot, 5, 5), 0x2040A0u);
    EXPECT_EQ(pixel(shot, 199, 299), 0x2040A0u);
    cairo_surface_destroy(shot);
}

// The text trace that outside drives of the window read: a line for the first frame shown and one for
// each frame shown whose texts changed, none for frames that changed nothing.
TEST(SdlWindow, TracesTheVisibleTextsWhenTheyChange) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    Options o;
    o.width = 200;
    o.height = 300;
    o.frames = 8;
    o.traceTexts = testsupport::tempDir("window") + "/texts.txt";
    int frames = 0;
    auto ticker = std::make_shared<Shape>();
    int code = runSdlApplication(o, [&](Runtime& rt, const Options&) {
        auto title = std::make_shared<TextField>();
        title->setText("Menu");
        auto hidden = std::make_shared<TextField>();
        hidden->setText("Hidden");
        hidden->setVisible(false);
        auto note = std::make_shared<TextField>();
        note->setText("two\nlines");
        note->setY(100);
        rt.stage().addChild(title);
        rt.stage().addChild(hidden);
        rt.stage().addChild(note);
        ticker->addEventListener(EventType::ENTER_FRAME, [&frames, title](Event&) {
            if (++frames == 4) title->setText("Level");
        });
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(testsupport::readFile(o.traceTexts), "1 \"Menu\" \"two lines\"\n4 \"Level\" \"two lines\"\n");
}

// F11 and Alt+Enter belong to the window: each press toggles full screen once, and neither the press, its
// repeats nor its release reach the game, also when Alt is let go before Enter. Other keys pass.
TEST(WindowKeys, FullScreenKeysStayWithTheWindow) {
    using A = WindowKeys::Action;
    constexpr int F11 = 0x40000044, ENTER = 13, KP_ENTER = 0x40000058, LETTER_A = 'a';
    constexpr int F11_SC = 68, ENTER_SC = 40, KP_ENTER_SC = 88, A_SC = 4;
    struct Key { bool down; int sym, scancode; bool alt, repeat; A want; };
    std::vector<std::vector<Key>> sequences = {
        {{true, F11, F11_SC, false, false, A::ToggleFullScreen}, {true, F11, F11_SC, false, true, A::Swallow},
         {false, F11, F11_SC, false, false, A::Swallow}, {true, F11, F11_SC, false, false, A::ToggleFullScreen}},
        {{true, ENTER, ENTER_SC, true, false, A::ToggleFullScreen}, {false, ENTER, ENTER_SC, false, false, A::Swallow},
         {true, ENTER, ENTER_SC, false, false, A::ToGame}, {false, ENTER, ENTER_SC, false, false, A::ToGame}},
        {{true, KP_ENTER, KP_ENTER_SC, true, false, A::ToggleFullScreen},
         {false, KP_ENTER, KP_ENTER_SC, true, false, A::Swallow}},
        // Enter held before Alt: its repeats and release are the game's, as its press was.
        {{true, ENTER, ENTER_SC, false, false, A::ToGame}, {true, ENTER, ENTER_SC, true, true, A::ToGame},
         {false, ENTER, ENTER_SC, true, false, A::ToGame}},
        {{true, LETTER_A, A_SC, true, false, A::ToGame}, {false, LETTER_A, A_SC, true, false, A::ToGame}},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        WindowKeys keys;
        for (std::size_t k = 0; k < sequences[s].size(); ++k) {
            const Key& key = sequences[s][k];
            EXPECT_EQ(keys.key(key.down, key.sym, key.scancode, key.alt, key.repeat), key.want)
                << "sequence " << s << ", key " << k;
        }
    }
}
