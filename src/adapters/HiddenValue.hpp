#pragma once
#include <string>

namespace adapters {

// What a log line shows of a value that must not be logged in clear (an identity, a key, an id or an
// address that is a setting): only whether there is one.
inline std::string hiddenValue(const std::string& value) { return value.empty() ? std::string() : "<hidden>"; }

} // namespace adapters
