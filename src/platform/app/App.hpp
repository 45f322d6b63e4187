#pragma once
#include "platform/app/Options.hpp"
#include "platform/app/Runtime.hpp"

#include <functional>

namespace platform {

// Builds the application on the runtime (the main class goes on the stage here).
using Boot = std::function<void(Runtime&, const Options&)>;

// The exit code of a run refused because another process runs the game on the same data directory.
inline constexpr int ALREADY_RUNNING = 3;

// Parses the command line, picks the backend (a window, or headless), boots and runs.
// Returns the process exit code.
int runApplication(int argc, const char* const* argv, const Boot& boot);
int runApplication(const Options& options, const Boot& boot);

// Keys as they arrive from a keyboard: Escape is the device Back key on the desktop, and the
// device keys go to the application; everything else goes to the stage.
void keyboardDown(Runtime& rt, int keyCode, unsigned charCode = 0, bool ctrl = false, bool shift = false,
                  bool alt = false);
void keyboardUp(Runtime& rt, int keyCode, unsigned charCode = 0, bool ctrl = false, bool shift = false,
                bool alt = false);

} // namespace platform
