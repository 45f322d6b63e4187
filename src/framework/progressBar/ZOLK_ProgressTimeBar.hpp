#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "platform/display/Clip.hpp"

#include <cstdint>
#include <functional>
#include <memory>

// A bar drawn as a timeline clip from empty to full, driven by the runtime's millisecond clock.
// Each frame of a run shows the frame elapsed × frames ÷ duration (counted down when inverted);
// once that position passes 100 the run is over: the clip is hidden and the callback runs once.
// Time spent paused does not count. A run of 0 ms or less is over at its first update.
//
// Built with ZOLK_Create; it is on the frame loop's list from construction to destroy.
class ZOLK_ProgressTimeBar : public ICommonBehaviour,
                             public ZOLK_TwoPhase,
                             public std::enable_shared_from_this<ZOLK_ProgressTimeBar> {
public:
    using Callback = std::function<void()>;
    // The position past which a run is over.
    static constexpr std::int64_t RUN_OUT_POSITION = 100;

    // The clip is not owned; it is hidden and stopped on frame 1.
    ZOLK_ProgressTimeBar(const ZOLK_CreateKey& key, platform::ClipPtr source, int id, Callback callback)
        : ZOLK_TwoPhase(key), _source(std::move(source)), _id(id), _callback(std::move(callback)) {}

    bool invert() const { return _invert; }
    void invert(bool value) { _invert = value; }
    int id() const { return _id; }
    bool pause() const { return _pause; }
    bool active() const { return _active; }

    // Starts a run from now (also during a run); leaves the pause flag as it is.
    void start(int durationMs);
    void update() override;
    void setPauseOn();
    void setPauseOff();
    // Drops the clip and leaves the frame loop.
    void destroy() override;

private:
    void runConstruction() final;
    void showFrame(std::int64_t frame);

    platform::ClipPtr _source;
    int _id;
    Callback _callback;
    bool _pause = false;
    bool _active = false;
    bool _invert = false;
    std::int64_t _duration = 0;
    std::int64_t _startTime = 0;
    std::int64_t _pauseTotal = 0;
    std::int64_t _pauseStart = 0;
    int _totalFrames = 0;
    bool subscribed_ = false;
};

using ZOLK_ProgressTimeBarPtr = std::shared_ptr<ZOLK_ProgressTimeBar>;
