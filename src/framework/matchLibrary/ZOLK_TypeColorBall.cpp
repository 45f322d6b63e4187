/*
 * Keeps a cube's colour index and plays the animation stored under that index. A new colour passes
 * through setColor, which checks its range before refreshAnimation hands the name to the cube.
 */
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/matchLibrary/ZOLK_Ball.hpp"
#include "platform/system/Random.hpp"

#include <string>

ZOLK_TypeColorBall::ZOLK_TypeColorBall(const ZOLK_CreateKey& key, ZOLK_Ball* ball, std::vector<std::string> animation,
                                       bool loop, int colours)
    : ZOLK_AbstractTypeBall(key, ball, std::move(animation), loop), _cantColors(colours) {}

void ZOLK_TypeColorBall::finishConstruction() {
    ZOLK_AbstractTypeBall::finishConstruction();
    changeColor();
}

// The cast drops the fraction: with 5 colours a draw of 0.5 gives 2.5, hence colour 2.
void ZOLK_TypeColorBall::changeColor() { setColor(int(platform::Random::next() * _cantColors)); }

void ZOLK_TypeColorBall::setColor(int colour) {
    if (colour < 0 || colour >= _cantColors) {
        ZOLK_LogSink::log("ZOLK_TypeColorBall::setColor", "invalid _color:" + std::to_string(colour),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _color = colour;
    refreshAnimation();
}

// Creation already draws a random colour, so setColor must come afterwards to put this one's
// colour back.
std::shared_ptr<ZOLK_AbstractTypeBall> ZOLK_TypeColorBall::duplicate(ZOLK_Ball* ball) {
    auto copy = ZOLK_Create<ZOLK_TypeColorBall>(ball, _animation, _loop, _cantColors);
    copy->setColor(_color);
    return copy;
}

void ZOLK_TypeColorBall::refreshAnimation() {
    if (!_ball) {
        ZOLK_LogSink::log("ZOLK_TypeColorBall::refreshAnimation", "Ball reference is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // setColor checks against the colour count, not the list length: with 5 colours and 3 names,
    // colour 4 is stored but no animation is started.
    if (_animation.empty() || _color < 0 || std::size_t(_color) >= _animation.size()) {
        ZOLK_LogSink::log("ZOLK_TypeColorBall::refreshAnimation",
                          "Invalid color animation, _color:" + std::to_string(_color),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _ball->playAnimation(_animation[std::size_t(_color)], _loop);
}
