#include "framework/states/ZOLK_StateShowLogo.hpp"

#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "platform/system/Clock.hpp"

#include <algorithm>

void ZOLK_StateShowLogo::finishConstruction() {
    ZOLK_AbstractState::finishConstruction();
    percStartFading_ = 75;
}

void ZOLK_StateShowLogo::showLogo(const platform::ClipPtr& logo, int x, int y, int durationMs) {
    // A second call replaces the first window rather than leaving it on the stage.
    if (window_) window_->destroy();
    mcLogo_ = logo;
    window_ = ZOLK_Create<ZOLK_SimpleWindow>("0", logo);
    window_->show();
    window_->setPosition(x, y);
    timeShow_ = durationMs;
    startTime_ = platform::Clock::getTimer();
}

void ZOLK_StateShowLogo::update() {
    if (!window_) return;
    const std::int64_t elapsed = platform::Clock::getTimer() - startTime_;
    // A display time of zero or less is over at once.
    if (elapsed > timeShow_ || timeShow_ <= 0) {
        window_->setAlpha(0);
        onFinishShowLogo();
        return;
    }
    const std::int64_t percent = elapsed * 100 / timeShow_;
    if (percent < percStartFading_) return;
    // A fade that starts at 100 % or later has no span: the clip is gone as soon as it is reached.
    double fade = 1.0;
    if (percStartFading_ < 100)
        fade = std::min(1.0, double(percent - percStartFading_) / (100.0 - percStartFading_));
    window_->setAlpha(1.0 - fade);
}

void ZOLK_StateShowLogo::destroy() {
    ZOLK_AbstractState::destroy();
    if (window_) window_->destroy();
    window_.reset();
    mcLogo_.reset();
}
