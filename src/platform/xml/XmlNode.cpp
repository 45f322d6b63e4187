/*
 * Answers questions about one XML element by walking pugixml's linked children and attributes on
 * each call, caching nothing. Names are compared as whole string views, and a child that is found
 * is wrapped with the same owner, so it keeps the document alive by itself. Numeric attributes go
 * through numberText and parseWhole before their value may replace the caller's fallback.
 */
#include "platform/xml/XmlNode.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace platform {

namespace {
// Only outer blanks and one plus sign are removed: " +7 " becomes "7", while "+-7" keeps its plus,
// so from_chars rejects it.
std::string_view numberText(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

template <typename T>
bool parseWhole(std::string_view s, T& out) {
    s = numberText(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both checks are needed: "12px" converts without an error but ends at the p, while
    // "3000000000" is consumed whole yet overflows an int.
    return ec == std::errc() && end == s.data() + s.size();
}
} // namespace

XmlNode::XmlNode(std::shared_ptr<const pugi::xml_document> owner, pugi::xml_node node)
    : owner_(std::move(owner)), node_(node.type() == pugi::node_element ? node : pugi::xml_node()) {
    // A text node or a null handle has become empty above; dropping the owner keeps an empty node
    // from holding the whole document in memory.
    if (!node_) owner_.reset();
}

std::string XmlNode::name() const { return node_.name(); }

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (auto c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.emplace_back(owner_, c);
    return out;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    for (auto c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) out.emplace_back(owner_, c);
    return out;
}

XmlNode XmlNode::child(std::string_view name) const {
    for (auto c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(owner_, c);
    return {};
}

pugi::xml_attribute XmlNode::findAttribute(std::string_view name) const {
    // pugixml looks names up as C strings; a name with an embedded NUL would match a shorter one.
    for (auto a = node_.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return a;
    return {};
}

bool XmlNode::hasAttribute(std::string_view name) const { return bool(findAttribute(name)); }

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    auto a = findAttribute(name);
    return a ? std::string(a.value()) : std::string(fallback);
}

int XmlNode::attributeInt(std::string_view name, int fallback) const {
    auto a = findAttribute(name);
    int v = 0;
    return a && parseWhole(a.value(), v) ? v : fallback;
}

double XmlNode::attributeDouble(std::string_view name, double fallback) const {
    auto a = findAttribute(name);
    double v = 0;
    // from_chars accepts "inf" and "nan" as doubles, so parseWhole alone would let them through.
    return a && parseWhole(a.value(), v) && std::isfinite(v) ? v : fallback;
}

// Trees built by XmlDocument have no text nodes of blanks alone, since its options leave out
// parse_ws_pcdata, so indentation between child elements adds nothing here.
std::string XmlNode::text() const {
    std::string out;
    for (auto c = node_.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

} // namespace platform
