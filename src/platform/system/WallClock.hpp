#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Calendar time in whole seconds since the Unix epoch, for what the system itself keeps in time
// (notifications fire at a point in time, also while the game is not running). A test fixes it to
// put launches hours apart.
class WallClock {
public:
    static std::int64_t nowSeconds();

    // A fixed time until cleared (nullopt); advance moves a fixed time on.
    static void fixForTesting(std::optional<std::int64_t> seconds);
    static void advanceForTesting(std::int64_t seconds);
};

} // namespace platform
