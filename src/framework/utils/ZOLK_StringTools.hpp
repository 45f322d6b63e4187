#pragma once
#include <string>

// Text validation and numbers as text.
class ZOLK_StringTools {
public:
    // False for null, for "" and for a text of spaces only (tabs and line breaks are not blanks).
    static bool validateString(const std::string& text);
    static bool validateString(const char* text);
    // "07" for 7, "10" for 10.
    static std::string getNumberBaseCero(unsigned number);
    // The shortest plain decimal that reads back as the same number: "100", "0.5", "-3"; "NaN" for
    // not-a-number.
    static std::string getPlainNumber(double number);
};
