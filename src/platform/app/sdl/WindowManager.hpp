#pragma once

struct SDL_Window;

namespace platform {

// Whether a window manager runs for the window's display. Without one (a bare X server, as under the
// window tests, or a kiosk) nobody acts on a request for full screen or maximising: the window must
// place itself. Displays other than X always have one (a compositor).
bool windowManagerRunning(SDL_Window* window);

} // namespace platform
