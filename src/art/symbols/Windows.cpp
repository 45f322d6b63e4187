// The windows and panels: their named parts are what the windows of the game fill in.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "framework/display/ui/ZOLK_GenericWindow.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

#include <cstdio>

namespace art::sections {

using platform::Library;
namespace colour = kit::colour;
using platform::TextFormatAlign::CENTER;
using platform::TextFormatAlign::LEFT;
using platform::TextFormatAlign::RIGHT;

namespace {

// In a panel 520 wide, a 280 px button leaves 120 px free on either side.
constexpr double BUTTON_W = 280, BUTTON_H = 64, BUTTON_TEXT = 28;

// A window clip w x h centred on (0, 0) on its panel; the heading rule at ruleY from the top.
platform::ClipPtr window(double w, double h, double ruleY = 0) { return still(kit::panel(w, h, ruleY)); }

// The order of the calls is the stacking order: the panel is child 0, and later parts lie over
// earlier ones.
void add(const platform::ClipPtr& clip, platform::DisplayObjectPtr child) { clip->addChild(std::move(child)); }

// (x, y) is the button's centre: at y 100 it covers 68 to 132.
platform::DisplayObjectPtr textButton(const std::string& name, double x, double y) {
    return kit::named(kit::pillButton(BUTTON_W, BUTTON_H, BUTTON_TEXT), name, x, y);
}

// A gold heading centred on (0, y).
platform::TextFieldPtr heading(const std::string& name, double y, double w, double size = 44,
                               const std::string& drawn = "") {
    return kit::centredText(name, 0, y, w, size, colour::GOLD, drawn);
}

// Pads to two digits, so row 3 of the high scores is "tf03".
std::string two(int n) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d", n);
    return out;
}

} // namespace

// Registers builder functions under the window names. Coordinates start from the window's centre,
// so a panel h tall runs from -h/2 to h/2: the pause window's top is -200, its rule lies at -104
// and its title is centred on -136. Fields made with kit::field are placed by their top-left
// corner, while headings and buttons are placed by their centre, which matters when moving parts
// against each other.
void defineWindows() {
    Library::define("assetWindowPause", [] {
        auto clip = window(520, 400, 96);
        add(clip, heading("tfTitle", -136, 460, 48, "Pause"));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, -10));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_SECOND, 0, 100));
        return clip;
    });

    Library::define("assetWindowLevelComplete", [] {
        // Only a title (one or two lines) and one button: a low panel, so no hole opens between them.
        auto clip = window(520, 290);
        // The box is tall enough for two lines and ends at y 1; the button starts at 40 and ends
        // 41 px above the panel's edge.
        add(clip, kit::field("tfTitle", -240, -109, 480, 110, 32, colour::GOLD, CENTER, true));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 72));
        return clip;
    });

    Library::define("assetWindowEnterScore", [] {
        // The button close under the field, so the window reads as one form.
        auto clip = window(520, 420, 96);
        add(clip, heading("tfTitle", -146, 460, 48, "Game Over"));
        add(clip, kit::centredText("tf00", 0, -78, 460, 26, colour::TEXT_SECONDARY));
        auto input = kit::field("tfEnterText", -200, -40, 400, 46, 30, colour::TEXT, CENTER);
        // kit::field makes a label that ignores the mouse, so typing needs the type, selection and
        // mouse set together.
        input->setType(platform::TextFieldType::INPUT);
        input->setSelectable(true);
        input->setMouseEnabled(true);
        input->setBackground(true);
        input->setBackgroundColor(0x0E0F2B);
        input->setBorder(true);
        input->setBorderColor(colour::GOLD);
        add(clip, input);
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 110));
        return clip;
    });

    // The interior stays see-through: the goal lines and cube row lie on the layer underneath.
    Library::define("assetWindowInstructionsPlaying", [] {
        // The corners stand 24 px in from the sides of the 640-wide window, which an empty box spans.
        constexpr double W = 592, H = 600;
        // Starts from a bare clip because window() would lay a panel behind the text.
        auto clip = std::make_shared<platform::Clip>();
        auto span = std::make_shared<platform::Shape>();
        span->graphics().beginFill(0x000000, 0);
        // Reaches from -320 to 320, whereas the corners end at -296 and 296.
        span->graphics().drawRect(-320, -H / 2, 640, H);
        span->graphics().endFill();
        add(clip, span);
        const auto n = [](double v) { return kit::num(v); };
        // The same insets of 52, 16 and 4 px are taken from both lengths, giving 540, 576 and 588
        // across and 548, 584 and 596 down, so they hold when W or H changes.
        add(clip, kit::picture("frame_corners",
                               {{"W", n(W)}, {"H", n(H)}, {"WL", n(W - 52)}, {"WI", n(W - 16)}, {"WE", n(W - 4)},
                                {"HL", n(H - 52)}, {"HI", n(H - 16)}, {"HE", n(H - 4)}},
                               -W / 2, -H / 2));
        // Ends at y 170, 28 px above the button.
        add(clip, kit::field("tfTitle", -280, -270, 560, 440, 30, colour::TEXT, CENTER, true));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 230));
        return clip;
    });

    Library::define("assetWindowAbout", [] {
        auto clip = window(520, 700, 96);
        // In this window and the instructions, "tf00" is the heading and "tfTitle" the body text;
        // the privacy and info panels have them the other way round.
        add(clip, heading("tf00", -296, 460));
        add(clip, kit::field("tfTitle", -230, -230, 460, 380, 22, colour::TEXT_SECONDARY, CENTER, true));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 270));
        return clip;
    });

    Library::define("assetWindowInstructions", [] {
        auto clip = window(520, 700, 96);
        add(clip, heading("tf00", -296, 460));
        add(clip, kit::field("tfTitle", -230, -230, 460, 400, 22, colour::TEXT, LEFT, true));
        // The discs span 168 to 232 on either side, which leaves 28 px both to the main button's
        // end at 140 and to the panel's edge at 260.
        add(clip, kit::named(kit::discButton("glyph_back", 64), "btn00", -200, 270));
        add(clip, kit::named(kit::discButton("glyph_next", 64), "btn01", 200, 270));
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 270));
        return clip;
    });

    Library::define("assetWindowHighScores", [] {
        auto clip = window(520, 760, 96);
        add(clip, heading("tfTitle", -326, 460));
        add(clip, kit::named(kit::discButton("glyph_back", 56), "btn00", -200, -248));
        add(clip, kit::named(kit::discButton("glyph_next", 56), "btn01", 200, -248));
        // At 320 px wide it ends 12 px short of the arrow discs, whose inner edges lie at 172.
        add(clip, kit::centredText("tfMode", 0, -248, 320, 28, colour::GOLD_LIGHT));
        constexpr double ROW0 = -190, STEP = 42;
        // Row i takes two fields, "tf00" to "tf09" on the left and "tf10" to "tf19" on the right,
        // which meet at x 80. Row 3 is "tf03" and "tf13" at y -64; the last row starts at 188,
        // well above the button's top at 278.
        for (int i = 0; i < 10; ++i) {
            const double y = ROW0 + i * STEP;
            add(clip, kit::field("tf" + two(i), -220, y, 300, 0, 24, colour::TEXT, LEFT));
            add(clip, kit::field("tf" + std::to_string(10 + i), 80, y, 140, 0, 24, colour::GOLD_LIGHT, RIGHT));
        }
        add(clip, textButton(ZOLK_GenericWindow::BTN_TEXT_FIRST, 0, 310));
        return clip;
    });

    // Its message exists only here: no text of the game's table says it.
    Library::define("Asset_PopUp_UnblockLevels", [] {
        auto clip = window(560, 480);
        add(clip, kit::centred("star_new"));
        // Child 0 is the panel, so the star is child 1; adding another part before it would move
        // the wrong one.
        clip->getChildAt(1)->setPosition(0, -140);
        // The <br> breaks the line because kit::field sets drawn text as HTML.
        add(clip, kit::field("", -240, -56, 480, 130, 32, colour::TEXT, CENTER, true,
                             "Share Tessarix to unlock<br>Arcade mode!"));
        // A base other than the standard blue gets its over and down tones by mixing, so these
        // discs keep their own hue in all three looks.
        add(clip, kit::named(kit::discButton("glyph_facebook", 100, 0x4267B2), "btnFacebook", -90, 120));
        add(clip, kit::named(kit::discButton("glyph_bird", 100, 0x1D9BF0), "btnTwitter", 90, 120));
        // Sits on the panel's top right corner at (280, -240) and juts out 12 px to the side and
        // above.
        add(clip, kit::named(kit::discButton("glyph_close", 60, colour::BAD), "btnClose", 262, -222));
        return clip;
    });

    Library::define("assetPanelPrivacy", [] {
        auto clip = window(520, 700, 96);
        add(clip, heading("tfTitle", -296, 460, 44, "Privacy"));
        // There is no button in this panel, so the text may run down to y 230.
        add(clip, kit::field("tf00", -230, -230, 460, 460, 22, colour::TEXT_SECONDARY, LEFT, true));
        return clip;
    });
    Library::define("assetPanelInfo", [] {
        auto clip = window(520, 360, 96);
        add(clip, heading("tfTitle", -116, 460, 44, "Info"));
        add(clip, kit::field("tf00", -230, -60, 460, 200, 22, colour::TEXT_SECONDARY, CENTER, true));
        return clip;
    });

    // The window shown when the game could not be saved; its OK button closes it.
    Library::define("Asset_Warning_Flush_Msg", [] {
        auto clip = window(560, 320);
        auto sign = kit::centred("warning");
        sign->setPosition(0, -92);
        add(clip, sign);
        add(clip, kit::field("tfText", -250, -40, 500, 80, 28, colour::TEXT, CENTER, true,
                             "Your progress could not be saved."));
        auto ok = kit::pillButton(200, 60, 28);
        // The label is found under the name pillButton gives it, and exists only because the text
        // size is above 0. The lookup returns a plain display object, hence the cast.
        std::static_pointer_cast<platform::TextField>(ok->getChildByName("tfText"))->setHtmlText("OK");
        // Renamed only after the text is set, since both lookups use the old name. From here on a
        // search for "tfText" finds the message and not the button's label.
        ok->getChildByName("tfText")->setName("");
        add(clip, kit::named(ok, "btnClose", 0, 100));
        return clip;
    });
}

} // namespace art::sections
