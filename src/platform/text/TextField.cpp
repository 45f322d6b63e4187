/*
 * Keeps styled text as a list of paragraphs and draws them stacked in a box. Each paragraph has
 * its string, a Pango attribute list holding only what the markup set beyond baseFormat_, and a
 * layout built from both. Changes to text, format or box end in relayout(), which rebuilds the
 * layouts, measures them and applies auto-sizing. Editing works on one paragraph, so input fields
 * have theirs merged first, and the caret is a byte offset into paragraph 0. The list is refilled
 * whenever it is cleared, except on destruction, because much of the code reads paragraphs_[0]
 * unchecked.
 */
#include "platform/text/TextField.hpp"

#include "platform/display/Event.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/HtmlToPango.hpp"
#include "platform/text/Utf8.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

using utf8::countChars;
using utf8::prefixBytes;

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of a code point. In "aé", bytes
// 61 C3 A9, position 3 leads to 1. A letter with a separate combining accent takes two steps.
std::size_t prevChar(const std::string& s, std::size_t pos) {
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
    return pos;
}

// The counterpart of prevChar: from position 1 in "aé" it goes to 3, and at the end it stays
// there.
std::size_t nextChar(const std::string& s, std::size_t pos) {
    if (pos >= s.size()) return s.size();
    ++pos;
    while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

void setSourceRgb(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

TextFormat sanitised(TextFormat f) {
    // NaN passes through std::clamp unchanged, so it has to be replaced first.
    if (!std::isfinite(f.size)) f.size = 12;
    f.size = std::clamp(f.size, HtmlToPango::MIN_SIZE, HtmlToPango::MAX_SIZE);
    if (f.align != TextFormatAlign::LEFT && f.align != TextFormatAlign::CENTER && f.align != TextFormatAlign::RIGHT) {
        debugLine("TextField: unknown alignment \"" + f.align + "\"; using left");
        f.align = TextFormatAlign::LEFT;
    }
    if (f.font.empty()) f.font = FontRegistry::FALLBACK;
    return f;
}

// Negative, infinite and NaN sizes become 0, and a field with a zero side is not drawn.
double sanitisedSize(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// The format at the iterator's range, starting from the format the text was set with.
TextFormat formatAt(PangoAttrIterator* it, TextFormat f) {
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_FAMILY)) f.font = reinterpret_cast<PangoAttrString*>(a)->value;
    // Pango counts sizes in 1024ths, so a stored 12288 reads back as 12.
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_SIZE)) f.size = reinterpret_cast<PangoAttrSize*>(a)->size / double(PANGO_SCALE);
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_FOREGROUND)) {
        // Pango holds 16 bits per channel; the high byte gives back the 8-bit value of the markup.
        const PangoColor& c = reinterpret_cast<PangoAttrColor*>(a)->color;
        f.color = (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) | std::uint32_t(c.blue >> 8);
    }
    // Bold, italic and underline can only be added to the starting format; a range never switches
    // them off.
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_WEIGHT))
        f.bold = f.bold || reinterpret_cast<PangoAttrInt*>(a)->value >= PANGO_WEIGHT_SEMIBOLD;
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_STYLE))
        f.italic = f.italic || reinterpret_cast<PangoAttrInt*>(a)->value != PANGO_STYLE_NORMAL;
    if (auto* a = pango_attr_iterator_get(it, PANGO_ATTR_UNDERLINE))
        f.underline = f.underline || reinterpret_cast<PangoAttrInt*>(a)->value != PANGO_UNDERLINE_NONE;
    return f;
}

using Ranges = std::vector<std::pair<guint, guint>>;

// Family names in the markup are the art's face names; Pango gets the installed family.
gboolean resolveFamily(PangoAttribute* attr, gpointer data) {
    if (attr->klass->type == PANGO_ATTR_FAMILY) {
        auto* s = reinterpret_cast<PangoAttrString*>(attr);
        auto r = FontRegistry::getInstance().resolve(s->value);
        // The attribute owns its string, so the old name is freed and replaced by a copy. The
        // lookup comes first because it reads that name.
        g_free(s->value);
        s->value = g_strdup(r.family.c_str());
        // Ranges whose family resolves to a bold face are only noted here, as the list is being
        // walked; relayout() adds the weight afterwards.
        if (r.bold) static_cast<Ranges*>(data)->emplace_back(attr->start_index, attr->end_index);
    }
    // FALSE keeps the attribute in the list, so the filter call serves purely to visit and alter
    // each one.
    return FALSE;
}

gboolean isFormatAttr(PangoAttribute* attr, gpointer) {
    switch (attr->klass->type) {
    case PANGO_ATTR_FAMILY: case PANGO_ATTR_SIZE: case PANGO_ATTR_ABSOLUTE_SIZE: case PANGO_ATTR_FOREGROUND:
    case PANGO_ATTR_WEIGHT: case PANGO_ATTR_STYLE: case PANGO_ATTR_UNDERLINE:
        return TRUE;
    default:
        return FALSE;
    }
}

// Accepts null because pango_attr_list_filter returns null when nothing matched.
void dropList(PangoAttrList* l) {
    if (l) pango_attr_list_unref(l);
}

std::string colorHtml(std::uint32_t rgb) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4) out += digits[(rgb >> shift) & 0xF];
    return out;
}

std::string sizeHtml(double size) {
    if (size == std::floor(size)) return std::to_string(static_cast<long>(size));
    return std::to_string(size);
}

} // namespace

TextField::TextField() {
    context_ = pango_font_map_create_context(FontRegistry::getInstance().fontMap());
    // One point is one pixel, and metrics do not depend on the transform, so a field measures the
    // same whatever it is drawn under.
    pango_cairo_context_set_resolution(context_, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    // Creates the one empty paragraph that the other methods count on.
    setText("");
}

TextField::~TextField() {
    clearParagraphs();
    g_object_unref(context_);
}

// Releases the Pango objects by hand and leaves the list empty. Unless the field is being
// destroyed, the caller must add a paragraph before anything reads paragraphs_[0].
void TextField::clearParagraphs() {
    for (auto& p : paragraphs_) {
        dropList(p.attrs);
        if (p.layout) g_object_unref(p.layout);
    }
    paragraphs_.clear();
}

// Joins with the same "\n" that mergeParagraphs() inserts, so merging does not change the result.
std::string TextField::text() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) out += '\n';
        out += paragraphs_[i].text;
    }
    return out;
}

// The size of text() without building it: "ab", "" and "c" count 2 + 3 = 5 bytes, as in "ab\n\nc".
std::size_t TextField::textBytes() const {
    std::size_t n = paragraphs_.empty() ? 0 : paragraphs_.size() - 1;
    for (auto& p : paragraphs_) n += p.text.size();
    return n;
}

int TextField::length() const { return int(countChars(text())); }

void TextField::setText(const std::string& plain) {
    clearParagraphs();
    // New text starts from the default format, so what setTextFormat() had applied to the old text
    // ends here.
    baseFormat_ = defaultFormat_;
    paragraphs_.push_back({HtmlToPango::cleanText(plain), pango_attr_list_new(), {}});
    caret_ = paragraphs_[0].text.size();
    relayout();
}

void TextField::setHtmlText(const std::string& html) {
    // Relative font sizes count from the default format, which becomes the base format just below.
    auto converted = HtmlToPango::convert(html, defaultFormat_.size);
    clearParagraphs();
    baseFormat_ = defaultFormat_;
    for (auto& c : converted) {
        Paragraph p;
        p.align = c.align;
        char* text = nullptr;
        GError* error = nullptr;
        if (pango_parse_markup(c.markup.c_str(), -1, 0, &p.attrs, &text, nullptr, &error)) {
            // Attribute indices are byte offsets into this parsed text, so the two must be kept
            // together.
            p.text = text;
            g_free(text);
        } else {
            // The converter always writes valid markup; keep the text if that ever breaks.
            debugLine(std::string("TextField: markup did not parse: ") + (error ? error->message : "?"));
            if (error) g_error_free(error);
            p.text = c.text;
            p.attrs = pango_attr_list_new();
        }
        paragraphs_.push_back(std::move(p));
    }
    // Editing and the caret know only paragraph 0, so an input field must not keep several.
    if (type_ == TextFieldType::INPUT) mergeParagraphs();
    caret_ = paragraphs_[0].text.size();
    relayout();
}

// Writes tags only where a range differs from baseFormat_, which means that text in the base
// format comes out bare. Paragraph tags appear when there are several paragraphs or when one has
// its own alignment.
std::string TextField::htmlText() const {
    std::string out;
    bool wrap = paragraphs_.size() > 1;
    for (auto& p : paragraphs_) {
        std::string body;
        PangoAttrIterator* it = pango_attr_list_get_iterator(p.attrs);
        // The iterator also visits stretches without attributes, so together the ranges cover the
        // whole text.
        do {
            gint start = 0, end = 0;
            pango_attr_iterator_range(it, &start, &end);
            std::size_t s = std::min<std::size_t>(std::size_t(std::max(start, 0)), p.text.size());
            // The last range can end far beyond the text, so both ends are cut to its length.
            std::size_t e = std::min<std::size_t>(end < 0 ? p.text.size() : std::size_t(end), p.text.size());
            // In a do-while loop, continue goes to the condition, so the iterator still advances.
            if (s >= e) continue;
            std::string seg;
            // Escaping comes before line breaks are replaced, or the inserted <br> would be
            // escaped as well.
            for (char c : HtmlToPango::escape(std::string_view(p.text).substr(s, e - s))) {
                if (c == '\n') seg += "<br>";
                else seg += c;
            }
            TextFormat f = formatAt(it, baseFormat_);
            if (f.underline && !baseFormat_.underline) seg = "<u>" + seg + "</u>";
            if (f.italic && !baseFormat_.italic) seg = "<i>" + seg + "</i>";
            if (f.bold && !baseFormat_.bold) seg = "<b>" + seg + "</b>";
            std::string font;
            if (f.font != baseFormat_.font) font += " face=\"" + HtmlToPango::escape(f.font) + "\"";
            if (f.size != baseFormat_.size) font += " size=\"" + sizeHtml(f.size) + "\"";
            if (f.color != baseFormat_.color) font += " color=\"" + colorHtml(f.color) + "\"";
            if (!font.empty()) seg = "<font" + font + ">" + seg + "</font>";
            body += seg;
        } while (pango_attr_iterator_next(it));
        pango_attr_iterator_destroy(it);
        if (!p.align.empty()) out += "<p align=\"" + p.align + "\">" + body + "</p>";
        else if (wrap) out += "<p>" + body + "</p>";
        else out += body;
    }
    return out;
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Text already shown keeps its base format; the new default takes effect with the next text
    // that is set.
    defaultFormat_ = sanitised(format);
    // An empty field shows the new format at once (its caret, and what is typed next).
    if (textBytes() == 0) {
        baseFormat_ = defaultFormat_;
        relayout();
    }
}

// Reports the format at the start of the first paragraph that has text, including that paragraph's
// own alignment. An empty field reports the base format.
TextFormat TextField::getTextFormat() const {
    for (auto& p : paragraphs_) {
        if (p.text.empty()) continue;
        TextFormat base = baseFormat_;
        if (!p.align.empty()) base.align = p.align;
        PangoAttrIterator* it = pango_attr_list_get_iterator(p.attrs);
        TextFormat f = formatAt(it, base);
        pango_attr_iterator_destroy(it);
        return f;
    }
    return baseFormat_;
}

void TextField::setTextFormat(const TextFormat& format) {
    baseFormat_ = sanitised(format);
    for (auto& p : paragraphs_) {
        // The filter moves the matching attributes into a new list that the caller owns, so it has
        // to be released. Without this step, old spans would still override the new format.
        dropList(pango_attr_list_filter(p.attrs, isFormatAttr, nullptr));
        p.align.clear();
    }
    relayout();
}

// Joins all paragraphs into one, which keeps only the first one's alignment. It builds no layout,
// so when it has merged something relayout() must follow before the field is drawn.
void TextField::mergeParagraphs() {
    if (paragraphs_.size() <= 1) return;
    Paragraph merged;
    merged.text = paragraphs_[0].text;
    // A copy is needed because clearParagraphs() below releases the originals.
    merged.attrs = pango_attr_list_copy(paragraphs_[0].attrs);
    merged.align = paragraphs_[0].align;
    for (std::size_t k = 1; k < paragraphs_.size(); ++k) {
        const Paragraph& p = paragraphs_[k];
        merged.text += '\n';
        guint offset = guint(merged.text.size());
        GSList* attrs = pango_attr_list_get_attributes(p.attrs);
        for (GSList* l = attrs; l; l = l->next) {
            auto* a = static_cast<PangoAttribute*>(l->data);
            // Indices are cut to the paragraph before shifting, as an open end plus the offset
            // would wrap around or spill into the next paragraph. Joining "ab" and "cd" gives
            // offset 3, so a range 0 to 2 becomes 3 to 5.
            a->start_index = std::min<guint>(a->start_index, guint(p.text.size())) + offset;
            a->end_index = std::min<guint>(a->end_index, guint(p.text.size())) + offset;
            // The merged list takes ownership of the attribute, which is why only the nodes of the
            // GSList are freed afterwards.
            pango_attr_list_insert(merged.attrs, a);
        }
        g_slist_free(attrs);
        merged.text += p.text;
    }
    clearParagraphs();
    paragraphs_.push_back(std::move(merged));
}

// The share of free space that goes to the left of the text. relayout() compares the results
// exactly, which works because 0.5 and 1.0 have exact binary forms.
double TextField::alignFactor(const Paragraph& p) const {
    const std::string& a = p.align.empty() ? baseFormat_.align : p.align;
    if (a == TextFormatAlign::CENTER) return 0.5;
    if (a == TextFormatAlign::RIGHT) return 1.0;
    return 0.0;
}

void TextField::relayout() {
    FontRegistry::Resolved font = FontRegistry::getInstance().resolve(baseFormat_.font);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.family.c_str());
    pango_font_description_set_size(desc, int(std::lround(baseFormat_.size * PANGO_SCALE)));
    pango_font_description_set_weight(desc, baseFormat_.bold || font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, baseFormat_.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // Kept at 1 or more, since a negative width would tell Pango not to wrap at all.
    double inner = std::max(1.0, boxWidth_ - 2 * GUTTER);
    textWidth_ = textHeight_ = 0;
    for (auto& p : paragraphs_) {
        if (p.layout) g_object_unref(p.layout);
        p.layout = pango_layout_new(context_);
        pango_layout_set_font_description(p.layout, desc);
        pango_layout_set_text(p.layout, p.text.c_str(), int(p.text.size()));

        // Families are resolved in a copy, so p.attrs keeps the names from the markup for
        // htmlText() and for later layouts.
        PangoAttrList* attrs = pango_attr_list_copy(p.attrs);
        Ranges boldRanges;
        dropList(pango_attr_list_filter(attrs, resolveFamily, &boldRanges));
        for (auto [start, end] : boldRanges) {
            PangoAttribute* w = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
            w->start_index = start;
            w->end_index = end;
            pango_attr_list_insert(attrs, w);
        }
        // Placed before the attributes that start at the same index, so that an underline set by
        // the markup takes precedence.
        if (baseFormat_.underline) pango_attr_list_insert_before(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(p.layout, attrs);
        pango_attr_list_unref(attrs);

        double f = alignFactor(p);
        pango_layout_set_alignment(p.layout, f == 0.5 ? PANGO_ALIGN_CENTER : f == 1.0 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        if (wordWrap_) {
            pango_layout_set_width(p.layout, int(inner * PANGO_SCALE));
            pango_layout_set_wrap(p.layout, PANGO_WRAP_WORD_CHAR);
        } else {
            // Without a width, Pango aligns lines only against the paragraph's longest line;
            // renderContent() shifts the paragraph within the box.
            pango_layout_set_width(p.layout, -1);
        }
        PangoRectangle logical;
        // The logical extents give an empty paragraph the height of a line, which the ink extents
        // would not.
        pango_layout_get_extents(p.layout, nullptr, &logical);
        p.width = logical.width / double(PANGO_SCALE);
        p.height = logical.height / double(PANGO_SCALE);
        textWidth_ = std::max(textWidth_, p.width);
        textHeight_ += p.height;
    }
    pango_font_description_free(desc);
    // Needs the totals measured above, so it comes after the loop.
    applyAutoSize();
    changed();
}

void TextField::applyAutoSize() {
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    // Every mode but NONE makes the height follow the text; with word wrap the width stays as it
    // was set.
    boxHeight_ = textHeight_ + 2 * GUTTER;
    if (wordWrap_) return;
    double w = textWidth_ + 2 * GUTTER;
    double keep = autoSize_ == TextFieldAutoSize::CENTER ? 0.5 : autoSize_ == TextFieldAutoSize::RIGHT ? 1.0 : 0.0;
    // Moves the field so that its centre or right edge stays in place. If the box shrinks from 100
    // to 60 at scale 1, x grows by 20 for CENTER and by 40 for RIGHT. The old boxWidth_ is needed,
    // so it is replaced only afterwards.
    if (keep > 0) setX(x() + (boxWidth_ - w) * keep * scaleX());
    boxWidth_ = w;
}

void TextField::setWidth(double w) {
    // The width passed in is the scaled one, while the box is stored unscaled: 200 at scale 2
    // gives 100. A zero scale would divide by zero, so the value is then taken as it is.
    boxWidth_ = sanitisedSize(scaleX() != 0 ? w / std::abs(scaleX()) : w);
    relayout();
}

void TextField::setHeight(double h) {
    // With auto-sizing on, the relayout() that follows replaces this height by that of the text.
    boxHeight_ = sanitisedSize(scaleY() != 0 ? h / std::abs(scaleY()) : h);
    relayout();
}

void TextField::setSize(double w, double h) {
    boxWidth_ = sanitisedSize(scaleX() != 0 ? w / std::abs(scaleX()) : w);
    boxHeight_ = sanitisedSize(scaleY() != 0 ? h / std::abs(scaleY()) : h);
    relayout();
}

void TextField::setMultiline(bool v) {
    multiline_ = v;
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    relayout();
}

void TextField::setAutoSize(const std::string& mode) {
    if (mode != TextFieldAutoSize::NONE && mode != TextFieldAutoSize::LEFT && mode != TextFieldAutoSize::CENTER &&
        mode != TextFieldAutoSize::RIGHT) {
        debugLine("TextField: unknown autoSize \"" + mode + "\"; keeping \"" + autoSize_ + "\"");
        return;
    }
    autoSize_ = mode;
    relayout();
}

// Switching to INPUT merges the paragraphs for good; switching back does not split them again.
void TextField::setType(const std::string& t) {
    if (t != TextFieldType::DYNAMIC && t != TextFieldType::INPUT) {
        debugLine("TextField: unknown type \"" + t + "\"; keeping \"" + type_ + "\"");
        return;
    }
    type_ = t;
    if (type_ == TextFieldType::INPUT && paragraphs_.size() > 1) {
        mergeParagraphs();
        caret_ = paragraphs_[0].text.size();
        relayout();
    }
}

void TextField::setBackground(bool v) { background_ = v; changed(); }
void TextField::setBackgroundColor(std::uint32_t rgb) { backgroundColor_ = rgb & 0xFFFFFF; changed(); }
void TextField::setBorder(bool v) { border_ = v; changed(); }
void TextField::setBorderColor(std::uint32_t rgb) { borderColor_ = rgb & 0xFFFFFF; changed(); }

int TextField::caretIndex() const {
    const std::string& t = paragraphs_[0].text;
    // Counts the characters before the byte offset, which is first limited to the text's length.
    return int(countChars(std::string_view(t).substr(0, std::min(caret_, t.size()))));
}

void TextField::insertText(std::string s) {
    if (maxChars_ > 0) {
        std::size_t have = countChars(text());
        // Text already at or over the limit is not shortened; it only takes nothing more. A limit
        // of 0 means none.
        if (have >= std::size_t(maxChars_)) return;
        s.resize(prefixBytes(s, std::size_t(maxChars_) - have));
    }
    if (s.empty()) return;
    mergeParagraphs();
    Paragraph& p = paragraphs_[0];
    caret_ = std::min(caret_, p.text.size());
    p.text.insert(caret_, s);
    // Moves the attributes behind the caret along with their text and stretches a range that
    // surrounds it, so typing inside a styled word keeps its style. It needs the old caret
    // position, so the caret moves afterwards.
    pango_attr_list_update(p.attrs, int(caret_), 0, int(s.size()));
    caret_ += s.size();
    edited();
}

// Position and count are in bytes and must cover whole characters. The caret must already be where
// it belongs, because listeners are called before this returns.
void TextField::eraseBytes(std::size_t pos, std::size_t count) {
    Paragraph& p = paragraphs_[0];
    p.text.erase(pos, count);
    pango_attr_list_update(p.attrs, int(pos), int(count), 0);
    edited();
}

// Listeners run after the new layout is ready and may set the text anew, so callers must not use
// references into paragraphs_ once this returns.
void TextField::edited() {
    relayout();
    Event e(EventType::CHANGE, true);
    dispatchEvent(e);
}

void TextField::handleTextInput(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    std::string s = HtmlToPango::cleanText(utf8);
    // A single-line field takes pasted lines as one.
    if (!multiline_) s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
    insertText(std::move(s));
}

void TextField::handleKeyDown(KeyboardEvent& e) {
    if (type_ != TextFieldType::INPUT) return;
    mergeParagraphs();
    // Taken after the merge, which replaces the paragraph this refers to.
    const std::string& t = paragraphs_[0].text;
    caret_ = std::min(caret_, t.size());
    switch (e.keyCode) {
    case Keyboard::BACKSPACE:
        if (caret_ > 0) {
            std::size_t from = prevChar(t, caret_);
            std::size_t n = caret_ - from;
            // Set before erasing, so that a CHANGE listener finds the caret inside the shortened
            // text.
            caret_ = from;
            eraseBytes(from, n);
        }
        break;
    case Keyboard::DELETE:
        if (caret_ < t.size()) eraseBytes(caret_, nextChar(t, caret_) - caret_);
        break;
    case Keyboard::LEFT: caret_ = prevChar(t, caret_); changed(); break;
    case Keyboard::RIGHT: caret_ = nextChar(t, caret_); changed(); break;
    case Keyboard::HOME: {
        // At position 0 the subtraction would wrap and search the whole text. In "ab\ncd" a caret
        // at 4 finds the break at 2 and goes to 3; from 3 it stays there.
        std::size_t nl = caret_ == 0 ? std::string::npos : t.rfind('\n', caret_ - 1);
        caret_ = nl == std::string::npos ? 0 : nl + 1;
        changed();
        break;
    }
    case Keyboard::END: {
        // Goes to the next "\n" or the end of the text; lines made by word wrap do not count.
        std::size_t nl = t.find('\n', caret_);
        caret_ = nl == std::string::npos ? t.size() : nl;
        changed();
        break;
    }
    case Keyboard::ENTER:
        if (multiline_) insertText("\n");
        break;
    default: break;
    }
}

void TextField::focusChanged(bool focused) {
    if (focused && type_ == TextFieldType::INPUT) {
        if (paragraphs_.size() > 1) {
            mergeParagraphs();
            relayout();
        }
        // Gaining focus puts the caret at the end of the text.
        caret_ = paragraphs_[0].text.size();
    }
    changed();
}

void TextField::renderContent(RenderContext& ctx) const {
    if (ctx.alpha <= 0 || boxWidth_ <= 0 || boxHeight_ <= 0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    // A translucent field is drawn opaque into a group and blended once at the end; otherwise the
    // background would show through the border and text.
    bool group = ctx.alpha < 1.0;
    if (group) cairo_push_group(cr);
    if (background_) {
        cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
        setSourceRgb(cr, backgroundColor_);
        cairo_fill(cr);
    }
    if (border_) {
        // A one-unit line is centred on its path, so the half-unit inset keeps it wholly inside
        // the box.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxWidth_ - 1), std::max(0.0, boxHeight_ - 1));
        cairo_set_line_width(cr, 1);
        setSourceRgb(cr, borderColor_);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_clip(cr);
    double inner = boxWidth_ - 2 * GUTTER, y = GUTTER;
    // Wrapped layouts already align within their width. Others are shifted by their share of the
    // free space: with 100 inside and a text of 60, RIGHT adds 40. A text wider than the box gives
    // a negative shift.
    auto left = [&](const Paragraph& p) { return GUTTER + (wordWrap_ ? 0 : (inner - p.width) * alignFactor(p)); };
    for (auto& p : paragraphs_) {
        // Used for text that has no foreground attribute of its own.
        setSourceRgb(cr, baseFormat_.color);
        cairo_move_to(cr, left(p), y);
        pango_cairo_show_layout(cr, p.layout);
        y += p.height;
    }
    Stage* s = stage();
    if (type_ == TextFieldType::INPUT && s && s->focus().get() == this) {
        const Paragraph& p = paragraphs_[0];
        PangoRectangle strong;
        // Takes a byte index, as caret_ is, and answers in Pango units relative to the layout. The
        // caret belongs to the first paragraph, so GUTTER is its whole vertical offset.
        pango_layout_get_cursor_pos(p.layout, int(std::min(caret_, p.text.size())), &strong, nullptr);
        cairo_rectangle(cr, std::round(left(p) + strong.x / double(PANGO_SCALE)), GUTTER + strong.y / double(PANGO_SCALE),
                        1, strong.height / double(PANGO_SCALE));
        setSourceRgb(cr, baseFormat_.color);
        cairo_fill(cr);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, ctx.alpha);
    }
    cairo_restore(cr);
}

} // namespace platform
