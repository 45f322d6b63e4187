#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"

#include "framework/system/sharedData/ZOLK_SharedData.hpp"

#include <nlohmann/json.hpp>

namespace {
// Counts stay exact in the store's number type up to here.
constexpr std::int64_t MAX_COUNT = (std::int64_t{1} << 53) - 1;

bool holdsCount(const nlohmann::json& first) {
    if (!first.is_number_integer()) return false;
    if (first.is_number_unsigned()) return first.get<std::uint64_t>() < std::uint64_t(MAX_COUNT);
    auto n = first.get<std::int64_t>();
    return n >= 0 && n < MAX_COUNT;
}
} // namespace

std::int64_t ZOLK_GanalyticsData::getCountId(const std::string& key) {
    const auto stored = ZOLK_SharedData::readKeyData(GOOGLE_ANALYTICS_DATA, key);
    nlohmann::json list = stored && stored->is_array() ? *stored : nlohmann::json();
    std::int64_t count = 1;
    if (!list.empty() && holdsCount(list[0])) {
        count = list[0].get<std::int64_t>() + 1;
        list[0] = count;
    } else {
        list = nlohmann::json::array({1});
    }
    ZOLK_SharedData::saveData(GOOGLE_ANALYTICS_DATA, key, list);
    return count;
}
