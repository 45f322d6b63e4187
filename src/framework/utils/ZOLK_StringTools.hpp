#pragma once
#include <string>

// Text validation and two-digit numbers.
class ZOLK_StringTools {
public:
    // False for null, for "" and for a text of spaces only (tabs and line breaks are not blanks).
    static bool validateString(const std::string& text);
    static bool validateString(const char* text);
    // "07" for 7, "10" for 10.
    static std::string getNumberBaseCero(unsigned number);
};
