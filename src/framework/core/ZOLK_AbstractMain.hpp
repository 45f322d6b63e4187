#pragma once
#include "framework/core/ZOLK_Create.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/EventDispatcher.hpp"

#include <memory>

class ZOLK_AbstractGameLoop;

// Base of the application's main clip. It keeps the frame loop and the design size, and as soon as
// the clip is on the runtime's stage it sets up the stage layers, the keyboard and the pointer input,
// once. Built only through ZOLK_Create: the construction step sets up at once when the clip is on a
// stage already and otherwise waits for it to be added, then runs `finishConstruction`.
class ZOLK_AbstractMain : public platform::Clip, public ZOLK_TwoPhase {
public:
    ZOLK_AbstractMain(std::shared_ptr<ZOLK_AbstractGameLoop> gameLoop, int stageWidth, int stageHeight);
    ~ZOLK_AbstractMain() override;

protected:
    // Construction work of a derived class that must follow the base part; an override calls its
    // base's first.
    virtual void finishConstruction() {}

    // Owned here: nothing else holds the loop.
    std::shared_ptr<ZOLK_AbstractGameLoop> _gameLoop;

private:
    void runConstruction() final;
    void init();

    int stageWidth_;
    int stageHeight_;
    platform::ListenerId addedId_ = 0;
    bool initialised_ = false;
};
