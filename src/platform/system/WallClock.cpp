/*
 * Gives the system clock's time in whole seconds, unless a fixed time is set, which stands still
 * until it is advanced, replaced or cleared.
 */
#include "platform/system/WallClock.hpp"

#include <chrono>

namespace platform {

namespace {
std::optional<std::int64_t> g_fixed;
}

std::int64_t WallClock::nowSeconds() {
    if (g_fixed) return *g_fixed;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::fixForTesting(std::optional<std::int64_t> seconds) { g_fixed = seconds; }

void WallClock::advanceForTesting(std::int64_t seconds) {
    if (g_fixed) *g_fixed += seconds;
}

} // namespace platform
