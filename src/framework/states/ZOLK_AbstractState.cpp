#include "framework/states/ZOLK_AbstractState.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

void ZOLK_AbstractState::runConstruction() {
    if (auto loop = _params ? _params->gameLoop() : nullptr)
        _gameLoop = loop;
    else
        ZOLK_Console::getInstance()->addLog("ZOLK_AbstractState::Constructor", "gameloop parameter is null",
                                            ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    create();
    finishConstruction();
}
