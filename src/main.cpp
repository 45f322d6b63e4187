#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/app/App.hpp"

int main(int argc, char** argv) {
    return platform::runApplication(argc, argv, [](platform::Runtime& rt, const platform::Options&) {
        art::registerSymbols();
        // The synthesis runs on a worker while the start-up goes on.
        art::GameSounds::registerSounds();
        ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
        // The main clip lives as long as the stage holds it.
        ZOLK_Create<Tessarix_android>(rt.application(), rt.stagePtr());
    });
}
