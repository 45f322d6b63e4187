#include "Boot.hpp"

#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "platform/app/Runtime.hpp"

namespace tessarix {

void registerOnce() {
    static const bool once = [] {
        art::registerSymbols();
        art::GameSounds::registerSounds();
        // The console's window, made with the console when the frame loop first needs it.
        ZOLK_ConsoleShell::install();
        return true;
    }();
    (void)once;
}

std::shared_ptr<Tessarix_android> boot(platform::Runtime& rt) {
    registerOnce();
    ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
    return ZOLK_Create<Tessarix_android>(rt.application(), rt.stagePtr());
}

} // namespace tessarix
