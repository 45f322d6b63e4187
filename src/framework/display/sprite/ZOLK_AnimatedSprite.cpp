/*
 * Plays named frame animations on the sprite's one bitmap. Animations are registered under a name,
 * directly or from the library; playAnimation makes one current, and update then shows the current
 * frame and moves the counter one step in the current direction. Pixels and offset are changed in
 * showFrame, while updateCurrentFrame touches just the counter and the playing flag. The counter
 * runs from 1 but rests at 0 or one past the last frame after a run without looping, so it passes
 * through normalizeFrame before update or checkCollision uses it to fetch a frame.
 */
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"

#include <algorithm>

ZOLK_AnimatedSprite::ZOLK_AnimatedSprite(const ZOLK_CreateKey& key, Callback endAnimationCallback)
    : ZOLK_AbstractAnimation(key, std::move(endAnimationCallback)) {}

bool ZOLK_AnimatedSprite::addAnimation(const std::string& name, const std::shared_ptr<ZOLK_SpriteAnimation>& animation) {
    // An invalid name, a null animation and a name already taken are refused with the same
    // message. Refusing null here lets later code use the entries in _buffer without a check.
    if (!ZOLK_StringTools::validateString(name) || !animation || _buffer.count(name)) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::addAnimation", "The animation already exists",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    _buffer[name] = animation;
    return true;
}

bool ZOLK_AnimatedSprite::addAnimationFromLibrary(const std::string& name, const std::string& package,
                                                  const std::string& key) {
    if (!ZOLK_StringTools::validateString(name) || !ZOLK_StringTools::validateString(package) ||
        !ZOLK_StringTools::validateString(key) || _buffer.count(name)) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::addAnimationFromLibrary", "One of the parameters is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    auto animation = ZOLK_AnimationLibrary::getInstance()->getAnimation(package, key);
    if (!animation) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::addAnimationFromLibrary",
                          "Doesn't exists the animation key in the library", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // The map shares the library's object, so erasing the entry later drops this sprite's
    // reference and leaves the library's copy alone.
    _buffer[name] = animation;
    return true;
}

bool ZOLK_AnimatedSprite::replaceAnimation(const std::string& name,
                                           const std::shared_ptr<ZOLK_SpriteAnimation>& animation) {
    if (!ZOLK_StringTools::validateString(name) || !animation || !_buffer.count(name)) return false;
    // currentAnimation_ holds its own reference, so replacing the animation being played changes
    // nothing on screen until playAnimation is called again with this name.
    _buffer[name] = animation;
    return true;
}

bool ZOLK_AnimatedSprite::replaceAnimationFromLibrary(const std::string& name, const std::string& package,
                                                      const std::string& key) {
    if (!ZOLK_StringTools::validateString(name) || !ZOLK_StringTools::validateString(package) ||
        !ZOLK_StringTools::validateString(key) || !_buffer.count(name)) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::replaceAnimationFromLibrary", "One of the parameters is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    auto animation = ZOLK_AnimationLibrary::getInstance()->getAnimation(package, key);
    if (!animation) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::replaceAnimationFromLibrary",
                          "Doesn't exists the animation key in the library", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    return replaceAnimation(name, animation);
}

// Tests in two stages: the cheap rectangle check rules out distant pairs, then the pixels of both
// current frames are compared. The outcome of the pixel test also shows on this sprite as a glow,
// set on a hit and cleared on a miss; the other sprite's filters are not touched.
bool ZOLK_AnimatedSprite::checkCollision(const std::shared_ptr<ZOLK_AnimatedSprite>& other) {
    if (!other) return false;
    // Both rectangles in the space of the stage container; without one, in that of the top of the tree.
    const auto& container = ZOLK_Stage::getInstance()->stage();
    const platform::DisplayObject* space = container ? container.get() : root();
    platform::Rect a = getBounds(space == this ? nullptr : space);
    platform::Rect b = other->getBounds(space == other.get() ? nullptr : space);
    // The comparisons are strict, so rectangles that just share an edge go on to the pixel test: a
    // right edge at 50 against a left edge at 50 is not ruled out.
    if (a.right() < b.left() || a.left() > b.right() || a.bottom() < b.top() || a.top() > b.bottom()) return false;
    // A sprite with nothing to show cannot touch anything.
    if (!currentAnimation_ || !other->currentAnimation_) return false;
    // The counter may lie outside the animation after a finished run. With 5 frames it rests at 6,
    // which is brought back to 5, the frame still on screen.
    auto fa = currentAnimation_->getFrame(normalizeFrame(_currentFrame));
    auto fb = other->currentAnimation_->getFrame(other->normalizeFrame(other->_currentFrame));
    if (!fa || !fb || !fa->bData() || !fb->bData()) return false;
    if (fa->bData()->hitTest({a.x, a.y}, 1, *fb->bData(), {b.x, b.y}, 1)) {
        setFilters({platform::GlowFilter{}});
        return true;
    }
    setFilters({});
    return false;
}

bool ZOLK_AnimatedSprite::deleteAnimation(const std::string& name) {
    if (!ZOLK_StringTools::validateString(name) || !_buffer.count(name)) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::deleteAnimation", "The animation doesn't exists or is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // Being current is what counts, not _isPlaying: a stopped animation stays current and is
    // refused as well.
    if (currentAnimation_ && currentAnimation_->name() == name) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::deleteAnimation", "The animation is playing",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    _buffer.erase(name);
    return true;
}

unsigned ZOLK_AnimatedSprite::getTotalFramesCurrentAnimation() {
    if (!currentAnimation_) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::getTotalFramesCurrentAnimation",
                          "There isn't a current animation playing", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    return currentAnimation_->frameCount();
}

unsigned ZOLK_AnimatedSprite::getTotalFramesByAnimation(const std::string& name) {
    // An invalid name is mapped to end(), so it shares the error path of a name that is not
    // registered.
    auto it = ZOLK_StringTools::validateString(name) ? _buffer.find(name) : _buffer.end();
    if (it == _buffer.end()) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::getTotalFramesByAnimation", "The animation doesn't exists or is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    return it->second->frameCount();
}

std::string ZOLK_AnimatedSprite::getCurrentAnimationName() {
    if (!currentAnimation_) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::getCurrentAnimationName", "There isn't a current animation playing",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return "";
    }
    return currentAnimation_->name();
}

// Logs nothing on a miss, so it suits a caller that wants to probe for a name before playing it.
bool ZOLK_AnimatedSprite::hasAnimation(const std::string& name) { return _buffer.count(name) > 0; }

// Starts the named animation at frame 1, even if it is already the current one. A refused name
// returns before any state changes, so whatever was playing goes on. The direction carries over
// from earlier calls.
bool ZOLK_AnimatedSprite::playAnimation(const std::string& name, bool loop) {
    if (!ZOLK_StringTools::validateString(name)) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::playAnimation", "The parameter is null or empty",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    auto it = _buffer.find(name);
    if (it == _buffer.end()) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::playAnimation", "The animation doesn't exists",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    _loop = loop;
    _isPlaying = true;
    currentAnimation_ = it->second;
    showFrame(1);
    return true;
}

bool ZOLK_AnimatedSprite::gotoFrameAndStop(unsigned frame) {
    if (!currentAnimation_) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::gotoFrameAndStop", "The current animation is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // A frame beyond the range is clamped rather than refused: with 5 frames, 9 shows 5 and 0
    // shows 1.
    showFrame(normalizeFrame(frame));
    _isPlaying = false;
    return true;
}

bool ZOLK_AnimatedSprite::gotoFrameAndPlay(unsigned frame) {
    if (!currentAnimation_) {
        ZOLK_LogSink::log("ZOLK_AnimatedSprite::gotoFrameAndPlay", "The current animation is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    showFrame(normalizeFrame(frame));
    _isPlaying = true;
    return true;
}

void ZOLK_AnimatedSprite::destroy() {
    ZOLK_AbstractAnimation::destroy();
    // The frame pass may still call update after destroy; with the flag cleared, update returns
    // before it shows or advances a frame.
    stop();
    currentAnimation_.reset();
    _buffer.clear();
    if (_bitmap) {
        removeChild(_bitmap);
        // From here on showFrame returns early and getPixel32 logs an error and gives 0, because
        // both test for a null bitmap.
        _bitmap.reset();
    }
}

void ZOLK_AnimatedSprite::showFrame(unsigned frame) {
    _currentFrame = frame;
    if (!_bitmap) return;
    auto entry = currentAnimation_ ? currentAnimation_->getFrame(frame) : nullptr;
    if (!entry) {
        // An animation without frames shows nothing.
        if (_bitmap->bitmapData()) _bitmap->setBitmapData(nullptr);
        return;
    }
    // Re-pointing at the same pixels would mark the screen changed for nothing.
    if (_bitmap->bitmapData() != entry->bData()) _bitmap->setBitmapData(entry->bData());
    // The negated offset places the frame's reference point on the sprite's origin: a point of
    // (12, 30) puts the bitmap at (-12, -30). Frames of different sizes thus stay aligned on that
    // point.
    _bitmap->setPosition(-entry->point().x, -entry->point().y);
}

unsigned ZOLK_AnimatedSprite::normalizeFrame(unsigned frame) {
    if (!currentAnimation_) return 1;
    unsigned n = currentAnimation_->frameCount();
    // The order of the two clamps matters for an animation without frames: any number first
    // becomes 0 and is then raised to 1, so the result is at least 1.
    if (frame >= n) frame = n;
    if (frame == 0) frame = 1;
    return frame;
}

// Moves the counter one step and handles both ends. With 5 frames and looping, forward goes from 5
// to 1 and backward from 1 to 5. Without looping, playback stops and the counter is parked at 6 or
// 0, outside the range, so that update does not take it for the end frame again.
void ZOLK_AnimatedSprite::updateCurrentFrame() {
    unsigned n = currentAnimation_ ? currentAnimation_->frameCount() : 0;
    if (_frameStep >= 0) {
        if (_currentFrame >= n) {
            if (!_loop) {
                stop();
                _currentFrame = n + 1;
            } else {
                _currentFrame = 1;
            }
        } else {
            ++_currentFrame;
        }
    } else {
        if (_currentFrame <= 1) {
            if (!_loop) {
                stop();
                _currentFrame = 0;
            } else {
                _currentFrame = n;
            }
        } else {
            --_currentFrame;
        }
    }
}

void ZOLK_AnimatedSprite::update() {
    // The end callback may destroy this sprite or drop the last outside reference to it.
    auto keepAlive = weak_from_this().lock();
    ZOLK_AbstractAnimation::update();
    if (!_isPlaying) return;
    unsigned n = currentAnimation_ ? currentAnimation_->frameCount() : 0;
    if (n == 0) {
        // Nothing to show: no advance and no end.
        showFrame(1);
        return;
    }
    // The frame is shown before the counter moves, so after playAnimation the first update shows
    // frame 1 again and leaves the counter at 2.
    showFrame(normalizeFrame(_currentFrame));
    updateCurrentFrame();
    // Tests the counter after the step. With 5 frames going forward, the callback runs in the
    // update that showed frame 4 and moved on to 5; the next update shows 5.
    bool atEnd = _frameStep >= 0 ? _currentFrame == n : _currentFrame == 1;
    if (atEnd && _endAnimationCallback) {
        // The call goes through a copy because destroy, if called from inside the callback, clears
        // the member, which would destroy the function object while it is still running.
        auto callback = _endAnimationCallback;
        callback();
    }
}
