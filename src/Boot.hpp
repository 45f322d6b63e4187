#pragma once
#include <memory>

namespace platform {
class Runtime;
}
class Tessarix_android;

// The start-up of the game in its order, for main and for the tests and benches that run the real
// game in one process.
namespace tessarix {

// What every start of the game in a process shares, once per process: the art's symbols and
// sounds, and the debug console with its window. Further calls do nothing.
void registerOnce();

// Starts the game on a runtime: what registerOnce registers, the runtime's stage handed to the
// framework first, then the main class, whose construction is the rest of the start-up. The stage
// holds the main clip; the caller may keep it too.
std::shared_ptr<Tessarix_android> boot(platform::Runtime& rt);

} // namespace tessarix
