/*
 * Fills the class registry with the game's eleven screens, each keyed by the name its state class
 * carries. registerGameStates runs through the list and leaves each entry to registerState, which
 * can also be called alone for a single screen.
 */
#include "game/states/GameStates.hpp"

#include "framework/utils/ZOLK_ClassResolver.hpp"
#include "game/states/StateAbout.hpp"
#include "game/states/StateChooseLevel.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "game/states/StateEnterScore.hpp"
#include "game/states/StateGameOver.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StateInstructions.hpp"
#include "game/states/StateLevelComplete.hpp"
#include "game/states/StatePlayingGame.hpp"
#include "game/states/StatePrincipalMenu.hpp"
#include "game/states/StateShowInterstitial.hpp"

void GameStates::registerState(const ZOLK_StateClass& stateClass) {
    ZOLK_ClassResolver::registerClass(stateClass, stateClass.name(), true);
}

void GameStates::registerGameStates() {
    // A screen missing from this list cannot be found by name unless something else registers it;
    // a new one needs its header above and its stateClass() here.
    for (const auto& cls : {StatePrincipalMenu::stateClass(), StateChooseModePlay::stateClass(),
                            StateChooseLevel::stateClass(), StateAbout::stateClass(), StateInstructions::stateClass(),
                            StateHighScore::stateClass(), StateShowInterstitial::stateClass(),
                            StatePlayingGame::stateClass(), StateLevelComplete::stateClass(),
                            StateGameOver::stateClass(), StateEnterScore::stateClass()})
        registerState(cls);
}
