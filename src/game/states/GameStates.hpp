#pragma once
#include "framework/states/ZOLK_StateClass.hpp"

// The screens reach each other by name through the class registry (ScreenParts::stateNamed), so a
// screen can lead to another that is built elsewhere: a request resolves once that screen's class is
// registered.
class GameStates {
public:
    // Registers a screen under its own name; a screen registered again is replaced.
    static void registerState(const ZOLK_StateClass& stateClass);
    // Every screen the game has, each under its own name; the game's loop does it before its first
    // state.
    static void registerGameStates();
};
