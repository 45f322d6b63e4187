/*
 * Passes a table of JSON values and ranges to ZOLK_StoredValues::integer and expects a whole
 * number within the range, or an empty optional for what is no number. The capped increment and
 * the cutting of text to a length are checked after it.
 */
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using nlohmann::json;

// Every kind of stored number to a whole number in a range, without one undefined conversion (the
// sanitizer build aborts on any): the ends of the 64-bit ranges, doubles far beyond them, fractions.
TEST(StoredValues, NumbersComeIntoTheirRangeAndNothingElseIsANumber) {
    constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();
    struct Case {
        json value;
        std::int64_t lo, hi;
        std::optional<std::int64_t> expected;
    };
    // Fractions are cut toward zero: 2.9 gives 2 and -2.5 gives -2. NaN yields nullopt although
    // its JSON type is a number, while infinity is held at hi. An unsigned 7 in [-20, -10] must
    // give -10, which fails if the negative bounds are compared as unsigned.
    const Case cases[] = {
        {5, 0, 39, 5},
        {-3, 0, 39, 0},
        {40, 0, 39, 39},
        {2.9, 0, 39, 2},
        {-0.5, -10, 10, 0},
        {-2.5, -10, 10, -2},
        {1e300, 0, I64_MAX, I64_MAX},
        {-1e308, 0, 39, 0},
        {-1e308, I64_MIN, I64_MAX, I64_MIN},
        {9.3e18, I64_MIN, I64_MAX, I64_MAX}, // just above 2^63
        {-9.3e18, I64_MIN, I64_MAX, I64_MIN},
        {std::numeric_limits<std::uint64_t>::max(), 0, 2147483647, 2147483647},
        {std::uint64_t(1) << 63, I64_MIN, I64_MAX, I64_MAX},
        {std::uint64_t(7), 10, 20, 10},
        {std::uint64_t(7), -20, -10, -10},
        {I64_MIN, 0, 39, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 39, std::nullopt},
        {std::numeric_limits<double>::infinity(), 0, 39, 39},
        {"7", 0, 39, std::nullopt},
        {true, 0, 39, std::nullopt},
        {nullptr, 0, 39, std::nullopt},
        {json::array({1}), 0, 39, std::nullopt},
        {json::object(), 0, 39, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZOLK_StoredValues::integer(c.value, c.lo, c.hi), c.expected)
            << c.value.dump() << " in [" << c.lo << ", " << c.hi << "]";
    }
    // One below the cap reaches it, and at the cap the value stays, so the int does not overflow.
    EXPECT_EQ(ZOLK_StoredValues::increment(2147483646, 2147483647), 2147483647);
    EXPECT_EQ(ZOLK_StoredValues::increment(2147483647, 2147483647), 2147483647);
    // The limit counts characters, not bytes: Å takes two bytes in UTF-8, so three bytes would end
    // at "Åb".
    EXPECT_EQ(ZOLK_StoredValues::text("Åbcdé", 3), "Åbc");
    EXPECT_EQ(ZOLK_StoredValues::text("ab", 15), "ab");
}
