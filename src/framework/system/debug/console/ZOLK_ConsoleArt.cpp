/*
 * Supplies the console's clips by symbol name, from the library if it has them and otherwise drawn
 * in code. The drawing is layered: boxes and text fields make up buttons, check boxes, scroll bars
 * and tabs, and these make up the whole console or a small window. Child names, frame labels and
 * scroll track positions form a contract with the panels that look the parts up, so a change here
 * needs the same change there. Within a clip, children added later lie over earlier ones, and
 * several parts depend on that order.
 */
#include "framework/system/debug/console/ZOLK_ConsoleArt.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"

#include <set>

namespace {

// The game's palette, flat: the console is a developer's tool.
constexpr std::uint32_t PANEL = 0x1C1D4A, PANEL_EDGE = 0x3A3D8F, WELL = 0x15173F, INPUT = 0x0B0C26;
constexpr std::uint32_t BUTTON = 0x3B5BDB, GOOD = 0x2FB45A, BAD = 0xE5484D, GOLD = 0xF2C14E;
constexpr std::uint32_t GOLD_LIGHT = 0xFFE49A, TEXT = 0xFFFFFF, TEXT_SECONDARY = 0xC9CCF2;
// Log rows are light, so that the log types' own (dark) colours read on them.
constexpr std::uint32_t PAPER = 0xE6E9F4;
constexpr const char* FACE = "BankGothic";
// In pixels: the types panel spans x 2 to 112 and the tabs 114 to 534, which leaves 2 px to the
// right edge at 536.
constexpr double WIDTH = 536, BAR_H = 24, AREA_Y = 50, TAB_X = 114, TAB_W = 420;

// The radius is that of the corner and is doubled for drawRoundRect, so the default 4 passes 8.
// The edge colour counts only when withEdge is set.
std::shared_ptr<platform::Shape> box(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1,
                                     double radius = 4, std::uint32_t edge = 0, bool withEdge = false) {
    auto s = std::make_shared<platform::Shape>();
    if (withEdge) s->graphics().lineStyle(2, edge);
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRoundRect(x, y, w, h, radius * 2);
    s->graphics().endFill();
    return s;
}

platform::TextFieldPtr text(const std::string& name, double x, double y, double w, double h, double size,
                            std::uint32_t rgb, const char* align = platform::TextFormatAlign::LEFT,
                            const std::string& shown = "") {
    auto tf = std::make_shared<platform::TextField>();
    tf->setName(name);
    tf->setPosition(x, y);
    tf->setSize(w, h);
    platform::TextFormat format;
    format.font = FACE;
    format.size = size;
    format.color = rgb;
    format.align = align;
    tf->setDefaultTextFormat(format);
    // Fields taller than two font sizes wrap. A log row's text, 27 high at size 11, passes the
    // limit of 22 and wraps; a 16 high watch row at the same size stays on one line.
    tf->setMultiline(h > size * 2);
    tf->setWordWrap(h > size * 2);
    tf->setSelectable(false);
    // Keeps the text from catching the mouse, so that a click reaches the button or row it belongs
    // to.
    tf->setMouseEnabled(false);
    if (!shown.empty()) tf->setText(shown);
    return tf;
}

// Hands the child back with its own type, so naming and placing fit inside an addChild call.
template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> child, const std::string& name, double x, double y) {
    child->setName(name);
    child->setPosition(x, y);
    return child;
}

// One frame per look, stopped on the first.
platform::ClipPtr looks(const std::vector<std::string>& labels,
                        const std::function<platform::DisplayObjectPtr(std::size_t)>& look) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(int(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Frames count from 1 and labels from 0, so look 0 sits on frame 1. The first and last
        // frame are the same, which limits each look to its own frame.
        clip->placeChild(look(i), int(i) + 1, int(i) + 1);
        clip->addLabel(labels[i], int(i) + 1);
    }
    clip->gotoAndStop(1);
    return clip;
}

// Scales each colour channel on its own and caps it at 255. BUTTON 0x3B5BDB times 1.25 gives 73,
// 113 and 273, the last cut to 255: 0x4971FF. Uncapped, the 273 would spill into the green bits.
std::uint32_t tone(std::uint32_t rgb, double factor) {
    auto channel = [&](int shift) {
        double c = double((rgb >> shift) & 0xFF) * factor;
        return std::uint32_t(c > 255 ? 255 : c) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A flat button w x h from its top-left corner: lighter when over, darker and 1 px lower when down,
// with its label in "tfText".
platform::ClipPtr button(double w, double h, const std::string& label, std::uint32_t base = BUTTON,
                         double size = 11, std::uint32_t ink = TEXT) {
    auto clip = looks({"mouse_normal", "mouse_over", "mouse_down"}, [&](std::size_t i) {
        // In the order of the labels above: normal, over, down.
        const double factor[] = {1.0, 1.25, 0.8};
        return box(0, i == 2 ? 1 : 0, w, h, tone(base, factor[i]), 1, 3);
    });
    // The field is 6 px taller than the font and starts 3 px higher, which centres it: for height
    // 18 and size 11 it runs from 0.5 to 17.5. It is added once for all looks, so it does not move
    // with the pressed face.
    clip->addChild(text("tfText", 0, (h - size) / 2 - 3, w, size + 6, size, ink, platform::TextFormatAlign::CENTER,
                        label));
    return clip;
}

// A scroll track with its thumb (centred on the track's x, its top on the track point) and steps.
void scrollBar(const platform::ClipPtr& into, const std::string& prefix, double x, double top, double length) {
    // The groove is 12 px longer than the thumb's travel because the thumb's top does the
    // travelling. In the log tab the top ends at 51.6 + 161.1 = 212.7, and the 12 px thumb then
    // ends at 224.7 with the groove.
    into->addChild(box(x - 3, top, 6, length + 12, INPUT, 1, 3));
    auto thumb = looks({"mouse_normal", "mouse_over", "mouse_down"}, [](std::size_t i) {
        return box(-5, 0, 10, 12, i == 1 ? GOLD_LIGHT : GOLD, 1, 3);
    });
    into->addChild(named(thumb, prefix, x, top));
    // The step buttons are 12 px square and keep 3 px away from the groove at both ends.
    into->addChild(named(button(12, 12, "\u25B2", PANEL_EDGE, 7), prefix + "Up", x - 6, top - 15));
    into->addChild(named(button(12, 12, "\u25BC", PANEL_EDGE, 7), prefix + "Down", x - 6, top + length + 15));
}

platform::ClipPtr checkBox() {
    auto clip = looks({"mouse_normal", "mouse_over", "mouse_down", "mouse_checked", "mouse_checked_over"},
                      [](std::size_t i) {
                          auto face = std::make_shared<platform::DisplayContainer>();
                          // Looks 1 and 4 are the two over looks. From 3 on the box is checked and
                          // gets the gold square; pressed looks the same as normal.
                          face->addChild(box(0, 1, 11, 11, i == 1 || i == 4 ? BUTTON : PANEL_EDGE, 1, 2));
                          if (i >= 3) face->addChild(box(2.5, 3.5, 6, 6, GOLD, 1, 1));
                          return face;
                      });
    clip->addChild(text("tfText", 14, -2, 80, 16, 10, TEXT_SECONDARY));
    return clip;
}

// A tab's body, its button above it, and a gold mark under the button that only the tab in front
// shows (the other tab's mark lies under the front tab's body).
platform::ClipPtr tab(const std::string& title, double buttonX) {
    auto clip = std::make_shared<platform::Clip>();
    // The body starts at y 22, just under the button row, and is opaque. The front tab therefore
    // hides the other tab's mark but leaves its button free to click.
    clip->addChild(box(0, 22, TAB_W, 228, WELL, 1, 4));
    clip->addChild(box(buttonX, 23, 80, 3, GOLD, 1, 1));
    clip->addChild(named(button(80, 20, title, PANEL_EDGE, 12), "mcTabButton", buttonX, 2));
    return clip;
}

platform::ClipPtr console() {
    // The panel, from under the bar down, belongs to the elements area, so that a collapsed console
    // is only its bar; the area lies under the bar and the button row.
    auto area = std::make_shared<platform::Clip>();
    // In the area's space the panel starts at 24 - 6 - 50 = -32, which is y 18 in the console, so
    // the bar covers its top 6 px. Its height of 312 takes it down to y 330.
    area->addChild(box(0, BAR_H - 6 - AREA_Y, WIDTH, 330 - BAR_H + 6, PANEL, 0.96, 6, PANEL_EDGE, true));
    auto types = std::make_shared<platform::Clip>();
    types->addChild(box(0, 0, 110, 276, WELL, 1, 4));
    // The last of the 15 boxes sits at 10 + 14 * 16.6 = 242.4, inside the panel's 276.
    for (int i = 0; i < 15; ++i) types->addChild(named(checkBox(), "mcType_" + std::to_string(i), 4, 10 + i * 16.6));
    scrollBar(types, "mcTypeBarButton", 102.5, 17.85, 218.1);
    area->addChild(named(types, "mcTypes", 2, 0));

    auto watch = tab("Watch", 88);
    // Twelve rows, the last at y 212.6; their buttons end at x 396, clear of the scroll bar's
    // steps, which begin at 408.5.
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<platform::Clip>();
        row->addChild(text("tfText", 0, 0, 280, 16, 11, TEXT));
        row->addChild(named(button(46, 14, "", BUTTON, 10), "mcButtonShow", 292, 1));
        row->addChild(named(button(46, 14, "", PANEL_EDGE, 10), "mcButtonHide", 342, 1));
        watch->addChild(named(row, "mcWatchVar_" + std::to_string(i), 8, 30 + i * 16.6));
    }
    scrollBar(watch, "mcWatchBarButton", 414.5, 33.4, 180.9);
    auto log = tab("Log", 4);
    for (int i = 0; i < 6; ++i) {
        auto row = looks({"mouse_normal", "mouse_over", "mouse_down"}, [](std::size_t look) {
            const std::uint32_t face[] = {PAPER, 0xFFFFFF, TEXT_SECONDARY};
            return box(0, 0, 396, 28, face[look], 1, 3);
        });
        // Black is only the starting colour; the log panel recolours the text by message type.
        row->addChild(text("tfText", 4, 1, 390, 27, 11, 0x000000));
        log->addChild(named(row, "mcTextMsg_" + std::to_string(i), 6, 40 + i * 31));
    }
    // ZOLK_ConsoleElement_Log repeats these three numbers in its list layout; if they differ, the
    // thumb leaves the drawn groove.
    scrollBar(log, "mcLogBarButton", 414.55, 51.6, 161.1);
    // The log tab in front.
    area->addChild(named(watch, "mcWatchTab", TAB_X, 0));
    area->addChild(named(log, "mcLogTab", TAB_X, 0));

    auto command = std::make_shared<platform::Clip>();
    command->addChild(box(0, 0, TAB_W, 24, INPUT, 1, 3, PANEL_EDGE, true));
    auto input = text("tfText", 4, 3, TAB_W - 8, 18, 12, GOLD_LIGHT);
    input->setType(platform::TextFieldType::INPUT);
    // Undoes what text() switched off, since an input field has to receive clicks.
    input->setMouseEnabled(true);
    command->addChild(input);
    area->addChild(named(command, "mcCommandInputbox", TAB_X, 252));
    // Pause and Play share one spot with Play on top, so Play must be hidden before Pause can be
    // reached.
    area->addChild(named(button(50, 18, "Pause"), "mcButtonLogPause", WIDTH - 58, 2));
    area->addChild(named(button(50, 18, "Play", GOOD), "mcButtonLogPlay", WIDTH - 58, 2));

    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(named(area, "mcWindowElements", 0, AREA_Y));
    auto bar = std::make_shared<platform::Clip>();
    bar->addChild(box(0, 0, WIDTH, BAR_H, PANEL_EDGE, 1, 6));
    // Right of the loop buttons, which move up into the bar when the console is collapsed.
    bar->addChild(text("tfText", 232, 4, 200, 18, 13, GOLD, platform::TextFormatAlign::LEFT, "Console"));
    clip->addChild(named(bar, "mcWindowBar", 0, 0));
    auto drag = std::make_shared<platform::Clip>();
    // Almost invisible, yet still a drawn area that can take the mouse. It starts at x 224 because
    // the loop buttons end at 220, and so leaves them free when they are in the bar.
    drag->addChild(box(0, 0, 240, BAR_H, 0xFFFFFF, 0.01, 0));
    clip->addChild(named(drag, "btnDrag", 224, 0));
    clip->addChild(named(button(22, 18, "_", BUTTON, 11), "mcColapse", WIDTH - 52, 3));
    clip->addChild(named(button(22, 18, "x", BAD, 11), "btnClose", WIDTH - 27, 3));

    clip->addChild(named(button(50, 18, "Play", GOOD), "mcGameLoopPlay", 8, 27.6));
    clip->addChild(named(button(50, 18, "Pause"), "mcGameLoopPause", 62, 27.6));
    clip->addChild(named(button(50, 18, "Step"), "mcGameLoopNextStep", 116, 27.6));
    clip->addChild(named(button(50, 18, "Clear", BAD), "mcButtonClear", 170, 27.6));

    return clip;
}

// An entry or watch window, drawn where it opens: below the console, the watch windows to the right.
platform::ClipPtr window(double x, double y) {
    // The clip stays at its parent's origin; the offset is in the children's positions, so x and y
    // have to be added to each part.
    constexpr double W = 300, H = 150;
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(box(x, y, W, H, PANEL, 0.96, 6, PANEL_EDGE, true));
    auto drag = std::make_shared<platform::Clip>();
    // Ends at 270, 4 px before the close button.
    drag->addChild(box(0, 0, W - 30, BAR_H, PANEL_EDGE, 1, 6));
    clip->addChild(named(drag, "btnDrag", x, y));
    clip->addChild(text("tfText", x + 8, y + 4, W - 40, 18, 12, GOLD));
    clip->addChild(named(button(22, 18, "x", BAD, 11), "btnClose", x + W - 26, y + 3));
    clip->addChild(text("tfTextVars", x + 8, y + BAR_H + 6, W - 16, H - BAR_H - 12, 12, TEXT));
    return clip;
}

// Symbols already reported as missing; kept for the process and never emptied here.
struct Reported {
    std::set<std::string> symbols;
};

} // namespace

platform::ClipPtr ZOLK_ConsoleArt::fallback(const std::string& symbol) {
    if (symbol == CONSOLE) return console();
    // The entry window starts 20 px below the console's bottom at 330 and ends at 500, so it does
    // not touch the watch window at 560.
    if (symbol == ENTRY_WINDOW) return window(16, 350);
    if (symbol == WATCH_WINDOW) return window(224, 560);
    return nullptr;
}

// A library symbol that is not a Clip fails the cast and counts as missing. For a name other than
// the three known ones the result is then null.
platform::ClipPtr ZOLK_ConsoleArt::make(const std::string& symbol) {
    if (platform::Library::has(symbol))
        if (auto clip = std::dynamic_pointer_cast<platform::Clip>(platform::Library::create(symbol))) return clip;
    // The name goes into the set before the log call, so if logging leads back here for the same
    // symbol it is not reported twice. A warning does not open the console window.
    if (ZOLK_Singleton::registry<Reported>().symbols.insert(symbol).second)
        ZOLK_Console::log("ZOLK_ConsoleArt::make", "The art " + symbol + " is missing; a plain drawn one stands in",
                          ZOLK_ConsoleMessageTypes::WARNING);
    return fallback(symbol);
}
