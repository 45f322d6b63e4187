/*
 * Turns HTML into Pango markup in one pass over the input, collecting runs of equally styled text
 * into paragraphs. The bytes are cleaned first, so the scanner sees only valid UTF-8 without stray
 * control characters. Tags change a stack of open elements, the current style is recomputed from
 * that stack, and text joins the current paragraph under that style. A paragraph tag or the end of
 * input moves the paragraph to a finished list, which is filtered and written out last. Each run
 * is written with its complete style, so the nesting of the source never reaches the markup.
 */
#include "platform/text/HtmlToPango.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
// Deeper nesting is ignored: every tag would otherwise cost a walk over the whole stack.
constexpr std::size_t MAX_DEPTH = 100;
// A recognised tag longer than this is taken as text; it bounds the scan for a missing ">".
constexpr std::size_t MAX_TAG_LENGTH = 4096;

// Writes one to four bytes and does not check the value, so callers must pass neither surrogates
// nor anything above 0x10FFFF. For example, 0x20AC takes the three-byte branch and becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one code point at `i`, advancing it; malformed sequences give U+FFFD and skip one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) { ++i; return b; }
    int len = 0;
    char32_t cp = 0;
    // These bounds apply to the second byte only. Narrowing them for E0, F0 and F4 below rejects
    // overlong forms and values above 0x10FFFF without checking the finished code point.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which have a
    // one-byte form.
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) {
        len = 3; cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4; cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else { ++i; return REPLACEMENT; }
    // A sequence cut off by the end of input loses only its lead byte here, so its continuation
    // bytes are judged on their own: a final E2 82 gives two replacement characters.
    if (i + len > s.size()) { ++i; return REPLACEMENT; }
    for (int k = 1; k < len; ++k) {
        unsigned char c = byte(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        // Only the lead byte is skipped, so a valid character that follows a broken sequence
        // survives: E2 41 42 gives U+FFFD, then "AB".
        if (c < l || c > h) { ++i; return REPLACEMENT; }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only, which leaves the bytes of multi-byte characters untouched and does
// not depend on the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The result is a view into the caller's storage and must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A decoded character reference; control characters other than tab and line breaks are dropped.
void appendReference(std::string& out, std::uint32_t cp) {
    if (cp == '\r') cp = '\n';
    // Code 0 falls under this test too, so "&#0;" adds nothing to the text.
    if ((cp < 0x20 && cp != '\t' && cp != '\n') || cp == 0x7F) return;
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    appendUtf8(out, char32_t(cp));
}

// Reads the entity at s[i] == '&'. Returns the bytes it takes, appending its text to `out`;
// an "&" that starts no known entity stands for itself.
std::size_t readEntity(std::string_view s, std::size_t i, std::string& out) {
    // The names include their semicolon and match by exact case, so "&amp" without one and "&AMP;"
    // both stay literal.
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    std::string_view rest = s.substr(i + 1);
    for (auto& [name, ch] : named)
        if (rest.substr(0, name.size()) == name) {
            out += ch;
            return 1 + name.size();
        }
    if (!rest.empty() && rest[0] == '#') {
        bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
        // Here k indexes `rest`, which begins after the "&". For "&#x41;" the digits start at 2
        // and the loop stops at the semicolon at 4, so the entity takes 1 + 4 + 1 = 6 bytes.
        std::size_t k = hex ? 2 : 1, digits = 0;
        std::uint32_t cp = 0;
        bool overflow = false;
        while (k < rest.size()) {
            int v = hex ? hexValue(rest[k]) : (isDigit(rest[k]) ? rest[k] - '0' : -1);
            if (v < 0) break;
            // Once the value has passed 0x10FFFF no more digits are added, so it cannot wrap
            // around 32 bits into a valid code point. The digits are still consumed, to find the
            // semicolon.
            if (cp > 0x10FFFF) overflow = true;
            else cp = cp * (hex ? 16 : 10) + std::uint32_t(v);
            ++k;
            ++digits;
        }
        if (digits > 0 && k < rest.size() && rest[k] == ';') {
            appendReference(out, overflow ? 0x110000 : cp);
            return 1 + k + 1;
        }
    }
    // Only the "&" is taken; what follows it is scanned again as ordinary text.
    out += '&';
    return 1;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&') i += readEntity(s, i, out);
        else out += s[i++];
    }
    return out;
}

// An unset optional means that the run gives no value of its own and the format of the field
// applies. Equality of the whole struct decides whether neighbouring text shares a run.
struct Style {
    std::optional<std::string> face;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    bool bold = false, italic = false, underline = false;
    bool operator==(const Style&) const = default;
};

enum class Kind { Font, Bold, Italic, Underline };

struct Element {
    Kind kind;
    Style set; // for <font>: only the attributes it gives
};

struct Run {
    Style style;
    std::string text;
};

// One paragraph being collected. A paragraph begun by a <p> is kept even when empty, while one
// that holds only whitespace from the source can be dropped at the end.
struct Builder {
    std::vector<Run> runs;
    std::string align;
    bool explicitParagraph = false;
    bool onlySourceSpace = true;

    void add(const Style& st, std::string_view text) {
        if (text.empty()) return;
        // Text that arrives in pieces but in one style stays in one run: "a&amp;b" comes in three
        // calls and gives a single run.
        if (runs.empty() || !(runs.back().style == st)) runs.push_back({st, {}});
        runs.back().text += text;
    }
};

std::string colorText(std::uint32_t rgb) {
    static const char* digits = "0123456789abcdef";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4) out += digits[(rgb >> shift) & 0xF];
    return out;
}

std::string serialise(const Run& run) {
    const Style& st = run.style;
    std::string attrs;
    if (st.face) attrs += " font_family=\"" + HtmlToPango::escape(*st.face) + "\"";
    // Markup sizes are in 1024ths of a point, so 12 is written as "12288".
    if (st.size) attrs += " size=\"" + std::to_string(std::lround(*st.size * 1024)) + "\"";
    if (st.color) attrs += " foreground=\"" + colorText(*st.color) + "\"";
    if (st.bold) attrs += " weight=\"bold\"";
    if (st.italic) attrs += " style=\"italic\"";
    if (st.underline) attrs += " underline=\"single\"";
    if (attrs.empty()) return HtmlToPango::escape(run.text);
    return "<span" + attrs + ">" + HtmlToPango::escape(run.text) + "</span>";
}

// Meant for a single run(), as the stack and the finished paragraphs are not reset. It keeps only
// a view of the input, whose string must outlive it.
class Converter {
public:
    Converter(std::string_view html, double baseSize) : s_(html), baseSize_(baseSize) {}

    std::vector<HtmlToPango::Paragraph> run() {
        for (std::size_t i = 0; i < s_.size();) {
            char c = s_[i];
            if (c == '<') {
                std::size_t used = readTag(i);
                if (used == 0) {
                    // The "<" alone becomes text and scanning goes on right after it, so "a < b"
                    // and unknown tags come through literally.
                    text("<", false);
                    ++i;
                } else {
                    i += used;
                }
            } else if (c == '&') {
                // The decoded text goes straight to the paragraph and is not scanned again, so
                // "&lt;b&gt;" shows as "<b>" and does not start bold.
                std::string decoded;
                i += readEntity(s_, i, decoded);
                text(decoded, false);
            } else {
                std::size_t start = i;
                while (i < s_.size() && s_[i] != '<' && s_[i] != '&') ++i;
                std::string_view chunk = s_.substr(start, i - start);
                // Only literal whitespace counts as source space; a space written as "&#32;" is
                // content.
                bool space = std::all_of(chunk.begin(), chunk.end(), isSpace);
                text(chunk, space);
            }
        }
        // Takes in the last paragraph, which needs no closing tag.
        finish();
        // Whitespace is dropped only when the source has a <p> somewhere. An input of a single
        // space therefore keeps its space, while the line break in "<p>a</p>\n<p>b</p>" makes no
        // third paragraph.
        bool anyExplicit = std::any_of(done_.begin(), done_.end(), [](auto& d) { return d.explicitParagraph; });
        std::vector<HtmlToPango::Paragraph> out;
        for (auto& d : done_) {
            // Layout whitespace between <p> blocks of the source is not content.
            if (anyExplicit && !d.explicitParagraph && d.onlySourceSpace) continue;
            HtmlToPango::Paragraph p;
            p.align = d.align;
            for (auto& r : d.runs) {
                p.markup += serialise(r);
                p.text += r.text;
            }
            out.push_back(std::move(p));
        }
        if (out.empty()) out.push_back({});
        return out;
    }

private:
    void text(std::string_view t, bool sourceSpace) {
        if (t.empty()) return;
        cur_.add(style_, t);
        if (!sourceSpace) cur_.onlySourceSpace = false;
    }

    void finish() {
        // An empty stretch outside <p> is discarded, so "</p><p>" adds nothing between the two,
        // but an empty "<p></p>" is kept as a blank paragraph.
        if (cur_.explicitParagraph || !cur_.runs.empty()) done_.push_back(std::move(cur_));
        cur_ = Builder{};
    }

    // Recomputes the style from the whole stack, outermost element first, so that an element can
    // be removed from any depth. An inner <font> overrides only what it gives: size 10 inside size
    // 20 with a red colour yields size 10, still red.
    void restyle() {
        Style st;
        for (auto& e : stack_) {
            switch (e.kind) {
            case Kind::Font:
                if (e.set.face) st.face = e.set.face;
                if (e.set.size) st.size = e.set.size;
                if (e.set.color) st.color = e.set.color;
                break;
            case Kind::Bold: st.bold = true; break;
            case Kind::Italic: st.italic = true; break;
            case Kind::Underline: st.underline = true; break;
            }
        }
        style_ = std::move(st);
    }

    void open(Element e) {
        if (stack_.size() >= MAX_DEPTH) return;
        stack_.push_back(std::move(e));
        restyle();
    }

    // Closes the innermost element of this kind even when others were opened after it. In
    // "<b><i>x</b>y</i>" the y stays italic but is no longer bold. A closing tag without a match
    // changes nothing.
    void close(Kind kind) {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (it->kind == kind) {
                // A reverse iterator's base() points one element past the one it refers to, hence
                // the next(). The erase invalidates the loop's iterators, so the method must
                // return right after it.
                stack_.erase(std::next(it).base());
                restyle();
                return;
            }
    }

    std::optional<double> parseSize(std::string_view v) const {
        v = trim(v);
        int sign = 0;
        if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            sign = v[0] == '+' ? 1 : -1;
            v.remove_prefix(1);
        }
        // With one to six plain digits std::stod can neither throw nor overflow. Anything else,
        // such as "12px" or "1.5", gives no size, and the surrounding one stays in force.
        if (v.empty() || v.size() > 6 || !std::all_of(v.begin(), v.end(), isDigit)) return std::nullopt;
        double n = std::stod(std::string(v));
        // Relative sizes count from the enclosing size: with a base of 12, "+2" gives 14, but
        // inside size 20 it gives 22. "-30" from 12 is raised to MIN_SIZE.
        double current = style_.size.value_or(baseSize_);
        double size = sign == 0 ? n : current + sign * n;
        return std::clamp(size, HtmlToPango::MIN_SIZE, HtmlToPango::MAX_SIZE);
    }

    static std::optional<std::uint32_t> parseColor(std::string_view v) {
        v = trim(v);
        // Accepts "#rrggbb" only; colour names and short forms give no colour.
        if (v.size() != 7 || v[0] != '#') return std::nullopt;
        std::uint32_t rgb = 0;
        for (std::size_t k = 1; k < 7; ++k) {
            int h = hexValue(v[k]);
            if (h < 0) return std::nullopt;
            rgb = rgb * 16 + std::uint32_t(h);
        }
        return rgb;
    }

    // Reads a recognised tag at s_[i] == '<' and acts on it. Returns the bytes it takes, or 0 when
    // this is no recognised, complete tag (the "<" is then text).
    std::size_t readTag(std::size_t i) {
        // From here on n stands for the end of input, so every read of s_[j] is preceded by a test
        // against n.
        std::size_t n = std::min(s_.size(), i + MAX_TAG_LENGTH), j = i + 1;
        bool closing = j < n && s_[j] == '/';
        if (closing) ++j;
        std::size_t nameStart = j;
        if (j >= n || !isAlpha(s_[j])) return 0;
        while (j < n && (isAlpha(s_[j]) || isDigit(s_[j]))) ++j;
        std::string name = lower(s_.substr(nameStart, j - nameStart));
        // Unknown names leave before the attributes are scanned, and nothing has been changed by
        // then.
        if (name != "br" && name != "p" && name != "font" && name != "b" && name != "i" && name != "u") return 0;
        if (j >= n || !(isSpace(s_[j]) || s_[j] == '>' || s_[j] == '/')) return 0;

        std::vector<std::pair<std::string, std::string>> attrs;
        while (true) {
            while (j < n && isSpace(s_[j])) ++j;
            if (j >= n) return 0;
            if (s_[j] == '>') { ++j; break; }
            // A slash is skipped wherever it stands between attributes, so "<br/>" and "<br />"
            // read like "<br>".
            if (s_[j] == '/') { ++j; continue; }
            // A stray "=" gives an empty name here and is consumed by the value branch below, so
            // each turn of the loop advances.
            std::size_t an = j;
            while (j < n && !isSpace(s_[j]) && s_[j] != '=' && s_[j] != '>' && s_[j] != '/') ++j;
            std::string attrName = lower(s_.substr(an, j - an));
            while (j < n && isSpace(s_[j])) ++j;
            std::string value;
            if (j < n && s_[j] == '=') {
                ++j;
                while (j < n && isSpace(s_[j])) ++j;
                if (j < n && (s_[j] == '"' || s_[j] == '\'')) {
                    // A ">" inside quotes belongs to the value. Without a closing quote in range
                    // the whole tag is refused and its "<" becomes text.
                    std::size_t q = s_.substr(0, n).find(s_[j], j + 1);
                    if (q == std::string_view::npos) return 0;
                    value = decodeEntities(s_.substr(j + 1, q - j - 1));
                    j = q + 1;
                } else {
                    std::size_t vs = j;
                    while (j < n && !isSpace(s_[j]) && s_[j] != '>') ++j;
                    value = decodeEntities(s_.substr(vs, j - vs));
                }
            }
            attrs.emplace_back(std::move(attrName), std::move(value));
        }
        apply(name, closing, attrs);
        return j - i;
    }

    // Paragraph tags do not touch the element stack, so a <b> left open in one paragraph carries
    // on into the next.
    void apply(const std::string& name, bool closing,
               const std::vector<std::pair<std::string, std::string>>& attrs) {
        if (name == "br") {
            if (!closing) text("\n", false);
            return;
        }
        if (name == "p") {
            if (closing) {
                // A </p> with no open <p> is swallowed and does not split the text around it.
                if (cur_.explicitParagraph) finish();
                return;
            }
            // An open paragraph ends here, so a missing </p> does no harm.
            finish();
            cur_.explicitParagraph = true;
            cur_.onlySourceSpace = false;
            for (auto& [k, v] : attrs)
                if (k == "align") {
                    std::string a = lower(trim(v));
                    // Other values leave the alignment empty, which lets the field's own alignment
                    // apply.
                    if (a == "left" || a == "center" || a == "right") cur_.align = a;
                }
            return;
        }
        Kind kind = name == "font" ? Kind::Font : name == "b" ? Kind::Bold : name == "i" ? Kind::Italic : Kind::Underline;
        if (closing) {
            close(kind);
            return;
        }
        Element e{kind, {}};
        if (kind == Kind::Font)
            for (auto& [k, v] : attrs) {
                if (k == "face") {
                    // For a repeated attribute the last one counts, except that an empty face does
                    // not replace an earlier one.
                    if (auto f = trim(v); !f.empty()) e.set.face = std::string(f);
                } else if (k == "size") {
                    e.set.size = parseSize(v);
                } else if (k == "color") {
                    e.set.color = parseColor(v);
                }
            }
        open(std::move(e));
    }

    std::string_view s_;
    double baseSize_;
    std::vector<Element> stack_;
    Style style_;
    Builder cur_;
    std::vector<Builder> done_;
};

} // namespace

// The result is valid UTF-8 without NUL bytes, so it can be handed on as a C string. It may be
// longer than the input, as one bad byte becomes a three-byte U+FFFD.
std::string HtmlToPango::cleanText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = decodeUtf8(bytes, i);
        if (cp == '\r') {
            // The index already stands past the "\r", so a following "\n" is skipped and the pair
            // gives one line break.
            if (i < bytes.size() && bytes[i] == '\n') ++i;
            cp = '\n';
        }
        if ((cp < 0x20 && cp != '\t' && cp != '\n') || cp == 0x7F) continue;
        appendUtf8(out, cp);
    }
    return out;
}

// Working byte by byte is enough because the bytes of multi-byte characters are all above 0x7F.
// Existing entities are not recognised, so escaping twice turns "&amp;" into "&amp;amp;".
std::string HtmlToPango::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::vector<HtmlToPango::Paragraph> HtmlToPango::convert(std::string_view html, double baseSize) {
    // This test must come before the clamp, which would let NaN through.
    if (!std::isfinite(baseSize)) baseSize = 12;
    std::string clean = cleanText(html);
    return Converter(clean, std::clamp(baseSize, MIN_SIZE, MAX_SIZE)).run();
}

} // namespace platform
