// Arbitrary bytes through the HTML-to-markup converter: every paragraph must be markup that Pango
// accepts, and must carry exactly the plain text the converter reports for it.
#include "platform/text/HtmlToPango.hpp"

#include <pango/pango.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    double baseSize = size > 0 ? data[0] % 64 : 12;
    auto paragraphs = platform::HtmlToPango::convert(html, baseSize);
    if (paragraphs.empty()) std::abort();
    for (const auto& p : paragraphs) {
        PangoAttrList* attrs = nullptr;
        char* text = nullptr;
        GError* error = nullptr;
        if (!pango_parse_markup(p.markup.c_str(), int(p.markup.size()), 0, &attrs, &text, nullptr, &error)) {
            std::fprintf(stderr, "markup does not parse: %s\n%s\n", error ? error->message : "?", p.markup.c_str());
            std::abort();
        }
        if (std::string_view(text) != p.text) {
            std::fprintf(stderr, "text differs:\n%s\n%s\n", text, p.text.c_str());
            std::abort();
        }
        if (p.align != "" && p.align != "left" && p.align != "center" && p.align != "right") std::abort();
        g_free(text);
        pango_attr_list_unref(attrs);
    }
    return 0;
}
