#include "art/symbols/Symbols.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "platform/app/App.hpp"

int main(int argc, char** argv) {
    art::registerSymbols();
    // The console's window, made with the console when the frame loop first needs it.
    ZOLK_ConsoleShell::install();
    // Until the game's main class plugs in here, the application shows an empty stage.
    return platform::runApplication(argc, argv, [](platform::Runtime&, const platform::Options&) {});
}
