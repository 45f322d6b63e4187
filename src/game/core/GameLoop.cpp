/*
 * Starts the game on the framework's loop. Creation requests StateInitApplication as the first
 * state, and finishing the construction publishes the platform and device numbers given to the
 * constructor and fills GetLevelsData with one new level manager per mode. The Quillfen high-score
 * hook is kept apart from the loop object, so it can be set or read without one.
 */
#include "game/core/GameLoop.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "game/gamePlay/levels/LevelAction.hpp"
#include "game/gamePlay/levels/LevelActionPlus.hpp"
#include "game/gamePlay/levels/LevelArcade.hpp"
#include "game/gamePlay/levels/LevelChaos.hpp"
#include "game/gamePlay/levels/LevelClassic.hpp"
#include "game/gamePlay/levels/LevelLineUp.hpp"
#include "game/gamePlay/levels/LevelPuzzle.hpp"
#include "game/gamePlay/levels/LevelQuest.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "game/states/StateInitApplication.hpp"

namespace game {

namespace {
// Serves as the registry key as well as the storage: getter and setter must name this same type to
// reach the same hook.
struct QuillfenHook {
    GameLoop::QuillfenHighScores hook;
};
} // namespace

// A hook that was never set is an empty std::function, and calling that throws
// std::bad_function_call, so test it first.
const GameLoop::QuillfenHighScores& GameLoop::QUILLFEN_HIGHSCORES() {
    return ZOLK_Singleton::registry<QuillfenHook>().hook;
}

void GameLoop::QUILLFEN_HIGHSCORES(QuillfenHighScores hook) {
    ZOLK_Singleton::registry<QuillfenHook>().hook = std::move(hook);
}

GameLoop::GameLoop(const ZOLK_CreateKey& key, int platform, int device, int frameRate)
    : ZOLK_AbstractGameLoop(key, frameRate), platform_(platform), device_(device) {}

void GameLoop::create() {
    ZOLK_AbstractGameLoop::create();
    changeState(StateInitApplication::stateClass());
}

void GameLoop::finishConstruction() {
    ZOLK_AbstractGameLoop::finishConstruction();
    auto device = ZOLK_CurrentDevice::getInstance();
    device->currentPlatform(platform_);
    device->currentDevice(device_);

    // Each setter pairs with one manager type, so a new mode needs its own line here.
    auto levels = GetLevelsData::getInstance();
    levels->classicLevel(ZOLK_Create<LevelClassic>());
    levels->puzzleLevel(ZOLK_Create<LevelPuzzle>());
    levels->actionLevel(ZOLK_Create<LevelAction>());
    levels->actionPlusLevel(ZOLK_Create<LevelActionPlus>());
    levels->questLevel(ZOLK_Create<LevelQuest>());
    levels->chaosLevel(ZOLK_Create<LevelChaos>());
    levels->lineUpLevel(ZOLK_Create<LevelLineUp>());
    levels->arcadeLevel(ZOLK_Create<LevelArcade>());
}

} // namespace game
