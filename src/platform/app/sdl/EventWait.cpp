#include "platform/app/sdl/EventWait.hpp"

#include "platform/system/Clock.hpp"

#include <SDL_syswm.h>
#include <poll.h>

namespace platform {

namespace {
// A second of quiet before the wait goes to the display connection alone; half of one between
// SDL's own pumps at rest.
constexpr double QUIET_MS = 1000;
constexpr double PUMP_MS = 500;
} // namespace

EventWait::EventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        display_ = info.info.x11.display;
        fd_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    lastEventMs_ = lastPumpMs_ = Clock::nowMs();
}

bool EventWait::wait(SDL_Event* ev, int timeoutMs) {
    const double now = Clock::nowMs();
    bool throughSdl = fd_ < 0 || now - lastEventMs_ < QUIET_MS || now - lastPumpMs_ >= PUMP_MS ||
                      SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
#if defined(SDL_VIDEO_DRIVER_X11)
    // Events the display library has read already (while a frame was shown) never wake a poll.
    if (!throughSdl && QLength(static_cast<Display*>(display_)) > 0) throughSdl = true;
#endif
    if (!throughSdl) {
        pollfd connection{fd_, POLLIN, 0};
        int ready = poll(&connection, 1, timeoutMs);
        if (ready == 0) return false;
        // A connection that broke: SDL finds out and reports it; its own wait from now on.
        if (ready > 0 && (connection.revents & (POLLERR | POLLHUP | POLLNVAL))) fd_ = -1;
        // Something arrived, or a signal came: SDL reads what there is without waiting.
        timeoutMs = 0;
    }
    lastPumpMs_ = Clock::nowMs();
    if (!SDL_WaitEventTimeout(ev, timeoutMs)) return false;
    lastEventMs_ = Clock::nowMs();
    return true;
}

} // namespace platform
