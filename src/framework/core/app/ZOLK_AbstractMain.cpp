/*
 * Sets up the application's main clip once it is on a runtime stage: stage layers first, then
 * keyboard, then pointer input. The construction step either finds the clip on a stage and calls
 * init directly, or leaves a listener that calls it later. Both routes meet in init, where
 * initialised_ keeps the set-up to one run.
 */
#include "framework/core/app/ZOLK_AbstractMain.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Stage.hpp"

ZOLK_AbstractMain::ZOLK_AbstractMain(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractGameLoop> gameLoop,
                                     int stageWidth, int stageHeight, platform::StagePtr runtimeStage)
    : ZOLK_TwoPhase(key),
      _gameLoop(std::move(gameLoop)),
      stageWidth_(stageWidth),
      stageHeight_(stageHeight),
      runtimeStage_(std::move(runtimeStage)) {}

ZOLK_AbstractMain::~ZOLK_AbstractMain() {
    if (addedId_) removeEventListener(platform::EventType::ADDED_TO_STAGE, addedId_);
}

void ZOLK_AbstractMain::runConstruction() {
    // Moving the member out empties it, so the clip stops holding the stage after this step. A
    // clip that already has a parent stays where it is.
    if (auto stage = std::move(runtimeStage_); stage && !parent()) stage->addChild(shared_from_this());
    if (isOnStage()) {
        init();
    } else {
        // The listener lives on this clip, so it cannot outlive it.
        addedId_ = addEventListener(platform::EventType::ADDED_TO_STAGE, [this](platform::Event&) { init(); });
    }
    finishConstruction();
}

void ZOLK_AbstractMain::init() {
    platform::Stage* onStage = this->stage();
    if (initialised_ || !onStage) return;
    initialised_ = true;
    // The id is non-zero just when set-up had to wait; zeroing it tells the destructor that there
    // is no listener left to remove.
    if (addedId_) {
        removeEventListener(platform::EventType::ADDED_TO_STAGE, addedId_);
        addedId_ = 0;
    }
    auto stage = std::static_pointer_cast<platform::Stage>(onStage->shared_from_this());
    ZOLK_Stage::getInstance()->initStage(std::static_pointer_cast<platform::DisplayContainer>(shared_from_this()),
                                         stageWidth_, stageHeight_);
    ZOLK_InputKeyboard::getInstance()->init(stage);
    ZOLK_InputMouse::getInstance()->init(stage);
}
