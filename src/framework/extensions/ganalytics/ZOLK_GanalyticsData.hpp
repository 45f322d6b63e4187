#pragma once
#include <cstdint>
#include <string>

// The local store behind the analytics counters: every key holds a list of one count. The facade
// and the game's analytics adapter count on it the same way.
class ZOLK_GanalyticsData {
public:
    ZOLK_GanalyticsData() = delete;

    static inline const std::string GOOGLE_ANALYTICS_DATA = "GoogleAnalyticsData";

    // Raises the count under the key by one, stores it at once and answers it. A key with no count
    // (absent, not a list, or a first element that is not a count) starts again at 1.
    static std::int64_t getCountId(const std::string& key);
};
