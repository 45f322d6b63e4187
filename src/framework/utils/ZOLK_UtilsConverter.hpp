#pragma once
#include <string>
#include <vector>

// Frame-rate conversions and the score token.
class ZOLK_UtilsConverter {
public:
    // 1000 / rate, fraction dropped; 0 for a rate of 0.
    static int frameToMillosecondInOneSecond(unsigned framesPerSecond);
    // 1000 / period, fraction dropped; 0 for a period that is not positive.
    static unsigned millisecondsToFrameInOneSecond(int periodMs);

    // The token of a text: 16-bit unit i plus key entry i, modulo 65536. The running score lives in
    // memory only as the token of its decimal text. Units past the end of the key stay as they are.
    static std::u16string createToken(const std::u16string& text, const std::vector<int>& key);
    // The text a token was made from, with the same key.
    static std::u16string getOriginToken(const std::u16string& token, const std::vector<int>& key);
};
