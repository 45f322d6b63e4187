#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns the HTML subset of text fields into Pango markup: <br>, <p align>, <font face size color>,
// <b>, <i>, <u> and the entities &amp; &lt; &gt; &quot; &apos; &#NN; &#xNN;. Any other tag, and an
// "&" that starts no entity, is kept as literal text. The input may be any bytes; the output is
// always well-formed markup, written as flat spans so that misnested tags cannot break it.
//
// Pango has no per-paragraph alignment, so the result is one entry per paragraph (each <p>, and
// the text outside them), each laid out on its own.
class HtmlToPango {
public:
    struct Paragraph {
        std::string markup; // Pango markup of the paragraph
        std::string text;   // the same text without markup; line breaks are "\n"
        std::string align;  // "left", "center" or "right" from <p align>; empty when not given
    };

    // `baseSize` is the size (pixels) that relative font sizes ("+2") start from.
    // The result always holds at least one paragraph.
    static std::vector<Paragraph> convert(std::string_view html, double baseSize = 12);

    // Arbitrary bytes as displayable text: invalid UTF-8 becomes U+FFFD, "\r\n" and "\r" become
    // "\n", and control characters other than tab and newline are dropped.
    static std::string cleanText(std::string_view bytes);

    // Escapes text for markup or HTML: & < > " '.
    static std::string escape(std::string_view text);

    static constexpr double MIN_SIZE = 1;
    static constexpr double MAX_SIZE = 500;
};

} // namespace platform
