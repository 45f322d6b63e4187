/*
 * Turns sizes and colours into the shared pieces of the art. A builder works out the lengths its
 * SVG document needs, packs them as strings into Tokens with num and hex, and svg pastes them into
 * the compiled-in text from which an SvgGraphic is made. Buttons go through lookClip, which calls
 * a drawing function once per label, while buttonTones turns the look's index into colours. No
 * function here keeps state between calls, so the builders can run in any order.
 */
#include "art/symbols/Kit.hpp"

#include "art/symbols/SvgFiles.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art::kit {

std::string svg(std::string_view stem, const Tokens& tokens) {
    auto it = svgFiles().find(stem);
    if (it == svgFiles().end()) {
        ZOLK_Console::log("art::kit::svg", "No SVG art named " + std::string(stem),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        // The builders below do not test for this: they still make an SvgGraphic from the empty
        // text, so a wrong stem shows in the log and not as a null pointer.
        return {};
    }
    // One pass from left to right, so that "@A@B@C@" is read as the tokens A and C, never as B.
    const std::string_view source = it->second;
    std::string text;
    text.reserve(source.size());
    std::size_t at = 0;
    while (at < source.size()) {
        const auto open = source.find('@', at);
        const auto close = open == std::string_view::npos ? open : source.find('@', open + 1);
        // An '@' without a partner ends the search, and the rest of the document is copied as it
        // stands.
        if (close == std::string_view::npos) break;
        text.append(source.substr(at, open - at));
        const auto name = source.substr(open + 1, close - open - 1);
        const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const auto& t) { return t.first == name; });
        // An unknown name gives up only its opening '@', because its closing one may open a real
        // token. With W = 5, "x@y@W@" first yields "x@", then goes on from "y" and ends as "x@y5".
        if (token == tokens.end()) {
            text.push_back('@');
            at = open + 1;
            continue;
        }
        text.append(token->second);
        at = close + 1;
    }
    text.append(source.substr(std::min(at, source.size())));
    return text;
}

std::shared_ptr<platform::SvgGraphic> picture(std::string_view stem, const Tokens& tokens, double x, double y) {
    return std::make_shared<platform::SvgGraphic>(svg(stem, tokens), 0, 0, x, y);
}

std::shared_ptr<platform::SvgGraphic> pictureIn(std::string_view stem, double x, double y, double w, double h,
                                                const Tokens& tokens) {
    return std::make_shared<platform::SvgGraphic>(svg(stem, tokens), w, h, x, y);
}

std::shared_ptr<platform::SvgGraphic> centred(std::string_view stem, const Tokens& tokens) {
    return platform::SvgGraphic::centred(svg(stem, tokens));
}

std::string hex(std::uint32_t rgb) {
    char out[8];
    // The mask keeps the value to six digits, so '#', the digits and the final zero exactly fill
    // the 8 bytes.
    std::snprintf(out, sizeof out, "#%06X", unsigned(rgb & 0xFFFFFF));
    return out;
}

std::string num(double v) {
    char out[32];
    // %g drops trailing zeros and keeps six significant digits: 32.0 becomes "32" and 64 * 0.42
    // becomes "26.88".
    std::snprintf(out, sizeof out, "%g", v);
    return out;
}

namespace {
// Blends each channel by itself, from a at t = 0 to b at t = 1; within that range a result stays
// in 0 to 255 and cannot spill into its neighbour. BUTTON 0x3B5BDB mixed 0.35 towards white gives
// 0x8094E8.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return std::uint32_t(std::lround(x)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}
} // namespace

// The standard blue has fixed over and down colours in the palette; another base is mixed 18%
// towards white or 20% towards black. Light and dark are taken from the resulting fill, so they
// shift with the look. A look other than 1 or 2 counts as normal.
Tones buttonTones(int look, std::uint32_t base) {
    std::uint32_t fill = base;
    if (base == colour::BUTTON) fill = look == 1 ? colour::BUTTON_OVER : look == 2 ? colour::BUTTON_DOWN : base;
    else if (look == 1) fill = mix(base, 0xFFFFFF, 0.18);
    else if (look == 2) fill = mix(base, 0x000000, 0.2);
    return {fill, mix(fill, 0xFFFFFF, 0.35), mix(fill, 0x000000, 0.35)};
}

Tokens toneTokens(const Tones& t) { return {{"FILL", hex(t.fill)}, {"LIGHT", hex(t.light)}, {"DARK", hex(t.dark)}}; }

platform::TextFieldPtr field(const std::string& name, double x, double y, double w, double h, double size,
                             std::uint32_t colour, const char* align, bool multiline, const std::string& drawn) {
    auto tf = std::make_shared<platform::TextField>();
    tf->setName(name);
    platform::TextFormat format;
    format.font = "BankGothic";
    format.size = size;
    format.color = colour;
    format.align = align;
    tf->setDefaultTextFormat(format);
    tf->setMultiline(multiline);
    tf->setWordWrap(multiline);
    // With h 0, size 24 gives ceil(30) = 30 px plus the gutter above and below.
    tf->setSize(w, h > 0 ? h : std::ceil(size * 1.25) + 2 * platform::TextField::GUTTER);
    tf->setPosition(x, y);
    // Fields start as plain labels; an input field has to switch both of these back on.
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    if (!drawn.empty()) tf->setHtmlText(drawn);
    return tf;
}

platform::TextFieldPtr centredText(const std::string& name, double cx, double cy, double w, double size,
                                   std::uint32_t colour, const std::string& drawn) {
    return lineText(name, cx - w / 2, cy, w, size, colour, platform::TextFormatAlign::CENTER, drawn);
}

platform::TextFieldPtr lineText(const std::string& name, double x, double cy, double w, double size,
                                std::uint32_t colour, const char* align, const std::string& drawn) {
    // The height is needed here, before field is called, to turn the centre line cy into a top
    // edge.
    const double h = std::ceil(size * 1.25) + 2 * platform::TextField::GUTTER;
    // League Spartan sits a little high in its line box; the nudge centres the capitals.
    return field(name, x, cy - h / 2 + size * 0.12, w, h, size, colour, align, false, drawn);
}

platform::ClipPtr lookClip(const std::vector<std::string>& labels,
                           const std::function<platform::DisplayObjectPtr(int)>& look) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(int(labels.size()));
    for (int i = 0; i < int(labels.size()); ++i) {
        auto face = look(i);
        // Chosen by label and not by index, so it also works for clips with more looks. The 2 px
        // are added to the y the face already has, which keeps an offset set by the drawing
        // function.
        if (labels[i] == "mouse_down") face->setY(face->y() + 2);
        // Looks count from 0, frames from 1.
        clip->placeChild(face, i + 1, i + 1);
        clip->addLabel(labels[i], i + 1);
    }
    clip->gotoAndStop(1);
    return clip;
}

platform::DisplayObjectPtr pill(double w, double h, const Tones& tones, double x, double y) {
    // Half the height as radius makes the ends semicircles. W2, H2 and R1 are the same outline
    // drawn 1 px further in: 280 x 64 with radius 32 becomes 278 x 62 with radius 31.
    const double r = h / 2;
    Tokens t = toneTokens(tones);
    t.insert(t.end(), {{"W", num(w)}, {"H", num(h)}, {"HS", num(h + 4)}, {"R", num(r)}, {"W2", num(w - 2)},
                       {"H2", num(h - 2)}, {"R1", num(r - 1)}, {"W12", num(w - 12)}, {"HG", num(h * 0.42)},
                       {"RG", num(h * 0.21)}});
    return picture("pill", t, x, y);
}

platform::ClipPtr pillButton(double w, double h, double textSize, std::uint32_t base) {
    auto clip = lookClip(BUTTON_LABELS, [&](int i) { return pill(w, h, buttonTones(i, base), -w / 2, -h / 2); });
    // The label belongs to the clip and not to a face, so it stays put when the down look drops.
    // Its width leaves out 0.3 h at each end, clear of the curves: 280 - 38.4 = 241.6 px for the
    // main buttons.
    if (textSize > 0) clip->addChild(centredText("tfText", 0, 0, w - h * 0.6, textSize));
    return clip;
}

platform::DisplayObjectPtr disc(std::string_view glyph, double diameter, const Tones& tones) {
    // One holder for both pictures, so that lookClip moves disc and glyph together.
    auto holder = std::make_shared<platform::DisplayContainer>();
    Tokens t = toneTokens(tones);
    t.insert(t.end(), {{"D", num(diameter)}, {"DS", num(diameter * 1.04)}});
    holder->addChild(picture("disc", t, -diameter / 2, -diameter / 2));
    holder->addChild(pictureIn(glyph, -diameter / 2, -diameter / 2, diameter, diameter));
    return holder;
}

platform::ClipPtr discButton(std::string_view glyph, double diameter, std::uint32_t base) {
    return lookClip(BUTTON_LABELS, [&](int i) { return disc(glyph, diameter, buttonTones(i, base)); });
}

platform::DisplayObjectPtr panel(double w, double h, double ruleY) {
    // The file's canvas leaves room around the panel for its shadow: 22 px at the sides, 16 above,
    // 32 below (the shadow falls 8 px down).
    Tokens t{{"W", num(w)},         {"H", num(h)},         {"WS", num(w + 44)},
             {"HS", num(h + 48)},   {"W2", num(w - 2)},    {"H2", num(h - 2)},
             {"RULE", num(16 + ruleY)}, {"WR", num(w - 48)}, {"RULEA", ruleY > 0 ? "0.7" : "0"}};
    // Shifts by the margins too, so that the panel and not its larger canvas is centred: 520 x 400
    // starts at (-282, -216), which puts the panel's own corner at (-260, -200).
    return picture("panel", t, -w / 2 - 22, -h / 2 - 16);
}

// Hands back the same object as a plain display object, so a caller that still needs text or clip
// methods must keep its own pointer. The child must not be null.
platform::DisplayObjectPtr named(platform::DisplayObjectPtr child, const std::string& name, double x, double y) {
    child->setName(name);
    child->setPosition(x, y);
    return child;
}

} // namespace art::kit
