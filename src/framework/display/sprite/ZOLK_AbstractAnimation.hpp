#pragma once
#include "framework/display/sprite/IAnimation.hpp"
#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The playback state of an animated sprite. Built with ZOLK_Create: the construction step runs the
// sprite's part and then `create`, the most-derived override. The starting state (no animation,
// frame 0, forward, no loop, not playing) is set by the constructor, so animations that a derived
// constructor registers or plays survive the construction step.
class ZOLK_AbstractAnimation : public ZOLK_AbstractSprite, public IAnimation {
public:
    using Callback = std::function<void()>;
    explicit ZOLK_AbstractAnimation(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr);

    // To be supplied by a concrete player.
    virtual bool deleteAnimation(const std::string& name);
    virtual unsigned getTotalFramesByAnimation(const std::string& name);
    virtual unsigned getTotalFramesCurrentAnimation();
    virtual unsigned getCurrentFrame();
    virtual std::string getCurrentAnimationName();
    virtual bool hasAnimation(const std::string& name);
    virtual bool playAnimation(const std::string& name, bool loop = true);

    void resume() override;
    void stop() override;
    bool gotoFrameAndStop(unsigned frame) override;
    bool gotoFrameAndPlay(unsigned frame) override;
    void playReverse() override { _frameStep = -_frameStep; }
    void playBackward() { _frameStep = -1; }
    void playForward() { _frameStep = 1; }

    bool isPlaying() const { return _isPlaying; }
    bool loopEnabled() const { return _loop; }

    void destroy() override;

protected:
    // The sprite's part, then `create`; a player's own work goes in `create` or `finishConstruction`.
    void constructBase() final;
    // The hook of a derived player, run in the construction step; the base's starting state is
    // already in place by then.
    virtual void create() {}
    virtual void updateCurrentFrame();
    virtual unsigned normalizeFrame(unsigned frame);

    // Shared with the library and other sprites; never destroyed here.
    std::map<std::string, std::shared_ptr<ZOLK_SpriteAnimation>> _buffer;
    unsigned _currentFrame = 0;
    bool _isPlaying = false;
    std::int32_t _frameStep = 1;
    bool _loop = false;
    Callback _endAnimationCallback;
};

using ZOLK_AbstractAnimationPtr = std::shared_ptr<ZOLK_AbstractAnimation>;
