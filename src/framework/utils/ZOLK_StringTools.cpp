/*
 * Tells whether a text holds anything but spaces, and writes numbers as text.
 */
#include "framework/utils/ZOLK_StringTools.hpp"

#include <charconv>
#include <cmath>

bool ZOLK_StringTools::validateString(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

bool ZOLK_StringTools::validateString(const char* text) {
    // The null test must come first, as building a std::string from a null pointer is undefined.
    return text != nullptr && validateString(std::string(text));
}

std::string ZOLK_StringTools::getNumberBaseCero(unsigned number) {
    std::string digits = std::to_string(number);
    if (number < 10) digits.insert(digits.begin(), '0');
    return digits;
}

std::string ZOLK_StringTools::getPlainNumber(double number) {
    if (std::isnan(number)) return "NaN";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
    // to_chars writes no terminating zero, so the string is built up to end.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}
