/*
 * Moves a clip along with the clock: start records the time, and update turns the time since then,
 * less the pauses, into a frame or ends the run. The frame loop's subscription is separate from a
 * run, so update returns at once while the bar is inactive or paused.
 */
#include "framework/progressBar/ZOLK_ProgressTimeBar.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "platform/system/Clock.hpp"

#include <algorithm>
#include <limits>

void ZOLK_ProgressTimeBar::runConstruction() {
    // shared_from_this needs an owning shared_ptr, which does not exist yet inside the
    // constructor.
    subscribed_ = ZOLK_FrameLists::suscribeElement(shared_from_this());
    if (!_source) {
        ZOLK_LogSink::log("ZOLK_ProgressTimeBar::ZOLK_ProgressTimeBar", "The source is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _totalFrames = _source->totalFrames();
    _source->setVisible(false);
    _source->gotoAndStop(1);
}

void ZOLK_ProgressTimeBar::showFrame(std::int64_t frame) {
    if (!_source) return;
    // The clip shows its first frame for numbers below 1 and its last for numbers past its end.
    frame = std::clamp<std::int64_t>(frame, 1, std::max(1, _totalFrames));
    _source->gotoAndStop(int(frame));
}

void ZOLK_ProgressTimeBar::start(int durationMs) {
    _active = true;
    _duration = durationMs;
    _startTime = platform::Clock::getTimer();
    _pauseTotal = 0;
    if (_source) {
        _source->setVisible(true);
        _source->gotoAndStop(1);
    }
}

void ZOLK_ProgressTimeBar::update() {
    if (!_active || _pause) return;
    const std::int64_t elapsed = platform::Clock::getTimer() - (_startTime + _pauseTotal);
    std::int64_t position = 0;
    // With 100 frames and 2000 ms, 1000 ms gives position 50, and the run ends at 2020 ms, when
    // the position reaches 101.
    if (_duration > 0) position = elapsed * _totalFrames / _duration;
    else if (_totalFrames > 0) position = std::numeric_limits<std::int64_t>::max(); // no time to run: over at once
    if (position > RUN_OUT_POSITION) {
        // Cleared before the callback, so that a start made there is not switched off again.
        _active = false;
        if (_source) {
            _source->setVisible(false);
            showFrame(_invert ? _totalFrames : 1);
        }
        // A copy is called, because destroy inside the callback clears _callback.
        auto callback = _callback;
        if (callback) callback();
        return;
    }
    showFrame(_invert ? _totalFrames - position : position);
}

void ZOLK_ProgressTimeBar::setPauseOn() {
    if (!_active || _pause) return;
    _pause = true;
    _pauseStart = platform::Clock::getTimer();
}

void ZOLK_ProgressTimeBar::setPauseOff() {
    if (!_active || !_pause) return;
    _pause = false;
    _pauseTotal += platform::Clock::getTimer() - _pauseStart;
}

void ZOLK_ProgressTimeBar::destroy() {
    // Keeps the object alive to the end of this call, even if the frame list held the last other
    // reference.
    auto self = shared_from_this();
    _source = nullptr;
    _active = false;
    _callback = nullptr;
    if (subscribed_) {
        subscribed_ = false;
        ZOLK_FrameLists::unsuscribeElement(self);
    }
}
