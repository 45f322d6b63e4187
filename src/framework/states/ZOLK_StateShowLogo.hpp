#pragma once
#include "framework/states/ZOLK_AbstractState.hpp"
#include "platform/display/Clip.hpp"

#include <cstdint>
#include <memory>

class ZOLK_SimpleWindow;

// A state that shows one clip in a window for a given time, fades it out over the last part of that
// time, and from then on calls `onFinishShowLogo` in every frame until the state is left. A derived
// state calls `showLogo` from its `create`. The fade start is set to 75 % after `create`, so only a
// value set after the state's construction changes it.
class ZOLK_StateShowLogo : public ZOLK_AbstractState {
public:
    ZOLK_StateShowLogo(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    // The fade; does nothing before showLogo and after destroy.
    void update() override;
    void destroy() override;

    int percStartFading() const { return percStartFading_; }
    void percStartFading(int percent) { percStartFading_ = percent; }
    int timeShow() const { return timeShow_; }
    const platform::ClipPtr& mcLogo() const { return mcLogo_; }

    // Shows the clip in a window at (x, y) for durationMs milliseconds of the runtime's clock.
    void showLogo(const platform::ClipPtr& logo, int x, int y, int durationMs);

protected:
    // Runs in every frame once the display time is over.
    virtual void onFinishShowLogo() {}
    void finishConstruction() override;

private:
    platform::ClipPtr mcLogo_;
    std::shared_ptr<ZOLK_SimpleWindow> window_;
    int timeShow_ = 0;
    std::int64_t startTime_ = 0;
    int percStartFading_ = 75;
};
