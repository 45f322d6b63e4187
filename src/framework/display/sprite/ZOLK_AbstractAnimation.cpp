/*
 * Supplies the fallback behaviour of an animated sprite, for players that do not override the
 * playback methods. Each unsupplied method logs its own name through mustImplement and returns a
 * neutral value, so a gap shows up in the log at run time and not as a compile error. What really
 * works here is the playing flag, the construction order and the release of the end callback.
 */
#include "framework/display/sprite/ZOLK_AbstractAnimation.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

namespace {
void mustImplement(const char* name) {
    ZOLK_LogSink::trace(std::string("ZOLK_AbstractAnimation::") + name + " must be implemented in a concrete class");
}
} // namespace

ZOLK_AbstractAnimation::ZOLK_AbstractAnimation(const ZOLK_CreateKey& key, Callback endAnimationCallback)
    : ZOLK_AbstractSprite(key), _endAnimationCallback(std::move(endAnimationCallback)) {}

void ZOLK_AbstractAnimation::constructBase() {
    ZOLK_AbstractSprite::constructBase();
    create();
}

bool ZOLK_AbstractAnimation::deleteAnimation(const std::string&) { mustImplement("deleteAnimation"); return false; }
unsigned ZOLK_AbstractAnimation::getTotalFramesByAnimation(const std::string&) {
    mustImplement("getTotalFramesByAnimation");
    return 0;
}
unsigned ZOLK_AbstractAnimation::getTotalFramesCurrentAnimation() {
    mustImplement("getTotalFramesCurrentAnimation");
    return 0;
}
unsigned ZOLK_AbstractAnimation::getCurrentFrame() { mustImplement("getCurrentFrame"); return 0; }
std::string ZOLK_AbstractAnimation::getCurrentAnimationName() { mustImplement("getCurrentAnimationName"); return ""; }
bool ZOLK_AbstractAnimation::hasAnimation(const std::string&) { mustImplement("hasAnimation"); return false; }
// Unlike the other bool fallbacks this one returns true, so its result does not tell a caller that
// nothing was played.
bool ZOLK_AbstractAnimation::playAnimation(const std::string&, bool) { mustImplement("playAnimation"); return true; }
bool ZOLK_AbstractAnimation::gotoFrameAndStop(unsigned) { mustImplement("gotoFrameAndStop"); return false; }
bool ZOLK_AbstractAnimation::gotoFrameAndPlay(unsigned) { mustImplement("gotoFrameAndPlay"); return false; }
void ZOLK_AbstractAnimation::updateCurrentFrame() { mustImplement("updateCurrentFrame"); }
unsigned ZOLK_AbstractAnimation::normalizeFrame(unsigned) { mustImplement("normalizeFrame"); return 0; }

// resume and stop flip just the flag; frame, direction and loop setting stay, so playback goes on
// from where it stood.
void ZOLK_AbstractAnimation::resume() { _isPlaying = true; }
void ZOLK_AbstractAnimation::stop() { _isPlaying = false; }

void ZOLK_AbstractAnimation::destroy() {
    ZOLK_AbstractSprite::destroy();
    // Dropping the callback releases whatever it captured, which could otherwise keep other
    // objects, or this sprite itself, alive.
    _endAnimationCallback = nullptr;
}
