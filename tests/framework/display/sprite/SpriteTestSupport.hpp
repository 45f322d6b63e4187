#pragma once
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spritetest {

// A distinct opaque colour per frame number, so that a pixel tells which frame was drawn.
inline std::uint32_t frameColour(int frame) {
    return 0xFF000000u | (std::uint32_t(frame * 11 % 256) << 16) | (std::uint32_t(255 - frame * 7 % 256) << 8) | 0x40u;
}

// Which frame a colour belongs to (0 for none).
inline int frameOfColour(std::uint32_t argb, int maxFrames = 64) {
    for (int f = 1; f <= maxFrames; ++f)
        if (frameColour(f) == argb) return f;
    return 0;
}

// A 20 x 10 rectangle from (-5, -2) in the frame's own colour.
inline std::shared_ptr<platform::Shape> frameShape(int frame) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(frameColour(frame) & 0xFFFFFF);
    s->graphics().drawRect(-5, -2, 20, 10);
    s->graphics().endFill();
    return s;
}

// A timeline of `frames` frames, each showing its own coloured rectangle, with labels.
inline platform::ClipPtr colourClip(int frames, const std::vector<std::pair<std::string, int>>& labels = {}) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(frames);
    for (int f = 1; f <= frames; ++f) clip->placeChild(frameShape(f), f, f);
    for (auto& [name, frame] : labels) clip->addLabel(name, frame);
    clip->gotoAndStop(1);
    return clip;
}

// A headless runtime with the framework's stage set up under a main clip and a running frame loop:
// each driver.step() is one loop tick followed by a rendered frame.
class FrameworkTest : public testsupport::HeadlessTest {
protected:
    FrameworkTest() {
        mainClip = std::make_shared<platform::Clip>();
        stage().addChild(mainClip);
        ZOLK_Stage::getInstance()->initStage(mainClip, 640, 960);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    }
    ~FrameworkTest() override { loop.reset(); }

    std::shared_ptr<platform::DisplayContainer> layer(int id) { return ZOLK_Stage::getInstance()->getLayerById(id); }

    std::shared_ptr<platform::Clip> mainClip;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
};

// The log line the console writes for one entry.
inline std::string logLine(const std::string& origin, const std::string& message, const std::string& type) {
    return origin + ";" + message + ";" + type;
}

inline int countLines(const testsupport::CapturedDebug& d, const std::string& line) {
    return int(std::count(d.lines().begin(), d.lines().end(), line));
}

} // namespace spritetest
