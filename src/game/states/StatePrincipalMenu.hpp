#pragma once
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/Clip.hpp"

// The main menu: the menu backdrop with the game's title.
class StatePrincipalMenu : public ZOLK_AbstractState {
public:
    StatePrincipalMenu(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;

protected:
    void create() override;

private:
    platform::ClipPtr background_;
};
