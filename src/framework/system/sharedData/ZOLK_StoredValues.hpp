#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The range rules of values read back from a store. A store file is the player's to edit or to
// damage, so every value the game reads from one is brought into the range the game writes; the
// reader puts the value set right in place of the stored one (the next save of the store keeps it)
// and logs a Warning, once, naming the store and the key but never the value, which may be personal.
class ZOLK_StoredValues {
public:
    ZOLK_StoredValues() = delete;

    // The whole number in [lo, hi] (lo <= hi) that a stored number stands for: an integer as it is,
    // a fraction cut toward zero, anything beyond the range at its nearer end. Nothing when the
    // value is no number. Never an unchecked conversion: 1e300 gives hi.
    static std::optional<std::int64_t> integer(const nlohmann::json& value, std::int64_t lo, std::int64_t hi);
    // One more than count, but never beyond max (a count that saturates).
    static std::int64_t increment(std::int64_t count, std::int64_t max) { return count < max ? count + 1 : max; }
    // The first `chars` characters of a UTF-8 text.
    static std::string text(const std::string& value, std::size_t chars);
    // The Warning of a value that was set right: "<store> <key>: <why>; set right".
    static void warn(const std::string& origin, const std::string& store, const std::string& key,
                     const std::string& why);
};
