#pragma once
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/Shape.hpp"

#include <memory>

namespace gametest {

// The game's start-up on a screen of w x h, as far as layout goes: a headless runtime with the portrait
// design stage, the build's platform and device, then the layout metrics. The screen size is fixed
// until the reset after the test, so make one per test.
class Screen {
public:
    Screen(int w, int h, int platformId = ZOLK_TypePlatform::ANDROID, int deviceId = ZOLK_TypeDevices::ANDROID)
        : rt_(640, 960, true), main_(std::make_shared<platform::Sprite>()) {
        rt_.stage().setFullScreenSize(w, h);
        rt_.stage().addChild(main_);
        ZOLK_Stage::getInstance()->initStage(main_, 640, 960);
        ZOLK_CurrentDevice::getInstance()->currentPlatform(platformId);
        ZOLK_CurrentDevice::getInstance()->currentDevice(deviceId);
        ScreenReferences::initScreenReferences();
    }
    platform::Runtime& runtime() { return rt_; }
    const platform::SpritePtr& main() const { return main_; }

private:
    platform::Runtime rt_;
    platform::SpritePtr main_;
};

} // namespace gametest
