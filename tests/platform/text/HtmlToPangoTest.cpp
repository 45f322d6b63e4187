/*
 * Feeds small pieces of HTML to the converter and compares the paragraphs it returns: plain text,
 * alignment and a fragment of the Pango markup. Each returned paragraph also goes through Pango's
 * own parser, which must accept the markup and yield the same plain text. The table covers the
 * supported tags and the broken input that must survive as text; a separate test covers very deep
 * nesting.
 */
#include "platform/text/HtmlToPango.hpp"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>
#include <vector>

using platform::HtmlToPango;

namespace {

// What one paragraph should become. An empty markupHas is found in any string, so leaving it out
// skips that check.
struct Para {
    std::string text;
    std::string align = "";
    std::string markupHas = ""; // a fragment the markup must contain
};

struct Case {
    const char* name;
    std::string html;
    std::vector<Para> paragraphs;
};

// Every paragraph must parse as Pango markup and give back the converter's own plain text.
void expectParses(const HtmlToPango::Paragraph& p) {
    char* text = nullptr;
    GError* error = nullptr;
    // The length -1 means the string ends at its NUL, and the marker 0 turns accelerator parsing
    // off. A failed ASSERT leaves only this helper, not the loop that called it.
    ASSERT_TRUE(pango_parse_markup(p.markup.c_str(), -1, 0, nullptr, &text, nullptr, &error))
        << p.markup << ": " << (error ? error->message : "");
    EXPECT_EQ(std::string(text), p.text) << p.markup;
    // Pango allocates the text on success and the caller must free it with GLib.
    g_free(text);
}

} // namespace

TEST(HtmlToPango, ConvertsTheSubsetAndKeepsEverythingElseAsText) {
    // Sizes come out in Pango units, 1024 to a point: 20 gives 20480, "+4" on the base of 12 gives
    // 16 * 1024 = 16384, and 99999 is held to 500 * 1024 = 512000. A closing tag ends only its own
    // style, so in the misnested case y stays italic after the bold has ended. Raw control
    // characters other than tab and line breaks vanish, while each invalid UTF-8 byte becomes
    // U+FFFD; that literal gives its length, 10, because it contains a NUL.
    const std::vector<Case> cases = {
        {"br", "one<br>two<BR/>three<br />", {{"one\ntwo\nthree\n"}}},
        {"source line breaks", "a\r\nb\rc\nd", {{"a\nb\nc\nd"}}},
        {"paragraphs", "<p align='center'>mid</p><p ALIGN=\"right\">end</p>tail",
         {{"mid", "center"}, {"end", "right"}, {"tail"}}},
        {"layout space between paragraphs", "<p>a</p>\n  <p align=left>b</p>\n", {{"a"}, {"b", "left"}}},
        {"unclosed and nested p", "x<p>y<p align=bogus>z", {{"x"}, {"y"}, {"z"}}},
        {"empty paragraph kept", "<p></p><p>b</p>", {{""}, {"b"}}},
        {"colour", "<font color=\"#FF8000\">c</font>", {{"c", "", "foreground=\"#ff8000\""}}},
        {"bad colour ignored", "<font color=\"red\">c</font>", {{"c", "", "c"}}},
        {"absolute size", "<font size='20'>s</font>", {{"s", "", "size=\"20480\""}}},
        {"relative size from the base", "<font size=\"+4\">s</font>", {{"s", "", "size=\"16384\""}}},
        {"size clamped", "<font size=\"99999\">s</font>", {{"s", "", "size=\"512000\""}}},
        {"face", "<font face=\"BankGothic\">f</font>", {{"f", "", "font_family=\"BankGothic\""}}},
        {"face with markup characters", "<font face='a&quot;&lt;b'>f</font>",
         {{"f", "", "font_family=\"a&quot;&lt;b\""}}},
        {"bold italic underline", "<b>b</b><i>i</i><u>u</u>",
         {{"biu", "", "<span weight=\"bold\">b</span><span style=\"italic\">i</span><span underline=\"single\">u</span>"}}},
        {"misnested tags", "<b><i>x</b>y</i>z",
         {{"xyz", "", "<span weight=\"bold\" style=\"italic\">x</span><span style=\"italic\">y</span>z"}}},
        {"formatting carries into the next paragraph", "<b><p>a</p><p>b</p></b>",
         {{"a", "", "weight=\"bold\""}, {"b", "", "weight=\"bold\""}}},
        {"stray closing tags", "</b></font></p>a", {{"a", "", "a"}}},
        {"unknown tags are text", "<script>alert(1)</script><img src=\"x\"><bold>",
         {{"<script>alert(1)</script><img src=\"x\"><bold>", "", "&lt;script&gt;"}}},
        {"broken tags are text", "a < b <b unfinished <font color='x>", {{"a < b <b unfinished <font color='x>"}}},
        {"entities", "&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#X43;&#10;", {{"&<>\"'ABC\n", "", "&amp;&lt;&gt;"}}},
        {"lenient ampersands", "AT&T & &nbsp; &#; &#xZZ; &#65 &amp", {{"AT&T & &nbsp; &#; &#xZZ; &#65 &amp"}}},
        {"entity is never a tag", "&lt;b&gt;x", {{"<b>x", "", "&lt;b&gt;x"}}},
        {"references that are no characters", "[&#0;&#1;&#xD800;&#x110000;&#99999999999;]",
         {{"[\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD]"}}},
        {"invalid UTF-8 and controls", std::string("a\xFF\xC0\x80\x01\x7F\tb\0c", 10),
         {{"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\tbc"}}},
        {"empty", "", {{""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 12 is the base that relative font sizes are added to.
        auto out = HtmlToPango::convert(c.html, 12);
        // Must stop on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(out.size(), c.paragraphs.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].text, c.paragraphs[i].text) << "paragraph " << i;
            EXPECT_EQ(out[i].align, c.paragraphs[i].align) << "paragraph " << i;
            EXPECT_NE(out[i].markup.find(c.paragraphs[i].markupHas), std::string::npos) << out[i].markup;
            expectParses(out[i]);
        }
    }
}

TEST(HtmlToPango, DeepNestingStaysBoundedAndValid) {
    std::string html;
    // Opens 10000 tags around 5000 letters. The second loop closes only the bold ones, so every
    // font tag is still open when the input ends.
    for (int i = 0; i < 5000; ++i) html += "<b><font size=\"+1\" color=\"#123456\">x";
    for (int i = 0; i < 5000; ++i) html += "</b>";
    auto out = HtmlToPango::convert(html);
    ASSERT_EQ(out.size(), 1u);
    // No letter may be lost however deep it sits, and the parse below shows that the markup is
    // still balanced.
    EXPECT_EQ(out[0].text, std::string(5000, 'x'));
    expectParses(out[0]);
}
