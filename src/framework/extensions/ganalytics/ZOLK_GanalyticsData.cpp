#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"

#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include <nlohmann/json.hpp>

std::int64_t ZOLK_GanalyticsData::getCountId(const std::string& key) {
    const auto stored = ZOLK_SharedData::readKeyData(GOOGLE_ANALYTICS_DATA, key);
    const bool list = stored && stored->is_array() && !stored->empty();
    const auto kept = list ? ZOLK_StoredValues::integer(stored->front(), 0, MAX_COUNT) : std::nullopt;
    if (stored && (!kept || stored->size() != 1 || stored->front() != *kept))
        ZOLK_StoredValues::warn("ZOLK_GanalyticsData", GOOGLE_ANALYTICS_DATA, key,
                                kept ? "not a list of one count" : "no count, starting again at 1");
    // The list is saved as the one count it holds.
    const std::int64_t count = kept ? ZOLK_StoredValues::increment(*kept, MAX_COUNT) : 1;
    ZOLK_SharedData::saveData(GOOGLE_ANALYTICS_DATA, key, nlohmann::json::array({count}));
    return count;
}
