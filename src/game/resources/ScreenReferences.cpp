#include "game/resources/ScreenReferences.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "game/core/Edition.hpp"

namespace game {

namespace {
// Every metric is its real-valued formula cut toward zero: -18.5 gives -18.
int cut(double value) { return static_cast<int>(value); }
} // namespace

void ScreenReferences::initScreenReferences() {
    // Class-level state like the framework's: tests bring it back to all zero.
    [[maybe_unused]] static const bool resettable = [] {
        ZOLK_Singleton::addReset([] { values_ = Values{}; });
        return true;
    }();
    auto device = ZOLK_CurrentDevice::getInstance();
    auto screen = ZOLK_ScreenDevice::getInstance();
    const Edition& edition = Edition::current();
    const bool web = edition.inBrowser;
    const int screenType = device->calculateCurrentDevice();

    // On the web the screen device already answers the design size.
    Values v{};
    v.WIDTH = screen->width();
    v.HEIGHT = screen->height();
    const double W = v.WIDTH, H = v.HEIGHT;

    // Menu metrics, with the footer line step of the wide screens; the narrow bands change it below.
    int lineStep = 5;
    v.MENU_PRINCIPAL_TITLEX = cut(W * 0.5);
    v.MENU_PRINCIPAL_TITLEY = cut(H * 0.15);
    v.MENU_PRINCIPAL_LINE_DELTAY = lineStep;
    v.MENU_BUTTON_BACK_X = cut(W * 0.09);
    v.MENU_BUTTON_BACK_Y = cut(H - 5 * lineStep - v.MENU_BUTTON_BACK_X);
    v.MENU_PRINCIPAL_BUTTON_X0 = cut(W * 0.5);
    v.MENU_PRINCIPAL_BUTTON_Y0 = cut(H * 0.33);
    v.MENU_PRINCIPAL_BUTTON_DELTAX = cut(W * 0.4);
    v.MENU_PRINCIPAL_BUTTON_DELTAY = cut(H * 0.12);
    v.MENU_CHSMODE_BUTTON_X0 = cut(W * 0.25);
    v.MENU_CHSMODE_BUTTON_Y0 = cut(H * 0.35);
    v.MENU_CHSMODE_BUTTON_DELTAX = cut(W * 0.5);
    v.MENU_CHSMODE_BUTTON_DELTAY = cut(H * 0.15);
    v.HIGHSCORES_WINDOW_X = cut(W * 0.5);
    v.HIGHSCORES_WINDOW_Y = cut(H * 0.3);
    v.INSTRUCTIONS_WINDOW_X = cut(W * 0.5);
    v.INSTRUCTIONS_WINDOW_Y = cut(H * 0.3);
    if (web) v.MENU_PRINCIPAL_TITLEY = cut(H * 0.12);

    // Level grid: 5 x 8 buttons, spread over 6 columns and 9 rows of steps.
    v.MENU_CHSLEVEL_MAXX = 5;
    v.MENU_CHSLEVEL_MAXY = 8;
    v.MENU_CHSLEVEL_BUTTON_X0 = cut(W / (v.MENU_CHSLEVEL_MAXX + 1));
    v.MENU_CHSLEVEL_BUTTON_DELTAX = cut(W / (v.MENU_CHSLEVEL_MAXX + 1));
    v.MENU_CHSLEVEL_BUTTON_Y0 = cut(H * 0.3);
    v.MENU_CHSLEVEL_BUTTON_DELTAY = cut(H * 0.7 / (v.MENU_CHSLEVEL_MAXY + 1));

    // The slot: the web rule beats the iPad-screen rule, which beats the Q10 rule.
    v.PLYING_MAX_SLOTSX = 15;
    double slot = W / 15;
    if (edition.narrowBoard) slot = W * 0.7 / 15;
    if (screenType == ZOLK_TypeDevices::IPAD || screenType == ZOLK_TypeDevices::IPAD_3) slot = W * 0.85 / 15;
    if (web) slot = W * 0.82 / 15;
    v.PLYING_WIDTH_SLOT = cut(slot);
    const int s = v.PLYING_WIDTH_SLOT;
    v.PLYING_HEIGHT_SLOT = s;
    v.PLYING_WIDTH_BG_PLAYING = 15 * s;
    const int board = v.PLYING_WIDTH_BG_PLAYING;

    // The dotted HUD lines exist on portrait screens only.
    if (screen->isPortrait()) {
        v.PLYING_DOTS_Y = board + 2 * s;
        v.PLYING_DOTS_DELTAY = s;
        v.PLYING_DOTS_DELTAX = 10;
    }
    const int belowLines = v.PLYING_DOTS_Y + v.PLYING_DOTS_DELTAY;

    v.PLYING_INIT_GRIDX = cut(-s + (W - board) / 2);
    v.PLYING_INIT_GRIDY = -s;
    v.PLYING_ADD_ROWX = cut(W * 0.5);
    v.PLYING_ADD_ROWY = cut(board - 1.5 * s);
    v.PLYING_WINDOWS_X = cut(W * 0.5);
    v.PLYING_WINDOWS_Y = cut(board * 0.5);
    v.PLYING_PAUSE_BUTTON_X = cut(W - 1.5 * s);
    v.PLYING_PAUSE_BUTTON_Y = cut(belowLines + 1.5 * s);
    v.PLYING_SOUND_BUTTON_X = cut(1.5 * s);
    v.PLYING_SOUND_BUTTON_Y = v.PLYING_PAUSE_BUTTON_Y;
    // The taller iPhone-5 screen has room for the title one slot lower.
    v.PLYING_LOGO_Y = belowLines + (screenType == ZOLK_TypeDevices::IPHONE_5 ? 4 : 3) * s;
    v.PLYING_MAGIC_HAND_MAX = 9;
    v.PLYING_MAGIC_HAND_X0 = cut(W / 10);
    v.PLYING_MAGIC_HAND_DELTAX = cut(W / 10);
    v.PLYING_MAGIC_HAND_Y0 = board + s;
    v.PLYING_TXT_CUBES_LEFT_X = cut(W * 0.55);
    v.PLYING_TXT_CUBES_LEFT_Y = board + s;
    v.PLYING_TXT_TIME_LEFT_X = cut(W * 0.05);
    v.PLYING_TXT_TIME_LEFT_Y = board + s;
    v.PLYING_CUBES_SHAPES_DELTAX = cut(1.3 * s);
    v.PLYING_CUBES_SHAPES_DELTAY = cut(0.8 * s);
    v.PLYING_CUBES_SHAPES_Y = cut(board + s * 2.0 / 3);
    v.PLYING_CUBES_SHAPES_SCALE = 0.7;
    v.MENU_TITLE_X0 = cut(W * 0.5);
    v.MENU_TITLE_Y0 = cut(H * 0.23);
    v.BUTTONS_OFFSET_X = 0;
    v.BUTTONS_OFFSET_Y = 2;

    // Font sizes by width band. The 400-499 band has the larger menu font; the narrow bands also
    // tighten the footer lines, which moves the back button.
    if (v.WIDTH < 400) {
        v.FONT_SIZE = v.WIDTH < 300 ? 14 : 18;
        v.FONT_SIZE_PLAYING = v.WIDTH < 300 ? 10 : 14;
        lineStep = 3;
        v.MENU_PRINCIPAL_LINE_DELTAY = lineStep;
        v.MENU_BUTTON_BACK_Y = cut(H - 5 * lineStep - v.MENU_BUTTON_BACK_X);
    } else {
        v.FONT_SIZE = v.WIDTH < 500 ? 35 : 30;
        v.FONT_SIZE_PLAYING = v.WIDTH < 500 ? 20 : 24;
    }
    if (web) {
        v.FONT_SIZE = 20;
        v.FONT_SIZE_PLAYING = 20;
        v.MENU_BUTTON_BACK_Y = cut(H - 5 * lineStep - v.MENU_BUTTON_BACK_X / 2.0);
    }
    // Beside the score label, whose width follows the final play font.
    v.PLYING_TXT_SCORE_X = 5 * v.FONT_SIZE_PLAYING;

    values_ = v;
}

} // namespace game
