// Linked into every test executable that has the framework. The console is plugged in as the game's
// start-up plugs it in, so that whatever the framework logs reaches its store, as in the game.
#include "framework/system/debug/console/ZOLK_Console.hpp"

namespace {

[[maybe_unused]] const bool consoleInstalled = [] {
    ZOLK_Console::install();
    return true;
}();

} // namespace
