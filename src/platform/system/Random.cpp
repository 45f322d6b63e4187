/*
 * Draws doubles from one process-wide 64-bit Mersenne Twister, built and seeded from the random
 * device on first use; either seeding call restarts its sequence.
 */
#include "platform/system/Random.hpp"

#include <random>

namespace platform {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
} // namespace

double Random::next() {
    // 53 random bits: never reaches 1.
    return double(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(std::uint64_t s) { engine().seed(s); }
void Random::seedFromEntropy() { engine().seed(std::random_device{}()); }

} // namespace platform
