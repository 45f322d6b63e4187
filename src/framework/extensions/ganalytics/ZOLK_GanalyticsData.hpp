#pragma once
#include <cstdint>
#include <string>

// The local store behind the analytics counters: every key holds a list of one count. The facade
// and the game's analytics adapter count on it the same way.
class ZOLK_GanalyticsData {
public:
    ZOLK_GanalyticsData() = delete;

    static inline const std::string GOOGLE_ANALYTICS_DATA = "GoogleAnalyticsData";

    // Counts stay exact in the store's number type up to here, and stop there.
    static constexpr std::int64_t MAX_COUNT = (std::int64_t{1} << 53) - 1;

    // Raises the count under the key by one (saturating at MAX_COUNT), stores it at once as a list of
    // that one count and answers it. A stored count is a whole number in [0, MAX_COUNT] (a fraction cut
    // toward zero, a number beyond the range at its nearer end); a key with no count (absent, not a
    // list, or a first element that is no number) starts again at 1.
    static std::int64_t getCountId(const std::string& key);
};
