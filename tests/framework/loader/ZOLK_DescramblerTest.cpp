#include "framework/loader/ZOLK_Descrambler.hpp"

#include "framework/loader/LoaderTestSupport.hpp"
#include "platform/system/Settings.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The step written another way: the double product reduced with fmod instead of integer casts.
std::int32_t referenceNext(std::int32_t s) {
    auto wrap = [](double v) {
        double r = std::fmod(std::trunc(v), 4294967296.0);
        if (r < 0) r += 4294967296.0;
        if (r >= 2147483648.0) r -= 4294967296.0;
        return std::int32_t(r);
    };
    return wrap(double(wrap(double(s) * 1103515245.0)) + 12345.0);
}

} // namespace

TEST(ZOLK_Descrambler, StepRoundsTheProductAsADoubleBeforeItWraps) {
    struct Case {
        std::int32_t state, next;
    };
    // Made with a double-precision reference; the last two differ from exact integer arithmetic
    // (1043980748 and 231794730), whose products exceed 2^53.
    const Case cases[] = {{0, 12345},           {1, 1103527590},          {-1, -1103502900},
                          {417391, 743847804}, {8191, -2012773940},      {-2147483648, -2147471303},
                          {2147483647, 1043980857}, {123456789, 231794729}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZOLK_Descrambler::next(c.state), c.next) << c.state;
        EXPECT_EQ(referenceNext(c.state), c.next) << c.state;
    }
    // And along a long run of the sequence, through states of every size.
    std::int32_t s = 20140425;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(ZOLK_Descrambler::next(s), referenceNext(s)) << "state " << s;
        s = ZOLK_Descrambler::next(s);
    }
}

TEST(ZOLK_Descrambler, OnlyDataLongerThanTheMarkerIsDescrambled) {
    const std::string marker = "\x0F\x0E\x0D\x0E";
    struct Case {
        const char* name;
        std::string in;
        bool scrambled;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"marker alone", marker, false},
        {"part of the marker", marker.substr(0, 3), false},
        {"marker with a wrong byte", std::string("\x0F\x0E\x0D\x0F", 4) + "abc", false},
        {"plain data", "\x89PNG\r\n", false},
        {"marker and one byte", marker + "A", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZOLK_Descrambler::isScrambled(c.in), c.scrambled) << c.name;
        if (!c.scrambled) {
            EXPECT_EQ(ZOLK_Descrambler::descramble(c.in, 7), c.in) << c.name << " is left as it is";
        }
    }

    // Five bytes give one: the fifth XORed with the low 8 bits of next(seed).
    const std::int32_t seed = 417391;
    std::string one = ZOLK_Descrambler::descramble(marker + "A", seed);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ((unsigned char)one[0], (unsigned char)('A' ^ (ZOLK_Descrambler::next(seed) & 0xFF)));
    EXPECT_EQ((unsigned char)one[0], (unsigned char)('A' ^ 124));

    std::string plain(3000, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = char(i * 31 % 251);
    EXPECT_EQ(ZOLK_Descrambler::descramble(loadertest::scramble(plain, seed), seed), plain);
    EXPECT_NE(ZOLK_Descrambler::descramble(loadertest::scramble(plain, seed), seed + 1), plain);
}

TEST(ZOLK_Descrambler, TheSeedIsASetting) {
    testsupport::CapturedDebug debug;
    EXPECT_EQ(ZOLK_Descrambler::seed(), ZOLK_Descrambler::DEFAULT_SEED);

    platform::Settings::init("", {{ZOLK_Descrambler::SEED_SETTING, "-123456"}});
    EXPECT_EQ(ZOLK_Descrambler::seed(), -123456);

    for (const char* bad : {"", "12x", "99999999999", " 5"}) {
        platform::Settings::init("", {{ZOLK_Descrambler::SEED_SETTING, bad}});
        debug.clear();
        EXPECT_EQ(ZOLK_Descrambler::seed(), ZOLK_Descrambler::DEFAULT_SEED) << '"' << bad << '"';
        EXPECT_EQ(loadertest::countLines(debug, loadertest::logLine("ZOLK_Descrambler::seed",
                                                                    "the seed setting is not a 32-bit integer",
                                                                    "Framework Error")),
                  1);
    }
    EXPECT_FALSE(debug.contains("99999999999")) << "a setting's value is never logged";
}
