/*
 * Keeps the first usable screen size for the life of the instance. width and height both go
 * through read, which takes the design size on the web and the device size elsewhere; until a size
 * is kept they answer with the unfixed pair, renewed by each read. The platform must be set in
 * ZOLK_CurrentDevice before the first read, because it picks the source of a size that then stays.
 */
#include "framework/release/ZOLK_ScreenDevice.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Stage.hpp"

class ZOLK_ScreenDevice::SingletonEnforcer {};

ZOLK_ScreenDevice::ZOLK_ScreenDevice(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_ScreenDevice");
}

std::shared_ptr<ZOLK_ScreenDevice> ZOLK_ScreenDevice::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_ScreenDevice>([] { return std::make_shared<ZOLK_ScreenDevice>(&token); });
}

void ZOLK_ScreenDevice::read() {
    // A kept size is above 0, so -1 can only mean that none is fixed yet.
    if (width_ != -1) return;
    auto stage = ZOLK_Stage::getInstance();
    const bool web = ZOLK_CurrentDevice::getInstance()->currentPlatform() == ZOLK_TypePlatform::WEB;
    // The web takes the design size, which only initStage gives.
    const bool designKnown = !web || stage->stage();
    const int w = web && designKnown ? stage->stageWidth() : stage->deviceWidth();
    const int h = web && designKnown ? stage->stageHeight() : stage->deviceHeight();
    // Without a design size or a runtime stage there is nothing to keep yet: answer, but keep nothing.
    if (!designKnown || w <= 0 || h <= 0) {
        // A web read that still waits for its design size is not logged.
        if (designKnown && !warned_) {
            warned_ = true;
            ZOLK_LogSink::log("ZOLK_ScreenDevice::read",
                              "The screen size was read before the runtime's stage was handed to ZOLK_Stage",
                              ZOLK_ConsoleMessageTypes::WARNING);
        }
        unfixedWidth_ = w;
        unfixedHeight_ = h;
        return;
    }
    width_ = w;
    height_ = h;
}

int ZOLK_ScreenDevice::width() {
    read();
    return width_ != -1 ? width_ : unfixedWidth_;
}

int ZOLK_ScreenDevice::height() {
    read();
    return width_ != -1 ? height_ : unfixedHeight_;
}
