#include "framework/utils/ZOLK_StringTools.hpp"

bool ZOLK_StringTools::validateString(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

bool ZOLK_StringTools::validateString(const char* text) {
    return text != nullptr && validateString(std::string(text));
}

std::string ZOLK_StringTools::getNumberBaseCero(unsigned number) {
    std::string digits = std::to_string(number);
    if (number < 10) digits.insert(digits.begin(), '0');
    return digits;
}
