#include "platform/xml/XmlDocument.hpp"

#include <exception>

namespace platform {

namespace {
// Elements, attributes, text, CDATA, the predefined entities and character references; no DOCTYPE
// node (its internal subset, entity declarations included, is skipped unread), no comments, no
// processing instructions. pugixml never fetches anything from outside.
constexpr unsigned PARSE_OPTIONS = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
static_assert((PARSE_OPTIONS & pugi::parse_doctype) == 0);
} // namespace

XmlDocument XmlDocument::parse(std::string_view text, std::size_t maxBytes) {
    XmlDocument d;
    if (text.size() > maxBytes) {
        d.error_ = "XML document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                   std::to_string(maxBytes) + " bytes";
        return d;
    }
    try {
        auto doc = std::make_shared<pugi::xml_document>();
        pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), PARSE_OPTIONS, pugi::encoding_auto);
        if (!r) {
            d.error_ = "XML parse error at byte " + std::to_string(r.offset) + ": " + r.description();
            return d;
        }
        d.doc_ = std::move(doc);
    } catch (const std::exception&) {
        d.error_ = "XML document could not be parsed: out of memory";
    }
    return d;
}

XmlNode XmlDocument::root() const {
    if (!doc_) return {};
    return XmlNode(doc_, doc_->document_element());
}

} // namespace platform
