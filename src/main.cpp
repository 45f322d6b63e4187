#include "art/symbols/Symbols.hpp"
#include "platform/app/App.hpp"

int main(int argc, char** argv) {
    art::registerSymbols();
    // Until the game's main class plugs in here, the application shows an empty stage.
    return platform::runApplication(argc, argv, [](platform::Runtime&, const platform::Options&) {});
}
