#pragma once
#include "platform/display/Clip.hpp"
#include "platform/display/SvgGraphic.hpp"
#include "platform/text/TextField.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The drawing kit the symbol builders share: the compiled-in SVG files (with @NAME@ tokens filled
// in), the text fields of the art, button clips with their looks, panels.
namespace art::kit {

using Tokens = std::vector<std::pair<std::string, std::string>>;

// The text of an SVG file with every "@NAME@" of the tokens replaced; "" (logged) for a missing file.
std::string svg(std::string_view stem, const Tokens& tokens = {});
// The art of a file at its own size, its top-left corner at (x, y).
std::shared_ptr<platform::SvgGraphic> picture(std::string_view stem, const Tokens& tokens = {}, double x = 0,
                                              double y = 0);
// The same art drawn into a box, its top-left corner at (x, y).
std::shared_ptr<platform::SvgGraphic> pictureIn(std::string_view stem, double x, double y, double w, double h,
                                                const Tokens& tokens = {});
// The art of a file centred on (0, 0).
std::shared_ptr<platform::SvgGraphic> centred(std::string_view stem, const Tokens& tokens = {});

// "#RRGGBB", and a number as SVG writes it.
std::string hex(std::uint32_t rgb);
std::string num(double v);

// The palette (see the art style).
namespace colour {
inline constexpr std::uint32_t GOLD = 0xF2C14E, GOLD_DARK = 0xC48A1C, GOLD_LIGHT = 0xFFE49A;
inline constexpr std::uint32_t TEXT = 0xFFFFFF, TEXT_SECONDARY = 0xC9CCF2, TEXT_DISABLED = 0x6E72A8;
inline constexpr std::uint32_t BUTTON = 0x3B5BDB, BUTTON_OVER = 0x5677F0, BUTTON_DOWN = 0x2B46B0;
inline constexpr std::uint32_t GOOD = 0x2FB45A, BAD = 0xE5484D;
inline constexpr std::uint32_t PANEL = 0x1C1D4A, PANEL_EDGE = 0x3A3D8F;
} // namespace colour

// The three tones of a button look (base, lighter top, darker bottom).
struct Tones {
    std::uint32_t fill, light, dark;
};
// Normal, over and down looks of a button in a base colour.
Tones buttonTones(int look, std::uint32_t base = colour::BUTTON);
Tokens toneTokens(const Tones& t);

// A text field of the art in the game face: box (x, y, w, h; h 0 is one line of the size), size,
// colour, alignment, and the text the art shows until code sets one (usually none).
platform::TextFieldPtr field(const std::string& name, double x, double y, double w, double h, double size,
                             std::uint32_t colour, const char* align, bool multiline = false,
                             const std::string& drawn = "");
// A one-line field centred on (cx, cy).
platform::TextFieldPtr centredText(const std::string& name, double cx, double cy, double w, double size,
                                   std::uint32_t colour = colour::TEXT, const std::string& drawn = "");
// A one-line field w wide from x, its line centred on cy, aligned in its box.
platform::TextFieldPtr lineText(const std::string& name, double x, double cy, double w, double size,
                                std::uint32_t colour, const char* align, const std::string& drawn = "");

// The labels of a button's looks, in frame order.
inline const std::vector<std::string> BUTTON_LABELS{"mouse_normal", "mouse_over", "mouse_down"};
// A clip with one frame per label; `look(i)` draws frame i + 1. The down look stands 2 px lower.
platform::ClipPtr lookClip(const std::vector<std::string>& labels,
                           const std::function<platform::DisplayObjectPtr(int)>& look);

// A pill button w x h centred on (0, 0) in the button colours, three looks; with a label field
// "tfText" of the given size when textSize > 0.
platform::ClipPtr pillButton(double w, double h, double textSize, std::uint32_t base = colour::BUTTON);
// A pill face alone, for art that is not a button.
platform::DisplayObjectPtr pill(double w, double h, const Tones& tones, double x, double y);
// A round button of a diameter centred on (0, 0): the disc in the button colours and a white glyph
// file on it, three looks.
platform::ClipPtr discButton(std::string_view glyph, double diameter, std::uint32_t base = colour::BUTTON);
// A disc with its glyph, one look, centred on (0, 0).
platform::DisplayObjectPtr disc(std::string_view glyph, double diameter, const Tones& tones);

// A rounded panel w x h centred on (0, 0) with its soft shadow; a gold rule under the heading at
// `ruleY` (from the panel's top) when ruleY > 0.
platform::DisplayObjectPtr panel(double w, double h, double ruleY = 0);

// Names the child and puts it at (x, y).
platform::DisplayObjectPtr named(platform::DisplayObjectPtr child, const std::string& name, double x, double y);

} // namespace art::kit
