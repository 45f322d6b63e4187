#pragma once
#include "framework/core/ZOLK_Create.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Stage.hpp"

#include <memory>

class ZOLK_AbstractGameLoop;

// Base of the application's main clip. It keeps the frame loop and the design size, and as soon as
// the clip is on the runtime's stage it sets up the stage layers, the keyboard and the pointer input,
// once. Two-phase (ZOLK_Create).
//
// The application's main clip is the runtime's root: the runtime hands its stage to the
// constructor, the construction step puts the clip on it and sets up at once, and only then runs
// `finishConstruction`, where the application does its start-up with the layers and the input in
// place:
//     class Game : public ZOLK_AbstractMain {
//     public:
//         Game(const ZOLK_CreateKey& key, platform::StagePtr stage)
//             : ZOLK_AbstractMain(key, ZOLK_Create<GameLoop>(), 640, 960, std::move(stage)) {}
//     protected:
//         void finishConstruction() override { ZOLK_AbstractMain::finishConstruction(); ...start-up... }
//     };
//     auto game = ZOLK_Create<Game>(runtime.stagePtr());
// Without a stage the clip sets up when it is first added to one (`finishConstruction` has run by
// then, without layers).
class ZOLK_AbstractMain : public platform::Clip, public ZOLK_TwoPhase {
public:
    ZOLK_AbstractMain(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractGameLoop> gameLoop, int stageWidth,
                      int stageHeight, platform::StagePtr runtimeStage = nullptr);
    ~ZOLK_AbstractMain() override;

protected:
    // Owned here: nothing else holds the loop.
    std::shared_ptr<ZOLK_AbstractGameLoop> _gameLoop;

private:
    void runConstruction() final;
    void init();

    int stageWidth_;
    int stageHeight_;
    // Held only until the construction step has put the clip on it.
    platform::StagePtr runtimeStage_;
    platform::ListenerId addedId_ = 0;
    bool initialised_ = false;
};

using ZOLK_AbstractMainPtr = std::shared_ptr<ZOLK_AbstractMain>;
