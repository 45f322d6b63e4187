#pragma once
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One element of a parsed document, by value. It shares ownership of its document, so a node stays
// usable after the XmlDocument it came from is gone. An empty node (no element) answers every question
// with nothing: no name, no children, defaults for attributes, the empty text.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<const pugi::xml_document> owner, pugi::xml_node node);

    bool valid() const { return bool(node_); }
    explicit operator bool() const { return valid(); }

    std::string name() const;

    // Direct element children, in document order; with a name, only those of that name (case counts).
    std::vector<XmlNode> children() const;
    std::vector<XmlNode> children(std::string_view name) const;
    // The first direct element child of that name, or an empty node.
    XmlNode child(std::string_view name) const;

    bool hasAttribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback = {}) const;
    // The whole value as a number (surrounding blanks allowed); the fallback when the attribute is
    // missing, is not entirely a number, is out of range or is not finite.
    int attributeInt(std::string_view name, int fallback) const;
    double attributeDouble(std::string_view name, double fallback) const;

    // The element's own character content: its direct text and CDATA children joined in document
    // order. Child elements and comments add nothing.
    std::string text() const;

private:
    pugi::xml_attribute findAttribute(std::string_view name) const;

    std::shared_ptr<const pugi::xml_document> owner_;
    pugi::xml_node node_;
};

} // namespace platform
