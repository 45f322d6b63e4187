#include "platform/system/Clock.hpp"

#include <chrono>

namespace platform {

namespace {
using steady = std::chrono::steady_clock;
const steady::time_point g_start = steady::now();
bool g_virtual = false;
// Whole frames are counted apart from other advances, so 24 frames make exactly 1000 ms.
long long g_virtualFrames = 0;
double g_virtualExtraMs = 0;
} // namespace

double Clock::nowMs() {
    if (g_virtual) return double(g_virtualFrames) * 1000.0 / 24.0 + g_virtualExtraMs;
    return std::chrono::duration<double, std::milli>(steady::now() - g_start).count();
}

void Clock::useVirtual(bool on) { g_virtual = on; }
bool Clock::isVirtual() { return g_virtual; }
void Clock::advanceVirtual(double ms) { g_virtualExtraMs += ms; }
void Clock::advanceVirtualFrame() { ++g_virtualFrames; }
void Clock::resetVirtual(double ms) {
    g_virtualFrames = 0;
    g_virtualExtraMs = ms;
}

} // namespace platform
