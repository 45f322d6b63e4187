#pragma once
#include <string>
#include <string_view>

namespace platform {

// Every byte but the ASCII letters, the digits and those in `plain` as %XX (upper-case hex): the
// escaping of URL components and of the stores' file names, each with its own plain characters.
inline std::string percentEncode(std::string_view text, std::string_view plain) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || plain.find(char(c)) != std::string_view::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace platform
