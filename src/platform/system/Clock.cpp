#include "platform/system/Clock.hpp"

#include <chrono>

namespace platform {

namespace {
using steady = std::chrono::steady_clock;
const steady::time_point g_start = steady::now();
bool g_virtual = false;
double g_virtualMs = 0;
} // namespace

double Clock::nowMs() {
    if (g_virtual) return g_virtualMs;
    return std::chrono::duration<double, std::milli>(steady::now() - g_start).count();
}

void Clock::useVirtual(bool on) { g_virtual = on; }
bool Clock::isVirtual() { return g_virtual; }
void Clock::advanceVirtual(double ms) { g_virtualMs += ms; }
void Clock::resetVirtual(double ms) { g_virtualMs = ms; }

} // namespace platform
