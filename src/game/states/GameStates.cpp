#include "game/states/GameStates.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/utils/ZOLK_ClassResolver.hpp"
#include "game/states/StateChooseLevel.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "game/states/StatePrincipalMenu.hpp"

void GameStates::registerState(const ZOLK_StateClass& stateClass) {
    ZOLK_ClassResolver::registerClass(stateClass, stateClass.name(), true);
}

ZOLK_StateClass GameStates::get(const std::string& name) {
    auto cls = ZOLK_ClassResolver::getClass(name, false).as<ZOLK_StateClass>();
    if (!cls) ZOLK_Console::log("GameStates::get", "No screen is registered as " + name, ZOLK_ConsoleMessageTypes::ERROR);
    return cls;
}

void GameStates::registerGameStates() {
    registerState(StatePrincipalMenu::stateClass());
    registerState(StateChooseModePlay::stateClass());
    registerState(StateChooseLevel::stateClass());
}
