/*
 * Holds the animation names of a cube's type and puts the first of them on the cube. The link to
 * the cube is a plain pointer, which destroy clears, so refreshAnimation checks it, and the list,
 * before use.
 */
#include "framework/matchLibrary/ZOLK_AbstractTypeBall.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/matchLibrary/ZOLK_Ball.hpp"

ZOLK_AbstractTypeBall::ZOLK_AbstractTypeBall(const ZOLK_CreateKey& key, ZOLK_Ball* ball,
                                             std::vector<std::string> animation, bool loop)
    : ZOLK_TwoPhase(key), _animation(std::move(animation)), _loop(loop), _ball(ball) {}

std::shared_ptr<ZOLK_AbstractTypeBall> ZOLK_AbstractTypeBall::duplicate(ZOLK_Ball*) { return nullptr; }

void ZOLK_AbstractTypeBall::destroy() {
    _animation.clear();
    _ball = nullptr;
}

void ZOLK_AbstractTypeBall::refreshAnimation() {
    if (!_ball) {
        ZOLK_LogSink::log("ZOLK_AbstractTypeBall::refreshAnimation", "Ball reference is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    if (_animation.empty()) {
        ZOLK_LogSink::log("ZOLK_AbstractTypeBall::refreshAnimation", "Invalid _animation:",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _ball->playAnimation(_animation[0], _loop);
    // Playing selects the animation, and this holds it on its first frame, so a cube at rest shows
    // a still picture.
    _ball->gotoFrameAndStop(0);
}
