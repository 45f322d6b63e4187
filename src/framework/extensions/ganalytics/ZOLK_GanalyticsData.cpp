/*
 * Raises a stored counter by one, repairing a damaged entry on the way and warning about it.
 */
#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"

#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include <nlohmann/json.hpp>

std::int64_t ZOLK_GanalyticsData::getCountId(const std::string& key) {
    const auto stored = ZOLK_SharedData::readKeyData(GOOGLE_ANALYTICS_DATA, key);
    std::int64_t count = 1;
    const char* why = stored ? "no count, starting again at 1" : nullptr;
    if (stored && stored->is_array() && !stored->empty()) {
        if (const auto kept = ZOLK_StoredValues::integer(stored->front(), 0, MAX_COUNT)) {
            count = ZOLK_StoredValues::increment(*kept, MAX_COUNT);
            // A usable count still earns a warning if its stored form differs: [4] gives 5
            // silently, while [4.7] is read as 4, gives 5 and warns. An absent key starts at 1
            // without a warning.
            why = stored->size() != 1 || stored->front() != *kept ? "not a list of one count" : nullptr;
        }
    }
    if (why) ZOLK_StoredValues::warn("ZOLK_GanalyticsData", GOOGLE_ANALYTICS_DATA, key, why);
    // The list is saved as the one count it holds.
    ZOLK_SharedData::saveData(GOOGLE_ANALYTICS_DATA, key, nlohmann::json::array({count}));
    return count;
}
