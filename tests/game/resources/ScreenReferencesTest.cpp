/*
 * Checks the layout numbers computed for a screen against values worked out by hand. Making a
 * Screen with a size, and for the table also a platform and a device, fills the static fields of
 * ScreenReferences, which the tests then read. One parameterised test runs the same checks over a
 * table of screens, while the plain tests go through further fields at two sizes and make sure
 * that the first computation holds. Because the fields are static and computed once, a Screen has
 * to exist before they are read, and each test makes a single one.
 */
#include "game/resources/ScreenReferences.hpp"

#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {
using SR = ScreenReferences;
using gametest::Screen;

// The columns a screen plan is checked by. Expected values are worked out by hand from the formulas,
// each real value cut toward zero.
struct Row {
    // The label becomes part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    // Inputs: the screen size and the two ids handed to Screen. Rows are filled by position, so a
    // new column has to go in at the same place in every row.
    int w, h, platformId, deviceId;
    // Expected results, several of which hang together. For W640x960 the slot is 640 / 15 = 42,
    // the board 15 * 42 = 630, and the grid starts at (640 - 630) / 2 - 42 = -37, one slot left of
    // the centred board. The score's x is five times the playing font: 5 * 24 = 120.
    int slot, board, gridX, dotsY, pauseX, pauseY, logoY, titleY, lineStep, backX, backY, font, fontPlaying, scoreX;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.label; }

constexpr int A = ZOLK_TypePlatform::ANDROID, WEB = ZOLK_TypePlatform::WEB;
constexpr int DEV = ZOLK_TypeDevices::ANDROID, Q10 = ZOLK_TypeDevices::BB_Q_10;

class ScreenPlan : public ::testing::TestWithParam<Row> {};
} // namespace

// Runs once per row; a mismatch does not stop the remaining checks, so one run shows all the
// columns that are off for a screen.
TEST_P(ScreenPlan, MetricsOfTheScreen) {
    const Row& r = GetParam();
    // Has to come before the checks, since it computes the static fields for this row.
    Screen screen(r.w, r.h, r.platformId, r.deviceId);
    EXPECT_EQ(SR::PLYING_WIDTH_SLOT, r.slot);
    // Slots are square, so one column serves both sides.
    EXPECT_EQ(SR::PLYING_HEIGHT_SLOT, r.slot);
    EXPECT_EQ(SR::PLYING_WIDTH_BG_PLAYING, r.board);
    EXPECT_EQ(SR::PLYING_INIT_GRIDX, r.gridX);
    // The grid starts one slot above the board's top at y 0, which needs no column of its own:
    // slot 42 gives -42.
    EXPECT_EQ(SR::PLYING_INIT_GRIDY, -r.slot);
    EXPECT_EQ(SR::PLYING_DOTS_Y, r.dotsY);
    EXPECT_EQ(SR::PLYING_PAUSE_BUTTON_X, r.pauseX);
    EXPECT_EQ(SR::PLYING_PAUSE_BUTTON_Y, r.pauseY);
    // Both buttons stand at the same height, so the pause column is used again.
    EXPECT_EQ(SR::PLYING_SOUND_BUTTON_Y, r.pauseY);
    EXPECT_EQ(SR::PLYING_LOGO_Y, r.logoY);
    EXPECT_EQ(SR::MENU_PRINCIPAL_TITLEY, r.titleY);
    EXPECT_EQ(SR::MENU_PRINCIPAL_LINE_DELTAY, r.lineStep);
    EXPECT_EQ(SR::MENU_BUTTON_BACK_X, r.backX);
    EXPECT_EQ(SR::MENU_BUTTON_BACK_Y, r.backY);
    EXPECT_EQ(SR::FONT_SIZE, r.font);
    EXPECT_EQ(SR::FONT_SIZE_PLAYING, r.fontPlaying);
    EXPECT_EQ(SR::PLYING_TXT_SCORE_X, r.scoreX);
}

// Names each case after its label, as in Screens/ScreenPlan.MetricsOfTheScreen/W540x960. That row
// by hand: slot 36, board 540, dots at 540 + 72 = 612, the pause button 1.5 slots from the right
// edge at 540 - 54 = 486 and 1.5 slots under the lower HUD line at 648 + 54 = 702, the back button
// at 960 - 25 - 48 = 887.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPlan,
    ::testing::Values(
        // slot W/15; board 15 slots from y 0; HUD lines at board + 2 slots and one slot lower.
        Row{"W640x960", 640, 960, A, DEV, 42, 630, -37, 714, 577, 819, 882, 144, 5, 57, 878, 30, 24, 120},
        Row{"W540x960", 540, 960, A, DEV, 36, 540, -36, 612, 486, 702, 756, 144, 5, 48, 887, 30, 24, 120},
        Row{"W720x1280", 720, 1280, A, DEV, 48, 720, -48, 816, 648, 936, 1008, 192, 5, 64, 1191, 30, 24, 120},
        Row{"W1080x1920", 1080, 1920, A, DEV, 72, 1080, -72, 1224, 972, 1404, 1512, 288, 5, 97, 1798, 30, 24, 120},
        // 400-499 has the larger menu font.
        Row{"W480x800", 480, 800, A, DEV, 32, 480, -32, 544, 432, 624, 672, 120, 5, 43, 732, 35, 20, 100},
        // -18.5 cuts to -18; the narrow band's line step 3 moves the back button: 480 - 15 - 28.
        Row{"W320x480", 320, 480, A, DEV, 21, 315, -18, 357, 288, 409, 441, 72, 3, 28, 437, 18, 14, 70},
        // Band edges.
        Row{"W299", 299, 500, A, DEV, 19, 285, -12, 323, 270, 370, 399, 75, 3, 26, 459, 14, 10, 50},
        Row{"W300", 300, 500, A, DEV, 20, 300, -20, 340, 270, 390, 420, 75, 3, 27, 458, 18, 14, 70},
        Row{"W399", 399, 700, A, DEV, 26, 390, -21, 442, 360, 507, 546, 105, 3, 35, 650, 18, 14, 70},
        Row{"W400", 400, 700, A, DEV, 26, 390, -21, 442, 361, 507, 546, 105, 5, 36, 639, 35, 20, 100},
        Row{"W499", 499, 880, A, DEV, 33, 495, -31, 561, 449, 643, 693, 132, 5, 44, 811, 35, 20, 100},
        Row{"W500", 500, 880, A, DEV, 33, 495, -30, 561, 450, 643, 693, 132, 5, 45, 810, 30, 24, 120},
        // An iPad-sized screen takes slot W * 0.85 / 15 on Android too: the board leaves a margin.
        Row{"IpadScreen", 768, 1024, A, DEV, 43, 645, 18, 731, 703, 838, 903, 153, 5, 69, 930, 30, 24, 120},
        // The iPhone-5 screen puts the play title one slot lower.
        Row{"Iphone5Screen", 640, 1136, A, DEV, 42, 630, -37, 714, 577, 819, 924, 170, 5, 57, 1054, 30, 24, 120},
        Row{"BlackBerryQ10", 480, 800, A, Q10, 22, 330, 53, 374, 447, 429, 462, 120, 5, 43, 732, 35, 20, 100},
        // The web works from the design size whatever the window; back y is 960 - 25 - 28.5.
        Row{"WebOnAnyWindow", 1080, 1920, WEB, DEV, 34, 510, 31, 578, 589, 663, 714, 115, 5, 57, 906, 20, 20, 100},
        // Not portrait: no HUD lines, so the buttons sit 1.5 slots and the title 3 slots from the top.
        Row{"SquareScreen", 600, 600, A, DEV, 40, 600, -40, 0, 540, 60, 120, 90, 5, 54, 521, 30, 24, 120}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.label); });

namespace {
// One check as data. The name serves the failure message, because the value alone no longer tells
// which field it was read from.
struct Metric {
    const char* name;
    int value, expected;
};

// The values are copied while the caller builds the list, so the Screen has to exist by then.
void expectAll(const std::vector<Metric>& metrics) {
    for (const auto& m : metrics) EXPECT_EQ(m.value, m.expected) << m.name;
}
} // namespace

// The expected values are cut toward zero here too: 640 / 6 = 106.67 gives 106 for the level
// buttons. Others build on slot 42 and board 630, such as the texts one slot under the board at
// 672 and the windows at half the board, 315.
TEST(ScreenReferences, EveryMetricOn640x960) {
    Screen screen(640, 960);
    EXPECT_EQ(SR::getWidth(), 640);
    EXPECT_EQ(SR::getHeight(), 960);
    expectAll({
        {"MENU_PRINCIPAL_TITLEX", SR::MENU_PRINCIPAL_TITLEX, 320},
        {"MENU_TITLE_X0", SR::MENU_TITLE_X0, 320},
        {"MENU_TITLE_Y0", SR::MENU_TITLE_Y0, 220},
        {"MENU_CHSLEVEL_MAXX", SR::MENU_CHSLEVEL_MAXX, 5},
        {"MENU_CHSLEVEL_MAXY", SR::MENU_CHSLEVEL_MAXY, 8},
        {"MENU_CHSLEVEL_BUTTON_X0", SR::MENU_CHSLEVEL_BUTTON_X0, 106},
        {"MENU_CHSLEVEL_BUTTON_DELTAX", SR::MENU_CHSLEVEL_BUTTON_DELTAX, 106},
        {"MENU_CHSLEVEL_BUTTON_Y0", SR::MENU_CHSLEVEL_BUTTON_Y0, 288},
        {"MENU_CHSLEVEL_BUTTON_DELTAY", SR::MENU_CHSLEVEL_BUTTON_DELTAY, 74},
        {"BUTTONS_OFFSET_X", SR::BUTTONS_OFFSET_X, 0},
        {"BUTTONS_OFFSET_Y", SR::BUTTONS_OFFSET_Y, 2},
        {"PLYING_MAX_SLOTSX", SR::PLYING_MAX_SLOTSX, 15},
        {"PLYING_DOTS_DELTAY", SR::PLYING_DOTS_DELTAY, 42},
        {"PLYING_DOTS_DELTAX", SR::PLYING_DOTS_DELTAX, 10},
        {"PLYING_ADD_ROWX", SR::PLYING_ADD_ROWX, 320},
        {"PLYING_ADD_ROWY", SR::PLYING_ADD_ROWY, 567},
        {"PLYING_WINDOWS_X", SR::PLYING_WINDOWS_X, 320},
        {"PLYING_WINDOWS_Y", SR::PLYING_WINDOWS_Y, 315},
        {"PLYING_SOUND_BUTTON_X", SR::PLYING_SOUND_BUTTON_X, 63},
        {"PLYING_MAGIC_HAND_MAX", SR::PLYING_MAGIC_HAND_MAX, 9},
        {"PLYING_MAGIC_HAND_X0", SR::PLYING_MAGIC_HAND_X0, 64},
        {"PLYING_MAGIC_HAND_DELTAX", SR::PLYING_MAGIC_HAND_DELTAX, 64},
        {"PLYING_MAGIC_HAND_Y0", SR::PLYING_MAGIC_HAND_Y0, 672},
        {"PLYING_TXT_CUBES_LEFT_X", SR::PLYING_TXT_CUBES_LEFT_X, 352},
        {"PLYING_TXT_CUBES_LEFT_Y", SR::PLYING_TXT_CUBES_LEFT_Y, 672},
        {"PLYING_TXT_TIME_LEFT_X", SR::PLYING_TXT_TIME_LEFT_X, 32},
        {"PLYING_TXT_TIME_LEFT_Y", SR::PLYING_TXT_TIME_LEFT_Y, 672},
        {"PLYING_CUBES_SHAPES_X", SR::PLYING_CUBES_SHAPES_X, 0},
        {"PLYING_CUBES_SHAPES_DELTAX", SR::PLYING_CUBES_SHAPES_DELTAX, 54},
        {"PLYING_CUBES_SHAPES_DELTAY", SR::PLYING_CUBES_SHAPES_DELTAY, 33},
        {"PLYING_CUBES_SHAPES_Y", SR::PLYING_CUBES_SHAPES_Y, 658},
        {"MENU_PRINCIPAL_BUTTON_X0", SR::MENU_PRINCIPAL_BUTTON_X0, 320},
        {"MENU_PRINCIPAL_BUTTON_Y0", SR::MENU_PRINCIPAL_BUTTON_Y0, 316},
        {"MENU_PRINCIPAL_BUTTON_DELTAX", SR::MENU_PRINCIPAL_BUTTON_DELTAX, 256},
        {"MENU_PRINCIPAL_BUTTON_DELTAY", SR::MENU_PRINCIPAL_BUTTON_DELTAY, 115},
        {"MENU_CHSMODE_BUTTON_X0", SR::MENU_CHSMODE_BUTTON_X0, 160},
        {"MENU_CHSMODE_BUTTON_Y0", SR::MENU_CHSMODE_BUTTON_Y0, 336},
        {"MENU_CHSMODE_BUTTON_DELTAX", SR::MENU_CHSMODE_BUTTON_DELTAX, 320},
        {"MENU_CHSMODE_BUTTON_DELTAY", SR::MENU_CHSMODE_BUTTON_DELTAY, 144},
        {"HIGHSCORES_WINDOW_X", SR::HIGHSCORES_WINDOW_X, 320},
        {"HIGHSCORES_WINDOW_Y", SR::HIGHSCORES_WINDOW_Y, 288},
        {"INSTRUCTIONS_WINDOW_X", SR::INSTRUCTIONS_WINDOW_X, 320},
        {"INSTRUCTIONS_WINDOW_Y", SR::INSTRUCTIONS_WINDOW_Y, 288},
    });
    // A real number, so it is checked apart from the integer list.
    EXPECT_DOUBLE_EQ(SR::PLYING_CUBES_SHAPES_SCALE, 0.7);
}

// The same height with a smaller width tells the two influences apart. The title's y of 220 and
// the level step of 74 stay as they are at 640, while fields tied to the width or the slot shrink:
// the centre goes from 320 to 270, and with slot 36 the magic hand's y becomes 540 + 36 = 576.
TEST(ScreenReferences, EveryMetricOn540x960) {
    Screen screen(540, 960);
    expectAll({
        {"MENU_PRINCIPAL_TITLEX", SR::MENU_PRINCIPAL_TITLEX, 270},
        {"MENU_TITLE_Y0", SR::MENU_TITLE_Y0, 220},
        {"MENU_CHSLEVEL_BUTTON_X0", SR::MENU_CHSLEVEL_BUTTON_X0, 90},
        {"MENU_CHSLEVEL_BUTTON_DELTAY", SR::MENU_CHSLEVEL_BUTTON_DELTAY, 74},
        {"PLYING_ADD_ROWX", SR::PLYING_ADD_ROWX, 270},
        {"PLYING_ADD_ROWY", SR::PLYING_ADD_ROWY, 486},
        {"PLYING_WINDOWS_Y", SR::PLYING_WINDOWS_Y, 270},
        {"PLYING_SOUND_BUTTON_X", SR::PLYING_SOUND_BUTTON_X, 54},
        {"PLYING_MAGIC_HAND_X0", SR::PLYING_MAGIC_HAND_X0, 54},
        {"PLYING_MAGIC_HAND_Y0", SR::PLYING_MAGIC_HAND_Y0, 576},
        {"PLYING_TXT_CUBES_LEFT_X", SR::PLYING_TXT_CUBES_LEFT_X, 297},
        {"PLYING_TXT_TIME_LEFT_X", SR::PLYING_TXT_TIME_LEFT_X, 27},
        {"PLYING_CUBES_SHAPES_DELTAX", SR::PLYING_CUBES_SHAPES_DELTAX, 46},
        {"PLYING_CUBES_SHAPES_DELTAY", SR::PLYING_CUBES_SHAPES_DELTAY, 28},
        {"PLYING_CUBES_SHAPES_Y", SR::PLYING_CUBES_SHAPES_Y, 564},
        {"MENU_PRINCIPAL_BUTTON_DELTAX", SR::MENU_PRINCIPAL_BUTTON_DELTAX, 216},
        {"MENU_CHSMODE_BUTTON_X0", SR::MENU_CHSMODE_BUTTON_X0, 135},
    });
}

// The zero checks need fields that nothing has computed yet, so they stand above the Screen that
// fills them.
TEST(ScreenReferences, ZeroUntilComputedThenFixedForTheRun) {
    EXPECT_EQ(SR::getWidth(), 0);
    EXPECT_EQ(SR::getHeight(), 0);
    EXPECT_EQ(SR::PLYING_WIDTH_SLOT, 0);
    EXPECT_EQ(SR::FONT_SIZE_PLAYING, 0);
    EXPECT_EQ(SR::PLYING_CUBES_SHAPES_SCALE, 0.0);

    Screen screen(720, 1280);
    EXPECT_EQ(SR::PLYING_WIDTH_SLOT, 48);
    // The device turns or the window changes: the layout stays, even if computed again.
    screen.runtime().stage().setFullScreenSize(1280, 720);
    // This second call must change nothing. Taken from the new stage size, the width would read
    // 1280 and the height 720.
    SR::initScreenReferences();
    EXPECT_EQ(SR::getWidth(), 720);
    EXPECT_EQ(SR::getHeight(), 1280);
    EXPECT_EQ(SR::PLYING_WIDTH_SLOT, 48);
    // Still the first layout's board plus two slots: 720 + 2 * 48.
    EXPECT_EQ(SR::PLYING_DOTS_Y, 816);
}
