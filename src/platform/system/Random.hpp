#pragma once
#include <cstdint>

namespace platform {

// The uniform random source in [0, 1). Seeded from entropy unless a seed is given.
class Random {
public:
    static double next();
    static void seed(std::uint64_t s);
    static void seedFromEntropy();
};

} // namespace platform
