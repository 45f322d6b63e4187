#pragma once

namespace game {

// The game's screen geometry, decided once from the screen size W x H at start-up and never
// recomputed (no re-layout on rotation or resize). Every value is in screen pixels, stage coordinates
// (origin top left, y down), and an integer: its real-valued formula truncated toward zero.
//
// initScreenReferences() computes them; the init state calls it once, before any graphic is made.
// Until then every value reads 0. Users read the metrics by name, e.g.
//     ScreenReferences::PLYING_WIDTH_SLOT      // one board cell
// and cannot write them: each name is a read-only view of the values the one computation stored.
class ScreenReferences {
    // Plain numbers without initialisers: static storage starts them at zero.
    struct Values {
        int WIDTH, HEIGHT;

        int MENU_PRINCIPAL_TITLEX, MENU_PRINCIPAL_TITLEY, MENU_PRINCIPAL_LINE_DELTAY;
        int MENU_BUTTON_BACK_X, MENU_BUTTON_BACK_Y;
        int MENU_TITLE_X0, MENU_TITLE_Y0;
        int MENU_CHSLEVEL_MAXX, MENU_CHSLEVEL_MAXY;
        int MENU_CHSLEVEL_BUTTON_X0, MENU_CHSLEVEL_BUTTON_DELTAX;
        int MENU_CHSLEVEL_BUTTON_Y0, MENU_CHSLEVEL_BUTTON_DELTAY;
        int FONT_SIZE, BUTTONS_OFFSET_X, BUTTONS_OFFSET_Y;

        int PLYING_MAX_SLOTSX, PLYING_WIDTH_SLOT, PLYING_HEIGHT_SLOT, PLYING_WIDTH_BG_PLAYING;
        int PLYING_DOTS_Y, PLYING_DOTS_DELTAY, PLYING_DOTS_DELTAX;
        int PLYING_INIT_GRIDX, PLYING_INIT_GRIDY;
        int PLYING_ADD_ROWX, PLYING_ADD_ROWY;
        int PLYING_WINDOWS_X, PLYING_WINDOWS_Y;
        int PLYING_PAUSE_BUTTON_X, PLYING_PAUSE_BUTTON_Y;
        int PLYING_SOUND_BUTTON_X, PLYING_SOUND_BUTTON_Y;
        int PLYING_LOGO_Y;
        int PLYING_MAGIC_HAND_MAX, PLYING_MAGIC_HAND_X0, PLYING_MAGIC_HAND_DELTAX, PLYING_MAGIC_HAND_Y0;
        int PLYING_TXT_CUBES_LEFT_X, PLYING_TXT_CUBES_LEFT_Y;
        int PLYING_TXT_TIME_LEFT_X, PLYING_TXT_TIME_LEFT_Y;
        int PLYING_TXT_SCORE_X;
        int PLYING_CUBES_SHAPES_X, PLYING_CUBES_SHAPES_DELTAX, PLYING_CUBES_SHAPES_DELTAY;
        int PLYING_CUBES_SHAPES_Y;
        double PLYING_CUBES_SHAPES_SCALE;
        int FONT_SIZE_PLAYING;

        int MENU_PRINCIPAL_BUTTON_X0, MENU_PRINCIPAL_BUTTON_Y0;
        int MENU_PRINCIPAL_BUTTON_DELTAX, MENU_PRINCIPAL_BUTTON_DELTAY;
        int MENU_CHSMODE_BUTTON_X0, MENU_CHSMODE_BUTTON_Y0;
        int MENU_CHSMODE_BUTTON_DELTAX, MENU_CHSMODE_BUTTON_DELTAY;
        int HIGHSCORES_WINDOW_X, HIGHSCORES_WINDOW_Y;
        int INSTRUCTIONS_WINDOW_X, INSTRUCTIONS_WINDOW_Y;
    };
    static inline Values values_;

public:
    // Computes every metric from ZOLK_ScreenDevice's size (the design size on the web platform) and the
    // build's platform and device. A second call would compute again from the sizes of that moment.
    static void initScreenReferences();
    static int getWidth() { return values_.WIDTH; }
    static int getHeight() { return values_.HEIGHT; }

    // Menu screens.
    static inline const int& MENU_PRINCIPAL_TITLEX = values_.MENU_PRINCIPAL_TITLEX;         // game title centre
    static inline const int& MENU_PRINCIPAL_TITLEY = values_.MENU_PRINCIPAL_TITLEY;
    static inline const int& MENU_PRINCIPAL_LINE_DELTAY = values_.MENU_PRINCIPAL_LINE_DELTAY; // footer line step
    static inline const int& MENU_BUTTON_BACK_X = values_.MENU_BUTTON_BACK_X;               // back button centre
    static inline const int& MENU_BUTTON_BACK_Y = values_.MENU_BUTTON_BACK_Y;
    static inline const int& MENU_TITLE_X0 = values_.MENU_TITLE_X0;                         // screen captions
    static inline const int& MENU_TITLE_Y0 = values_.MENU_TITLE_Y0;
    // Level grid: the button of column c, row r is centred at (X0 + c * DELTAX, Y0 + r * DELTAY).
    static inline const int& MENU_CHSLEVEL_MAXX = values_.MENU_CHSLEVEL_MAXX;
    static inline const int& MENU_CHSLEVEL_MAXY = values_.MENU_CHSLEVEL_MAXY;
    static inline const int& MENU_CHSLEVEL_BUTTON_X0 = values_.MENU_CHSLEVEL_BUTTON_X0;
    static inline const int& MENU_CHSLEVEL_BUTTON_DELTAX = values_.MENU_CHSLEVEL_BUTTON_DELTAX;
    static inline const int& MENU_CHSLEVEL_BUTTON_Y0 = values_.MENU_CHSLEVEL_BUTTON_Y0;
    static inline const int& MENU_CHSLEVEL_BUTTON_DELTAY = values_.MENU_CHSLEVEL_BUTTON_DELTAY;
    static inline const int& FONT_SIZE = values_.FONT_SIZE;                                 // menu captions
    // Text offsets handed to every text button and text window.
    static inline const int& BUTTONS_OFFSET_X = values_.BUTTONS_OFFSET_X;
    static inline const int& BUTTONS_OFFSET_Y = values_.BUTTONS_OFFSET_Y;

    // Playing screen: a square board of 15 slots from y 0, horizontally centred, the HUD below it.
    static inline const int& PLYING_MAX_SLOTSX = values_.PLYING_MAX_SLOTSX;
    static inline const int& PLYING_WIDTH_SLOT = values_.PLYING_WIDTH_SLOT;
    static inline const int& PLYING_HEIGHT_SLOT = values_.PLYING_HEIGHT_SLOT;
    static inline const int& PLYING_WIDTH_BG_PLAYING = values_.PLYING_WIDTH_BG_PLAYING;     // board side
    // The two dotted HUD lines; 0 on a screen that is not portrait.
    static inline const int& PLYING_DOTS_Y = values_.PLYING_DOTS_Y;
    static inline const int& PLYING_DOTS_DELTAY = values_.PLYING_DOTS_DELTAY;
    static inline const int& PLYING_DOTS_DELTAX = values_.PLYING_DOTS_DELTAX;
    // Grid cell (0, 0): one slot left of the board and one slot above the screen.
    static inline const int& PLYING_INIT_GRIDX = values_.PLYING_INIT_GRIDX;
    static inline const int& PLYING_INIT_GRIDY = values_.PLYING_INIT_GRIDY;
    static inline const int& PLYING_ADD_ROWX = values_.PLYING_ADD_ROWX;
    static inline const int& PLYING_ADD_ROWY = values_.PLYING_ADD_ROWY;
    static inline const int& PLYING_WINDOWS_X = values_.PLYING_WINDOWS_X;                   // in-play windows centre
    static inline const int& PLYING_WINDOWS_Y = values_.PLYING_WINDOWS_Y;
    static inline const int& PLYING_PAUSE_BUTTON_X = values_.PLYING_PAUSE_BUTTON_X;
    static inline const int& PLYING_PAUSE_BUTTON_Y = values_.PLYING_PAUSE_BUTTON_Y;
    static inline const int& PLYING_SOUND_BUTTON_X = values_.PLYING_SOUND_BUTTON_X;
    static inline const int& PLYING_SOUND_BUTTON_Y = values_.PLYING_SOUND_BUTTON_Y;
    static inline const int& PLYING_LOGO_Y = values_.PLYING_LOGO_Y;                         // title on the play backdrop
    static inline const int& PLYING_MAGIC_HAND_MAX = values_.PLYING_MAGIC_HAND_MAX;
    static inline const int& PLYING_MAGIC_HAND_X0 = values_.PLYING_MAGIC_HAND_X0;
    static inline const int& PLYING_MAGIC_HAND_DELTAX = values_.PLYING_MAGIC_HAND_DELTAX;
    static inline const int& PLYING_MAGIC_HAND_Y0 = values_.PLYING_MAGIC_HAND_Y0;
    static inline const int& PLYING_TXT_CUBES_LEFT_X = values_.PLYING_TXT_CUBES_LEFT_X;
    static inline const int& PLYING_TXT_CUBES_LEFT_Y = values_.PLYING_TXT_CUBES_LEFT_Y;
    static inline const int& PLYING_TXT_TIME_LEFT_X = values_.PLYING_TXT_TIME_LEFT_X;
    static inline const int& PLYING_TXT_TIME_LEFT_Y = values_.PLYING_TXT_TIME_LEFT_Y;
    static inline const int& PLYING_TXT_SCORE_X = values_.PLYING_TXT_SCORE_X;
    // Per-colour cube counters, stepped from the right edge.
    static inline const int& PLYING_CUBES_SHAPES_X = values_.PLYING_CUBES_SHAPES_X;         // always 0
    static inline const int& PLYING_CUBES_SHAPES_DELTAX = values_.PLYING_CUBES_SHAPES_DELTAX;
    static inline const int& PLYING_CUBES_SHAPES_DELTAY = values_.PLYING_CUBES_SHAPES_DELTAY;
    static inline const int& PLYING_CUBES_SHAPES_Y = values_.PLYING_CUBES_SHAPES_Y;
    static inline const double& PLYING_CUBES_SHAPES_SCALE = values_.PLYING_CUBES_SHAPES_SCALE; // a real
    static inline const int& FONT_SIZE_PLAYING = values_.FONT_SIZE_PLAYING;                 // HUD and in-play texts

    // Computed, but the screens lay these out from the menu backdrop's record instead.
    static inline const int& MENU_PRINCIPAL_BUTTON_X0 = values_.MENU_PRINCIPAL_BUTTON_X0;
    static inline const int& MENU_PRINCIPAL_BUTTON_Y0 = values_.MENU_PRINCIPAL_BUTTON_Y0;
    static inline const int& MENU_PRINCIPAL_BUTTON_DELTAX = values_.MENU_PRINCIPAL_BUTTON_DELTAX;
    static inline const int& MENU_PRINCIPAL_BUTTON_DELTAY = values_.MENU_PRINCIPAL_BUTTON_DELTAY;
    static inline const int& MENU_CHSMODE_BUTTON_X0 = values_.MENU_CHSMODE_BUTTON_X0;
    static inline const int& MENU_CHSMODE_BUTTON_Y0 = values_.MENU_CHSMODE_BUTTON_Y0;
    static inline const int& MENU_CHSMODE_BUTTON_DELTAX = values_.MENU_CHSMODE_BUTTON_DELTAX;
    static inline const int& MENU_CHSMODE_BUTTON_DELTAY = values_.MENU_CHSMODE_BUTTON_DELTAY;
    static inline const int& HIGHSCORES_WINDOW_X = values_.HIGHSCORES_WINDOW_X;
    static inline const int& HIGHSCORES_WINDOW_Y = values_.HIGHSCORES_WINDOW_Y;
    static inline const int& INSTRUCTIONS_WINDOW_X = values_.INSTRUCTIONS_WINDOW_X;
    static inline const int& INSTRUCTIONS_WINDOW_Y = values_.INSTRUCTIONS_WINDOW_Y;
};

} // namespace game
