// The debug console's windows: a developer's tool, drawn flat and dense in the game's colours. The
// console finds every part by name, and its scroll lists by the track positions below.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

namespace art::sections {

using platform::Library;
namespace colour = kit::colour;

namespace {

constexpr double WIDTH = 560, BAR_H = 22, ROW_Y = 27.6, AREA_Y = 50;
constexpr const char* FACE = "DejaVu Sans";

platform::DisplayObjectPtr rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1,
                                double radius = 0) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(rgb, alpha);
    if (radius > 0) s->graphics().drawRoundRect(x, y, w, h, radius * 2);
    else s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

platform::TextFieldPtr label(const std::string& name, double x, double y, double w, double h, double size,
                             std::uint32_t rgb = colour::TEXT, const char* align = platform::TextFormatAlign::LEFT,
                             const std::string& drawn = "") {
    auto tf = kit::field(name, x, y, w, h, size, rgb, align, h > size * 2, drawn);
    auto format = tf->defaultTextFormat();
    format.font = FACE;
    tf->setDefaultTextFormat(format);
    if (!drawn.empty()) tf->setText(drawn);
    return tf;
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
        clip->addChild(label(withField ? "tfText" : "", 0, (h - 15) / 2 - 1, w, 16, 11, colour::TEXT,
                             platform::TextFormatAlign::CENTER, text));
    return clip;
}

platform::DisplayObjectPtr at(platform::DisplayObjectPtr o, const std::string& name, double x, double y) {
    return kit::named(std::move(o), name, x, y);
}

// A scroll track with its thumb and step buttons; the thumb's x is the track's, its top the track top.
void scrollBar(const platform::ClipPtr& into, const std::string& prefix, double x, double top, double length) {
    into->addChild(rect(x - 3, top - 2, 6, length + 14, 0x0B0C26, 1, 3));
    auto thumb = button(12, 12, "", false, colour::GOLD_DARK);
    // The thumb is drawn around its origin so that its position is the track point.
    for (auto& c : thumb->childrenOnFrame(1)) c->setPosition(-6, 0);
    for (auto& c : thumb->childrenOnFrame(2)) c->setPosition(-6, 0);
    for (auto& c : thumb->childrenOnFrame(3)) c->setPosition(-6, 2);
    into->addChild(at(thumb, prefix, x, top));
    into->addChild(at(button(12, 12, "^"), prefix + "Up", x - 6, top - 16));
    into->addChild(at(button(12, 12, "v"), prefix + "Down", x - 6, top + length + 14));
}

// A check box with a label, for the type filter.
platform::ClipPtr typeBox() {
    auto clip = kit::lookClip({"mouse_normal", "mouse_over", "mouse_down", "mouse_checked", "mouse_checked_over"},
                              [](int i) {
                                  auto face = std::make_shared<platform::DisplayContainer>();
                                  face->addChild(rect(0, 2, 10, 10, i % 3 == 1 ? 0x5677F0 : 0x3A3D8F, 1, 2));
                                  if (i >= 3) face->addChild(rect(2, 4, 6, 6, colour::GOLD, 1, 1));
                                  return face;
                              });
    clip->addChild(label("tfText", 13, -1, 80, 15, 10));
    return clip;
}

platform::ClipPtr tab(const std::string& title, double buttonX) {
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(rect(0, 22, 430, 238, 0x15173F, 1, 4));
    clip->addChild(at(button(84, 20, title), "mcTabButton", buttonX, 2));
    return clip;
}

} // namespace

void defineConsole() {
    Library::define("ConsoleMC", [] {
        auto clip = std::make_shared<platform::Clip>();
        clip->addChild(rect(0, 0, WIDTH, 330, colour::PANEL, 0.96, 6));

        auto bar = std::make_shared<platform::Clip>();
        bar->addChild(rect(0, 0, WIDTH, BAR_H, colour::PANEL_EDGE, 1, 6));
        bar->addChild(label("tfText", 8, 3, 300, 17, 12, colour::GOLD, platform::TextFormatAlign::LEFT, "Console"));
        clip->addChild(at(bar, "mcWindowBar", 0, 0));
        auto drag = std::make_shared<platform::Clip>();
        drag->addChild(rect(0, 0, 200, BAR_H, 0xFFFFFF, 0.001));
        for (int i = 0; i < 3; ++i) drag->addChild(rect(80 + i * 14, 9, 8, 4, 0xFFFFFF, 0.3, 2));
        clip->addChild(at(drag, "btnDrag", 200, 0));
        clip->addChild(at(button(20, 16, "_"), "mcColapse", WIDTH - 50, 3));
        clip->addChild(at(button(20, 16, "x", false, colour::BAD), "btnClose", WIDTH - 26, 3));

        clip->addChild(at(button(44, 18, "Play", false, colour::GOOD), "mcGameLoopPlay", 8, ROW_Y));
        clip->addChild(at(button(44, 18, "Pause"), "mcGameLoopPause", 56, ROW_Y));
        clip->addChild(at(button(44, 18, "Step"), "mcGameLoopNextStep", 104, ROW_Y));
        clip->addChild(at(button(44, 18, "Clear", false, colour::BAD), "mcButtonClear", 152, ROW_Y));

        auto area = std::make_shared<platform::Clip>();
        auto types = std::make_shared<platform::Clip>();
        types->addChild(rect(0, 0, 114, 262, 0x15173F, 1, 4));
        for (int i = 0; i < 15; ++i) types->addChild(at(typeBox(), "mcType_" + std::to_string(i), 4, 8 + i * 16.6));
        scrollBar(types, "mcTypeBarButton", 102.5, 17.85, 218.1);
        area->addChild(at(types, "mcTypes", 4, 0));

        auto watch = tab("Watch", 92);
        for (int i = 0; i < 12; ++i) {
            auto row = std::make_shared<platform::Clip>();
            row->addChild(label("tfText", 0, 0, 250, 15, 10));
            row->addChild(at(button(48, 13, "", true), "mcButtonShow", 270, 1));
            row->addChild(at(button(48, 13, "", true, 0x6E72A8), "mcButtonHide", 322, 1));
            watch->addChild(at(row, "mcWatchVar_" + std::to_string(i), 8, 30 + i * 16.6));
        }
        scrollBar(watch, "mcWatchBarButton", 414.5, 33.4, 180.9);
        auto log = tab("Log", 4);
        for (int i = 0; i < 6; ++i) {
            auto row = button(390, 26, "", true, 0x23255A);
            row->getChildByName("tfText")->setPosition(6, 5);
            std::static_pointer_cast<platform::TextField>(row->getChildByName("tfText"))->setWidth(378);
            log->addChild(at(row, "mcTextMsg_" + std::to_string(i), 8, 48 + i * 30));
        }
        scrollBar(log, "mcLogBarButton", 414.55, 51.6, 161.1);
        // The log tab in front of the watch tab.
        area->addChild(at(watch, "mcWatchTab", 124, 0));
        area->addChild(at(log, "mcLogTab", 124, 0));

        auto command = std::make_shared<platform::Clip>();
        command->addChild(rect(0, 0, 430, 22, 0x0B0C26, 1, 3));
        auto input = label("tfText", 4, 2, 422, 18, 11, colour::GOLD_LIGHT);
        input->setType(platform::TextFieldType::INPUT);
        input->setMouseEnabled(true);
        input->setSelectable(true);
        command->addChild(input);
        area->addChild(at(command, "mcCommandInputbox", 124, 250));
        area->addChild(at(button(44, 16, "Pause"), "mcButtonLogPause", 506, 4));
        area->addChild(at(button(44, 16, "Play", false, colour::GOOD), "mcButtonLogPlay", 506, 4));
        clip->addChild(at(area, "mcWindowElements", 0, AREA_Y));
        return clip;
    });

    // The entry and watch windows: a name and a text of values, closed and dragged by hand.
    for (const char* symbol : {"WatchMsgMC", "WatchVarMC"}) {
        Library::define(symbol, [] {
            auto clip = std::make_shared<platform::Clip>();
            clip->addChild(rect(0, 0, 320, 200, colour::PANEL, 0.96, 6));
            auto drag = std::make_shared<platform::Clip>();
            drag->addChild(rect(0, 0, 290, BAR_H, colour::PANEL_EDGE, 1, 6));
            clip->addChild(at(drag, "btnDrag", 0, 0));
            clip->addChild(label("tfText", 8, 3, 270, 17, 12, colour::GOLD));
            clip->addChild(at(button(20, 16, "x", false, colour::BAD), "btnClose", 294, 3));
            clip->addChild(label("tfTextVars", 8, BAR_H + 6, 304, 200 - BAR_H - 12, 11, colour::TEXT_SECONDARY));
            return clip;
        });
    }
}

} // namespace art::sections
