/*
 * Checks frame period conversions, the keyed token that hides a score's decimal text, and the
 * formatting of strings and numbers. A token is made by adding to each 16-bit unit the key entry
 * at the same index, and reading it subtracts those entries again, so both directions need the
 * same key in the same order. The round-trip test goes through two helpers that fix the key; the
 * wrap test passes short keys directly to reach the edges.
 */
#include "framework/utils/ZOLK_StringTools.hpp"
#include "framework/utils/ZOLK_UtilsConverter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

namespace {

using C = ZOLK_UtilsConverter;

// Widens each char to one 16-bit unit, which is right only for ASCII, such as the digits and the
// minus sign used here.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A score key table as the run record keeps one: 32 small signed entries, none of them zero.
const std::vector<int> kKey = {7,  -3, 12, 5,  -9, 2,  14, -6, 3,  11, -4, 8,  -12, 6,  9,  -2,
                               13, -7, 4,  10, -5, 1,  -8, 15, -1, 16, -10, 3, 7,   -11, 5, 2};

// What a score's owner does: the token of its decimal text, and back.
std::u16string scoreToken(long long score) { return C::createToken(ascii(std::to_string(score)), kKey); }
// The decoded units are narrowed to chars and parsed. stoll throws when no number can be read, so
// a badly decoded token fails the test by an exception or by a wrong value.
long long readScore(const std::u16string& token) {
    auto text = C::getOriginToken(token, kKey);
    return std::stoll(std::string(text.begin(), text.end()));
}

TEST(UtilsConverter, FramePeriods) {
    // The result is 1000 divided by the input with the fraction dropped: 1000 / 24 = 41.67 gives
    // 41, and 1000 / 41 = 24.39 gives 24 again. Zero is answered with 0 instead of being divided
    // by.
    EXPECT_EQ(C::frameToMillosecondInOneSecond(24), 41);
    EXPECT_EQ(C::frameToMillosecondInOneSecond(30), 33);
    EXPECT_EQ(C::frameToMillosecondInOneSecond(0), 0);
    EXPECT_EQ(C::millisecondsToFrameInOneSecond(41), 24u);
    EXPECT_EQ(C::millisecondsToFrameInOneSecond(0), 0u);
    EXPECT_EQ(C::millisecondsToFrameInOneSecond(-5), 0u);
}

TEST(ScoreToken, EveryScoreRoundTripsAndNeverShowsItsDigits) {
    std::vector<long long> scores;
    for (long long s = 0; s < 100000; ++s) scores.push_back(s);
    // Each length up to ten digits, at both of its ends and in between.
    for (long long p = 100000; p <= 1000000000LL; p *= 10)
        for (long long s : {p, p + 1, p * 3 + 7, p * 10 - 1}) scores.push_back(s);
    scores.push_back(9999999999LL);
    // The one negative score: eleven characters, with the minus sign shifted by the key like a
    // digit.
    scores.push_back(INT32_MIN);
    for (long long s : scores) {
        auto token = scoreToken(s);
        ASSERT_EQ(readScore(token), s);
        // This holds because no entry of kKey is zero or a multiple of 65536; such an entry would
        // leave its digit readable.
        ASSERT_NE(token, ascii(std::to_string(s))) << s;
        ASSERT_EQ(token.size(), std::to_string(s).size());
    }
}

TEST(ScoreToken, UnitsWrapAroundSixteenBits) {
    // Sums are taken modulo 65536: 0 - 1 gives FFFF, FFFF + 1 gives 0, 70000 acts as 4464, and
    // -65536 changes nothing. D800 alone is half a surrogate pair, so units must be treated as
    // plain numbers, not as text.
    const std::u16string text = {u'\0', u'\xFFFF', u'A', u'\xD800'};
    const std::vector<int> key = {-1, 1, 70000, -65536};
    auto token = C::createToken(text, key);
    EXPECT_EQ(token, (std::u16string{u'\xFFFF', u'\0', static_cast<char16_t>(u'A' + 70000 % 65536), u'\xD800'}));
    EXPECT_EQ(C::getOriginToken(token, key), text);
    // A key of zeros changes nothing; units past the key's end stay as they are.
    EXPECT_EQ(C::createToken(u"12345", {0, 0, 0, 0, 0}), u"12345");
    EXPECT_EQ(C::createToken(u"1234", {1}), u"2234");
    EXPECT_EQ(C::getOriginToken(u"2234", {1}), u"1234");
}

TEST(StringTools, ValidateAndTwoDigitNumbers) {
    const char* none = nullptr;
    EXPECT_FALSE(ZOLK_StringTools::validateString(none));
    EXPECT_FALSE(ZOLK_StringTools::validateString(""));
    // Only spaces count as blank; the lone tab below is accepted.
    EXPECT_FALSE(ZOLK_StringTools::validateString("   "));
    EXPECT_TRUE(ZOLK_StringTools::validateString("a b"));
    EXPECT_TRUE(ZOLK_StringTools::validateString("\t"));
    EXPECT_TRUE(ZOLK_StringTools::validateString(std::string(" x ")));
    // Pads to at least two digits and does not shorten longer numbers.
    EXPECT_EQ(ZOLK_StringTools::getNumberBaseCero(0), "00");
    EXPECT_EQ(ZOLK_StringTools::getNumberBaseCero(7), "07");
    EXPECT_EQ(ZOLK_StringTools::getNumberBaseCero(10), "10");
    EXPECT_EQ(ZOLK_StringTools::getNumberBaseCero(123), "123");
}

TEST(StringTools, PlainNumbers) {
    // Whole doubles are written without a decimal point or trailing zeros, and NaN has a text of
    // its own.
    const std::pair<double, const char*> cases[] = {
        {100, "100"}, {50, "50"}, {0.5, "0.5"}, {-3, "-3"}, {0, "0"}, {12.25, "12.25"}, {std::nan(""), "NaN"}};
    for (auto [n, text] : cases) EXPECT_EQ(ZOLK_StringTools::getPlainNumber(n), text) << text;
}

} // namespace
