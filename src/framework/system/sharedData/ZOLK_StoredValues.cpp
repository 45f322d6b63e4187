/*
 * Brings values read from a store into the range and length a caller allows, and logs what was
 * wrong with them. Numbers are clamped rather than refused; only NaN and values that are not
 * numbers give no result.
 */
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/text/Utf8.hpp"

#include <algorithm>
#include <cmath>

// Needs lo <= hi. With 0 and 100, 250 gives 100, 7.9 gives 7 and -3 gives 0.
std::optional<std::int64_t> ZOLK_StoredValues::integer(const nlohmann::json& value, std::int64_t lo, std::int64_t hi) {
    // Comes before the integer test, which is true for unsigned values as well.
    if (value.is_number_unsigned()) {
        // Above the signed range an unsigned value would read as negative through get<int64_t>.
        const auto n = value.get<std::uint64_t>();
        if (hi >= 0 && n >= std::uint64_t(hi)) return hi;
        if (hi < 0) return hi;
        return std::max(std::int64_t(n), lo);
    }
    if (value.is_number_integer()) return std::clamp(value.get<std::int64_t>(), lo, hi);
    if (!value.is_number_float()) return std::nullopt;
    const double d = value.get<double>();
    if (std::isnan(d)) return std::nullopt;
    // Both ends compared as doubles before any conversion: the cast is defined only inside them.
    const double t = std::trunc(d);
    if (t <= double(lo)) return lo;
    if (t >= double(hi)) return hi;
    return std::int64_t(t);
}

std::string ZOLK_StoredValues::text(const std::string& value, std::size_t chars) {
    // substr counts bytes, so the character limit is converted first.
    return value.substr(0, platform::utf8::prefixBytes(value, chars));
}

void ZOLK_StoredValues::warn(const std::string& origin, const std::string& store, const std::string& key,
                             const std::string& why) {
    ZOLK_Console::log(origin, store + " " + key + ": " + why + "; set right", ZOLK_ConsoleMessageTypes::WARNING);
}
