#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/states/ZOLK_AbstractStateParameters.hpp"
#include "framework/states/ZOLK_StateTypes.hpp"

#include <memory>

class ZOLK_AbstractGameLoop;

// Base of every screen state. Built only through ZOLK_Create (the loop does it from a
// ZOLK_StateClass): the constructor keeps the parameters, the construction step takes the loop from
// them, runs `create` and then `finishConstruction` of each class, base first.
class ZOLK_AbstractState : public ICommonBehaviour, public ZOLK_TwoPhase,
                           public std::enable_shared_from_this<ZOLK_AbstractState> {
public:
    explicit ZOLK_AbstractState(std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : _params(std::move(params)) {}

    // Called by the loop right after `update` in every frame; serves a resource wait, and does
    // nothing while none runs.
    virtual void updateProgress() {}
    void update() override {}
    void destroy() override {}
    int state() const { return _state; }

protected:
    // Builds the screen.
    virtual void create() {}
    // Construction work that must follow `create`; an override calls its base's first.
    virtual void finishConstruction() {}

    int _state = ZOLK_StateTypes::READY;
    std::shared_ptr<ZOLK_AbstractStateParameters> _params;
    // Weak: the loop owns its current state.
    std::weak_ptr<ZOLK_AbstractGameLoop> _gameLoop;

private:
    void runConstruction() final;
};
