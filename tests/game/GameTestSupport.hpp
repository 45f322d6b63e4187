#pragma once
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace game;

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

    // The stage as this screen shows it (w x h from the top left), left in the screens directory as
    // <name>_<w>x<h>.png for people to look at.
    void shoot(const std::string& name) const {
        const int w = ScreenReferences::getWidth(), h = ScreenReferences::getHeight();
        auto frame = platform::BitmapData::create(w, h, false, 0xFF000000);
        frame->draw(*main_, {}, true);
        const std::string path =
            testsupport::screensDir() + "/" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_EQ(cairo_surface_write_to_png(frame->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    }

private:
    platform::Runtime rt_;
    platform::SpritePtr main_;
};

} // namespace gametest
