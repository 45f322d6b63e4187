/*
 * Holds the build's platform, device and ad settings in one shared instance, and matches the
 * screen size against a short table of known devices.
 */
#include "framework/release/ZOLK_CurrentDevice.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"

class ZOLK_CurrentDevice::SingletonEnforcer {};

ZOLK_CurrentDevice::ZOLK_CurrentDevice(const SingletonEnforcer* token) {
    // The token type is defined only in this source, so code elsewhere has just a null pointer to
    // pass.
    if (!token) ZOLK_Singleton::misuse("ZOLK_CurrentDevice");
}

std::shared_ptr<ZOLK_CurrentDevice> ZOLK_CurrentDevice::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_CurrentDevice>([] { return std::make_shared<ZOLK_CurrentDevice>(&token); });
}

int ZOLK_CurrentDevice::calculateCurrentDevice() const {
    struct Size { int width, height, device; };
    // Checked in this order; only portrait pairs can match.
    static constexpr Size known[] = {
        {768, 1024, ZOLK_TypeDevices::IPAD},     {1536, 2048, ZOLK_TypeDevices::IPAD_3},
        {320, 480, ZOLK_TypeDevices::IPHONE_3},  {640, 960, ZOLK_TypeDevices::IPHONE_4},
        {640, 1136, ZOLK_TypeDevices::IPHONE_5},
    };
    // This read can fix the screen size for good, and its source depends on currentPlatform, so
    // set the platform first. A 768 by 1024 screen gives IPAD; 1024 by 768 gives -1.
    auto screen = ZOLK_ScreenDevice::getInstance();
    const int w = screen->width(), h = screen->height();
    for (const auto& s : known)
        if (s.width == w && s.height == h) return s.device;
    return -1;
}
