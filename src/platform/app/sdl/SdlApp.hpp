#pragma once
#include "platform/app/App.hpp"

#include <cstdint>
#include <vector>

namespace platform {

// A real window: the 24 fps tick on the real clock, SDL mouse, touch, keyboard, text input and
// focus mapped to runtime events, and the frame presented when it changed. Without a size in the
// options the window fits the display (fittedWindowSize); the stage keeps the window's start size in
// pixels, and a resized or full-screen window shows it letterboxed (WindowFit.hpp).
int runSdlApplication(const Options& options, const Boot& boot);

// The colour of the bars beside or above a letterboxed stage: the darkest colour of the game's night
// backdrop, so the bars read as part of it.
constexpr std::uint32_t WINDOW_BAR_COLOR = 0x15173F;

// The keys that belong to the window, not to the game: F11 and Alt+Enter toggle full screen. The press
// and its release both stay with the window, also when Alt is let go before Enter.
class WindowKeys {
public:
    enum class Action { ToGame, Swallow, ToggleFullScreen };
    Action key(bool down, int sdlKeycode, int scancode, bool alt, bool repeat);

private:
    std::vector<int> held_; // scancodes pressed as window keys and not yet released
};

// The runtime key code of an SDL key, or 0 for keys the runtime has no code for.
int runtimeKeyCode(int sdlKeycode);

} // namespace platform
