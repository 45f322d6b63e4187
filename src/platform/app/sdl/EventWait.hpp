#pragma once
#include <SDL.h>

namespace platform {

// Waits for the next SDL event or the timeout, as SDL_WaitEventTimeout does, but cheaper at rest on an
// X11 display. SDL pumps all its queues (and asks the display server) twice around every sleep,
// which costs a settled window about as much as its frame tick itself; so once nothing has come for a
// second, the wait sleeps on the display connection alone and lets SDL read it only when something
// arrives. SDL still pumps twice a second at rest, for what reaches it other than through the display
// (a signal, an event posted from another thread), and on every wait for a second after any event
// (an input method may answer a key some time after it). Other video drivers wait through SDL.
class EventWait {
public:
    explicit EventWait(SDL_Window* window);
    // Like SDL_WaitEventTimeout: true with an event in `ev`, false when none came in time.
    bool wait(SDL_Event* ev, int timeoutMs);

private:
    int fd_ = -1;              // the display connection, or -1 to wait through SDL
    void* display_ = nullptr;  // the X11 display
    double lastEventMs_ = 0;   // on the real clock
    double lastPumpMs_ = 0;
};

} // namespace platform
