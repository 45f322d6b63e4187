#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Characters (code points) of valid UTF-8: every byte that does not continue a sequence starts one.
inline std::size_t countChars(std::string_view s) {
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Byte length of the first `chars` characters of valid UTF-8.
inline std::size_t prefixBytes(std::string_view s, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) break;
            ++n;
        }
    }
    return i;
}

} // namespace platform::utf8
