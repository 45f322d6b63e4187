#pragma once
#include <cstdint>

namespace platform {

// The millisecond clock since start. Real in a window; in headless runs virtual, advanced by the
// runtime exactly 1000/24 ms per frame.
class Clock {
public:
    static double nowMs();
    // Whole milliseconds, as the runtime's timer reports them.
    static std::int64_t getTimer() { return static_cast<std::int64_t>(nowMs()); }

    static void useVirtual(bool on);
    static bool isVirtual();
    static void advanceVirtual(double ms);
    // One frame of the 24 fps tick (exactly 1000/24 ms, without rounding drift).
    static void advanceVirtualFrame();
    static void resetVirtual(double ms = 0);
};

} // namespace platform
