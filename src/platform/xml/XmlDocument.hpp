#pragma once
#include "platform/xml/XmlNode.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A parsed XML document. Parsing never resolves a DTD: a DOCTYPE is skipped, only the five predefined
// entities and character references are decoded, and any other entity reference stays as written.
// Documents that come from outside are size-capped before anything is parsed.
class XmlDocument {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 1024 * 1024;

    // A failed parse gives a document that is not ok(), with an empty root and a one-line reason.
    // Nothing is logged here; the caller reports the failure in its own terms.
    static XmlDocument parse(std::string_view text, std::size_t maxBytes = DEFAULT_MAX_BYTES);

    bool ok() const { return bool(doc_); }
    // Why parsing failed (with the byte offset where it did), or empty.
    const std::string& error() const { return error_; }
    // The document element, or an empty node.
    XmlNode root() const;

private:
    std::shared_ptr<const pugi::xml_document> doc_;
    std::string error_;
};

} // namespace platform
