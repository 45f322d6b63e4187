#pragma once
#include "framework/states/ZOLK_StateClass.hpp"
#include "framework/states/ZOLK_StateShowLogo.hpp"
#include "platform/display/Shape.hpp"

namespace game {

// The maker's logo for two seconds over a white backdrop; then the launch count goes to the user-data
// service and the main menu follows.
class StateShowLogo : public ZOLK_StateShowLogo {
public:
    static constexpr int TIME_SHOW_MS = 2000;

    StateShowLogo(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_StateShowLogo(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;

protected:
    void create() override;
    void finishConstruction() override;
    void onFinishShowLogo() override;

private:
    platform::SpritePtr backdrop_;
};

} // namespace game
