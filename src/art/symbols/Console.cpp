// The debug console's windows: a developer's tool, drawn flat and dense in the game's colours. The
// console finds every part by name, and its scroll lists by the track positions below; it moves
// nothing but the loop buttons (up into the bar when collapsed), so every part is drawn where it
// stays, within the 540 px of the narrowest screen.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

namespace art::sections {

using platform::Library;
namespace colour = kit::colour;
namespace align = platform::TextFormatAlign;

namespace {

// The bar leaves x 8 to 220 to the loop buttons, which stand on the row at y 27.6 and at y 6 in
// the bar when collapsed. The elements area holds the type panel and the tabs beside it.
constexpr double WIDTH = 536, HEIGHT = 330, BAR_H = 26, ROW_Y = 27.6, AREA_Y = 50;
constexpr double TYPES_W = 110, TAB_X = 114, TAB_W = 420, BODY_Y = 22, BODY_H = 228;
constexpr double TEXT = 11; // the smallest text of the console
constexpr std::uint32_t WELL = 0x15173F, INPUT = 0x0B0C26;
// Log rows are light, so that the log types' own (dark) text colours read on them.
constexpr std::uint32_t PAPER = 0xE6E9F4, PAPER_OVER = 0xFFFFFF, PAPER_DOWN = colour::TEXT_SECONDARY;

platform::DisplayObjectPtr rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1,
                                double radius = 0, bool edged = false) {
    auto s = std::make_shared<platform::Shape>();
    if (edged) s->graphics().lineStyle(2, colour::PANEL_EDGE);
    s->graphics().beginFill(rgb, alpha);
    if (radius > 0) s->graphics().drawRoundRect(x, y, w, h, radius * 2);
    else s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

platform::DisplayObjectPtr at(platform::DisplayObjectPtr o, const std::string& name, double x, double y) {
    return kit::named(std::move(o), name, x, y);
}

// A small flat button w x h with its top-left at (0, 0): three looks, and a label (text, or a
// "tfText" field the console fills when `text` is empty).
platform::ClipPtr button(double w, double h, const std::string& text, bool withField = false,
                         std::uint32_t base = colour::BUTTON) {
    auto clip = kit::lookClip(kit::BUTTON_LABELS, [&](int i) {
        auto face = std::make_shared<platform::DisplayContainer>();
        face->addChild(rect(0, 0, w, h, kit::buttonTones(i, base).fill, 1, 3));
        face->addChild(rect(1, 1, w - 2, h / 2 - 1, 0xFFFFFF, 0.12, 2));
        return face;
    });
    if (withField || !text.empty())
        clip->addChild(kit::lineText(withField ? "tfText" : "", 0, h / 2, w, TEXT, colour::TEXT, align::CENTER, text));
    return clip;
}

// A scroll track with its thumb and step buttons; the thumb is centred on the track's x, its top on
// the track point, and runs down `length`.
void scrollBar(const platform::ClipPtr& into, const std::string& prefix, double x, double top, double length) {
    into->addChild(rect(x - 3, top, 6, length + 12, INPUT, 1, 3));
    auto thumb = kit::lookClip(kit::BUTTON_LABELS, [](int i) {
        return rect(-5, 0, 10, 12, kit::buttonTones(i, colour::GOLD).fill, 1, 3);
    });
    into->addChild(at(thumb, prefix, x, top));
    into->addChild(at(button(12, 12, "\u25B2", false, colour::PANEL_EDGE), prefix + "Up", x - 6, top - 15));
    into->addChild(at(button(12, 12, "\u25BC", false, colour::PANEL_EDGE), prefix + "Down", x - 6, top + length + 15));
}

// A check box with a label, for the type filter.
platform::ClipPtr typeBox() {
    auto clip = kit::lookClip({"mouse_normal", "mouse_over", "mouse_down", "mouse_checked", "mouse_checked_over"},
                              [](int i) {
                                  auto face = std::make_shared<platform::DisplayContainer>();
                                  const bool over = i == 1 || i == 4;
                                  face->addChild(rect(0, 1, 10, 10, over ? colour::BUTTON : colour::PANEL_EDGE, 1, 2));
                                  if (i >= 3) face->addChild(rect(2, 3, 6, 6, colour::GOLD, 1, 1));
                                  return face;
                              });
    // "Framework Error" just fits between the box and the track.
    clip->addChild(kit::lineText("tfText", 11, 6, 86, TEXT, colour::TEXT_SECONDARY, align::LEFT));
    return clip;
}

// A tab's body with its button above it, and a gold strip under the button that only the tab in
// front shows: the other tab's strip lies under the front tab's body.
platform::ClipPtr tab(const std::string& title, double buttonX) {
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(rect(0, BODY_Y, TAB_W, BODY_H, WELL, 1, 4));
    clip->addChild(rect(buttonX, 23, 80, 3, colour::GOLD, 1, 1));
    clip->addChild(at(button(80, 20, title, false, colour::PANEL_EDGE), "mcTabButton", buttonX, 2));
    return clip;
}

platform::ClipPtr logTab() {
    auto log = tab("Log", 4);
    for (int i = 0; i < 6; ++i) {
        auto row = kit::lookClip(kit::BUTTON_LABELS, [](int look) {
            const std::uint32_t face[] = {PAPER, PAPER_OVER, PAPER_DOWN};
            return rect(0, 0, 398, 30, face[look], 1, 3);
        });
        // Two lines; the console colours the text by the entry's type.
        row->addChild(kit::field("tfText", 5, 3, 390, 25, TEXT, 0x000000, align::LEFT, true));
        log->addChild(at(row, "mcTextMsg_" + std::to_string(i), 6, 38 + i * 33));
    }
    scrollBar(log, "mcLogBarButton", 414.55, 51.6, 161.1);
    return log;
}

platform::ClipPtr watchTab() {
    auto watch = tab("Watch", 88);
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<platform::Clip>();
        row->addChild(kit::lineText("tfText", 0, 7.5, 280, TEXT, colour::TEXT, align::LEFT));
        row->addChild(at(button(46, 15, "", true), "mcButtonShow", 292, 0));
        row->addChild(at(button(46, 15, "", true, colour::PANEL_EDGE), "mcButtonHide", 342, 0));
        watch->addChild(at(row, "mcWatchVar_" + std::to_string(i), 8, 30 + i * 16.6));
    }
    scrollBar(watch, "mcWatchBarButton", 414.5, 33.4, 180.9);
    return watch;
}

// Everything under the bar, the panel's background too, so that a collapsed console is its bar.
platform::ClipPtr elements() {
    auto area = std::make_shared<platform::Clip>();
    // From under the bar's rounded corners down.
    area->addChild(rect(0, BAR_H - 6 - AREA_Y, WIDTH, HEIGHT - BAR_H + 6, colour::PANEL, 0.96, 6, true));

    auto types = std::make_shared<platform::Clip>();
    types->addChild(rect(0, 0, TYPES_W, 276, WELL, 1, 4));
    for (int i = 0; i < 15; ++i) types->addChild(at(typeBox(), "mcType_" + std::to_string(i), 3, 10 + i * 16.6));
    scrollBar(types, "mcTypeBarButton", 102.5, 17.85, 218.1);
    area->addChild(at(types, "mcTypes", 2, 0));

    // The log tab in front of the watch tab.
    area->addChild(at(watchTab(), "mcWatchTab", TAB_X, 0));
    area->addChild(at(logTab(), "mcLogTab", TAB_X, 0));

    auto command = std::make_shared<platform::Clip>();
    command->addChild(rect(0, 0, TAB_W, 24, INPUT, 1, 3, true));
    auto input = kit::lineText("tfText", 6, 12, TAB_W - 12, 12, colour::GOLD_LIGHT, align::LEFT);
    input->setType(platform::TextFieldType::INPUT);
    input->setMouseEnabled(true);
    input->setSelectable(true);
    command->addChild(input);
    area->addChild(at(command, "mcCommandInputbox", TAB_X, 252));
    area->addChild(at(button(50, 18, "Pause"), "mcButtonLogPause", WIDTH - 58, 2));
    area->addChild(at(button(50, 18, "Play", false, colour::GOOD), "mcButtonLogPlay", WIDTH - 58, 2));
    return area;
}

platform::ClipPtr console() {
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(at(elements(), "mcWindowElements", 0, AREA_Y));

    auto bar = std::make_shared<platform::Clip>();
    bar->addChild(rect(0, 0, WIDTH, BAR_H, colour::PANEL_EDGE, 1, 6));
    bar->addChild(rect(6, 1, WIDTH - 12, 1, 0xFFFFFF, 0.18));
    bar->addChild(kit::lineText("tfText", 232, BAR_H / 2, 200, 13, colour::GOLD, align::LEFT, "Console"));
    clip->addChild(at(bar, "mcWindowBar", 0, 0));
    auto drag = std::make_shared<platform::Clip>();
    drag->addChild(rect(0, 0, 250, BAR_H, 0xFFFFFF, 0.001));
    for (int i = 0; i < 3; ++i) drag->addChild(rect(150 + i * 14, 11, 8, 4, 0xFFFFFF, 0.3, 2));
    clip->addChild(at(drag, "btnDrag", 224, 0));
    clip->addChild(at(button(22, 18, "_"), "mcColapse", WIDTH - 52, 4));
    clip->addChild(at(button(22, 18, "x", false, colour::BAD), "btnClose", WIDTH - 27, 4));

    clip->addChild(at(button(50, 16, "Play", false, colour::GOOD), "mcGameLoopPlay", 8, ROW_Y));
    clip->addChild(at(button(50, 16, "Pause"), "mcGameLoopPause", 62, ROW_Y));
    clip->addChild(at(button(50, 16, "Step"), "mcGameLoopNextStep", 116, ROW_Y));
    clip->addChild(at(button(50, 16, "Clear", false, colour::BAD), "mcButtonClear", 170, ROW_Y));
    return clip;
}

// An entry or watch window, drawn where it opens (the console does not place it): below the
// console, the watch windows to the right of the entries.
platform::ClipPtr window(double x, double y) {
    constexpr double W = 300, H = 150;
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(rect(x, y, W, H, colour::PANEL, 0.96, 6, true));
    auto drag = std::make_shared<platform::Clip>();
    drag->addChild(rect(0, 0, W - 30, BAR_H, colour::PANEL_EDGE, 1, 6));
    clip->addChild(at(drag, "btnDrag", x, y));
    clip->addChild(kit::lineText("tfText", x + 8, y + BAR_H / 2, W - 44, 13, colour::GOLD, align::LEFT));
    clip->addChild(at(button(22, 18, "x", false, colour::BAD), "btnClose", x + W - 27, y + 4));
    clip->addChild(kit::field("tfTextVars", x + 8, y + BAR_H + 6, W - 16, H - BAR_H - 12, 12, colour::TEXT,
                              align::LEFT, true));
    return clip;
}

} // namespace

void defineConsole() {
    Library::define("ConsoleMC", [] { return console(); });
    Library::define("WatchMsgMC", [] { return window(16, 350); });
    Library::define("WatchVarMC", [] { return window(224, 560); });
}

} // namespace art::sections
