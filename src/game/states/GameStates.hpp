#pragma once
#include "framework/states/ZOLK_StateClass.hpp"

#include <string>

// The screens reach each other by name through the class registry, so a screen can lead to another
// that is built elsewhere: a request resolves as soon as that screen's class is registered.
class GameStates {
public:
    static inline const std::string STATE_SHOW_INTERSTITIAL = "StateShowInterstitial";
    static inline const std::string STATE_ABOUT = "StateAbout";
    static inline const std::string STATE_INSTRUCTIONS = "StateInstructions";
    static inline const std::string STATE_HIGH_SCORE = "StateHighScore";

    // Registers a screen under its own name; a screen registered again is replaced.
    static void registerState(const ZOLK_StateClass& stateClass);
    // The screen registered under `name`; an unknown name is logged and gives an empty class, which
    // the loop refuses.
    static ZOLK_StateClass get(const std::string& name);
    // Every screen the game has, each under its own name; the game's loop does it before its first
    // state.
    static void registerGameStates();
};
