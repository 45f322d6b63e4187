#include "framework/release/ZOLK_CurrentDevice.hpp"

#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"

std::shared_ptr<ZOLK_CurrentDevice> ZOLK_CurrentDevice::getInstance() {
    static auto instance = std::make_shared<ZOLK_CurrentDevice>(SingletonEnforcer{});
    return instance;
}

int ZOLK_CurrentDevice::calculateCurrentDevice() const {
    struct Size { int width, height, device; };
    // Checked in this order; only portrait pairs can match.
    static constexpr Size known[] = {
        {768, 1024, ZOLK_TypeDevices::IPAD},     {1536, 2048, ZOLK_TypeDevices::IPAD_3},
        {320, 480, ZOLK_TypeDevices::IPHONE_3},  {640, 960, ZOLK_TypeDevices::IPHONE_4},
        {640, 1136, ZOLK_TypeDevices::IPHONE_5},
    };
    auto screen = ZOLK_ScreenDevice::getInstance();
    const int w = screen->width(), h = screen->height();
    for (const auto& s : known)
        if (s.width == w && s.height == h) return s.device;
    return -1;
}
