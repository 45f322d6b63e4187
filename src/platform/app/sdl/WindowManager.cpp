/*
 * Looks on the X root window for the property a window manager sets there, and answers true
 * wherever X cannot be asked.
 */
#include "platform/app/sdl/WindowManager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

bool windowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TESSARIX_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A window manager that follows the desktop conventions names itself on the root window.
    Display* display = info.info.x11.display;
    // True creates no atom: a name nobody has interned yet cannot be a property either.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, with type None and count 0, so the count decides.
    bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &after, &data) == Success &&
                 count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

} // namespace platform
