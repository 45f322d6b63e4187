#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"
#include "support/Headless.hpp"
#include "support/Shapes.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace uitest {


inline platform::TextFieldPtr field(const std::string& name, const std::string& text, double w = 100, double h = 30) {
    auto tf = std::make_shared<platform::TextField>();
    tf->setName(name);
    tf->setSize(w, h);
    tf->setText(text);
    return tf;
}

// A button clip w×h at (x, y): one frame per label, each with its own coloured rectangle. An empty
// label makes an unlabelled frame. With `textPerFrame`, every frame holds its own "tfText".
inline platform::ClipPtr buttonClip(const std::string& name, std::initializer_list<std::string> labels,
                                    double x = 100, double y = 100, double w = 120, double h = 40,
                                    bool textPerFrame = false) {
    static const std::uint32_t colours[] = {0x3060C0, 0x60A0FF, 0x203070, 0xC08030, 0xFFC060, 0x808080};
    auto clip = std::make_shared<platform::Clip>();
    clip->setName(name);
    int frame = 1;
    for (const auto& label : labels) {
        clip->placeChild(testsupport::filledRect(w, h, colours[(frame - 1) % 6]), frame, frame);
        if (!label.empty()) clip->addLabel(label, frame);
        if (textPerFrame) clip->placeChild(field("tfText", "frame" + std::to_string(frame), w, h), frame, frame);
        ++frame;
    }
    clip->setPosition(x, y);
    return clip;
}

inline platform::ClipPtr standardButtonClip(const std::string& name, double x = 100, double y = 100) {
    return buttonClip(name, {"mouse_normal", "mouse_over", "mouse_down"}, x, y);
}

// Records what a stage subscriber of the pointer input sees.
struct StageWatcher : IMouseStage {
    std::vector<std::string> seen;
    void mouseDownStage(platform::Point) override { seen.push_back("down"); }
    void mouseUpStage(platform::Point) override { seen.push_back("up"); }
};

// A headless runtime with the framework stage on a main clip and the pointer input listening.
class UiTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        main = std::make_shared<platform::Sprite>();
        rt->stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, 640, 960);
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        watcher = std::make_shared<StageWatcher>();
        ZOLK_InputMouse::getInstance()->suscribeStage(watcher);
    }

    // Puts a clip on the interface layer, open to the pointer, as a screen does with its buttons.
    void place(const platform::DisplayContainerPtr& clip) {
        ZOLK_Stage::getInstance()->addElement(clip, ZOLK_StageLayerTypes::INTERFACE, true);
    }

    // A callback that records "type:id" and keeps the last button it was given.
    ZOLK_ButtonCallback recorder() {
        return [this](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
            events.push_back(type + ":" + (button ? button->id() : std::string("?")));
            lastButton = button;
        };
    }

    int logCount(const std::string& line) const {
        return int(std::count(debug.lines().begin(), debug.lines().end(), line));
    }

    std::shared_ptr<platform::Sprite> main;
    std::shared_ptr<StageWatcher> watcher;
    std::vector<std::string> events;
    std::shared_ptr<ZOLK_GenericButton> lastButton;
    testsupport::CapturedDebug debug;
};

} // namespace uitest
