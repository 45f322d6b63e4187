#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "platform/app/App.hpp"

int main(int argc, char** argv) {
    art::registerSymbols();
    // The console's window, made with the console when the frame loop first needs it.
    ZOLK_ConsoleShell::install();
    return platform::runApplication(argc, argv, [](platform::Runtime& rt, const platform::Options&) {
        art::GameSounds::registerSounds();
        ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
        // The main clip lives as long as the stage holds it.
        ZOLK_Create<Tessarix_android>(rt.application(), rt.stagePtr());
    });
}
