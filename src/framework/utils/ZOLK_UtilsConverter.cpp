/*
 * Converts between frame rates and periods, and shifts texts to tokens and back. Both token
 * methods use one helper with opposite signs, so the same key undoes the shift.
 */
#include "framework/utils/ZOLK_UtilsConverter.hpp"

namespace {
std::u16string shift(const std::u16string& text, const std::vector<int>& key, int sign) {
    std::u16string out = text;
    for (std::size_t i = 0; i < out.size() && i < key.size(); ++i) {
        long long unit = static_cast<long long>(out[i]) + sign * static_cast<long long>(key[i]);
        // The remainder of a negative number is negative, hence the added 65536: unit 65 minus key
        // 70 is -5, which wraps to 65531.
        out[i] = static_cast<char16_t>(((unit % 65536) + 65536) % 65536);
    }
    return out;
}
} // namespace

int ZOLK_UtilsConverter::frameToMillosecondInOneSecond(unsigned framesPerSecond) {
    return framesPerSecond == 0 ? 0 : static_cast<int>(1000 / framesPerSecond);
}

unsigned ZOLK_UtilsConverter::millisecondsToFrameInOneSecond(int periodMs) {
    return periodMs <= 0 ? 0 : static_cast<unsigned>(1000 / periodMs);
}

std::u16string ZOLK_UtilsConverter::createToken(const std::u16string& text, const std::vector<int>& key) {
    return shift(text, key, +1);
}

std::u16string ZOLK_UtilsConverter::getOriginToken(const std::u16string& token, const std::vector<int>& key) {
    return shift(token, key, -1);
}
