#pragma once
#include "platform/app/App.hpp"

namespace platform {

// A real window: the 24 fps tick on the real clock, SDL mouse, touch, keyboard, text input and
// focus mapped to runtime events, and the frame presented when it changed.
int runSdlApplication(const Options& options, const Boot& boot);

// The runtime key code of an SDL key, or 0 for keys the runtime has no code for.
int runtimeKeyCode(int sdlKeycode);

} // namespace platform
