/*
 * Declares a sprite that shows one current animation, picked by name from those added to it. An
 * animation is handed in directly or named by package and key, and playback is steered by name or
 * by jumping to a frame. The frame position lives in the inherited `_currentFrame`, while the
 * animation being shown is held here.
 */
#pragma once
#include "framework/display/sprite/ZOLK_AbstractAnimation.hpp"

#include <memory>
#include <string>

// The player: named animations (its own or shared from the library), one frame per tick.
class ZOLK_AnimatedSprite : public ZOLK_AbstractAnimation {
public:
    explicit ZOLK_AnimatedSprite(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr);

    const std::shared_ptr<ZOLK_SpriteAnimation>& currentAnimation() const { return currentAnimation_; }

    bool addAnimation(const std::string& name, const std::shared_ptr<ZOLK_SpriteAnimation>& animation);
    bool addAnimationFromLibrary(const std::string& name, const std::string& package, const std::string& key);
    bool replaceAnimation(const std::string& name, const std::shared_ptr<ZOLK_SpriteAnimation>& animation);
    bool replaceAnimationFromLibrary(const std::string& name, const std::string& package, const std::string& key);
    // Pixel overlap of the two shown frames; a hit gives this sprite a glow.
    bool checkCollision(const std::shared_ptr<ZOLK_AnimatedSprite>& other);
    bool deleteAnimation(const std::string& name) override;
    unsigned getTotalFramesCurrentAnimation() override;
    unsigned getTotalFramesByAnimation(const std::string& name) override;
    unsigned getCurrentFrame() override { return _currentFrame; }
    // "" when nothing is current.
    std::string getCurrentAnimationName() override;
    bool hasAnimation(const std::string& name) override;
    bool playAnimation(const std::string& name, bool loop = true) override;
    bool gotoFrameAndStop(unsigned frame) override;
    bool gotoFrameAndPlay(unsigned frame) override;

    void destroy() override;
    void update() override;

protected:
    void updateCurrentFrame() override;
    unsigned normalizeFrame(unsigned frame) override;

private:
    void showFrame(unsigned frame);
    // Shared ownership matters to the library: while this pointer is set, the animation's use
    // count stays above one when the library drops its entry, so the pixels on show are not
    // disposed of. Null means nothing is current.
    std::shared_ptr<ZOLK_SpriteAnimation> currentAnimation_;
};

using ZOLK_AnimatedSpritePtr = std::shared_ptr<ZOLK_AnimatedSprite>;
