#pragma once
#include "framework/display/sprite/IAnimation.hpp"
#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// The playback state of an animated sprite. The construction step runs create() once the object
// is fully built, so a subclass's override is the one that runs.
class ZOLK_AbstractAnimation : public ZOLK_AbstractSprite, public IAnimation {
public:
    using Callback = std::function<void()>;
    explicit ZOLK_AbstractAnimation(Callback endAnimationCallback = nullptr);
    static std::shared_ptr<ZOLK_AbstractAnimation> make(Callback endAnimationCallback = nullptr);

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
    void construct() override;
    virtual void create();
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
