#pragma once
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"

namespace game {

// The first state, current for one frame: the layout metrics and the animations every later screen
// shares, then the logo.
class StateInitApplication : public ZOLK_AbstractState {
public:
    StateInitApplication(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    // Registers the built-in English texts and makes them the default language.
    static void createLanguajes();

protected:
    void create() override;

private:
    // Every cube, star and explosion of the run takes its frames from these; they are rasterised here
    // once.
    void createAnimations();
};

} // namespace game
