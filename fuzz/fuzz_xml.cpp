// Arbitrary bytes as a remote XML list: parse, then walk the whole tree through every helper.
#include "platform/xml/XmlDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using platform::XmlDocument;
using platform::XmlNode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlDocument doc = XmlDocument::parse(text);
    // A refused document must say why and give no usable root; either one missing is a trap.
    if (!doc.ok()) {
        if (doc.error().empty() || doc.root().valid()) __builtin_trap();
        return 0;
    }
    // The empty name puts lookups without a name through the same helpers.
    static const char* const names[] = {"key", "id", "idGame", "urlClick", "frequent", "colorLine", ""};
    // Summing the results keeps the helper calls from being dropped as unused.
    std::size_t sink = 0;
    // Iterative: nesting depth is the input's choice.
    std::vector<XmlNode> pending{doc.root()};
    while (!pending.empty()) {
        // Moved out before pop_back, which destroys the vector's last element.
        XmlNode n = std::move(pending.back());
        pending.pop_back();
        std::string name = n.name();
        sink += name.size() + n.text().size();
        for (const char* a : names) {
            sink += n.hasAttribute(a) + n.attribute(a, "fallback").size();
            sink += std::size_t(n.attributeInt(a, 0) != 0) + std::size_t(n.attributeDouble(a, 0.0) != 0.0);
        }
        auto kids = n.children();
        // A child looked up by the name it reports must be found by both child and children.
        if (!kids.empty()) {
            std::string first = kids.front().name();
            if (!n.child(first).valid() || n.children(first).empty()) __builtin_trap();
        }
        for (auto& k : kids) pending.push_back(std::move(k));
    }
    // Gives 0 unless the sum equals the largest size_t.
    return sink == std::size_t(-1);
}
