#include "framework/system/sharedData/ZOLK_SharedDataErrorMsg.hpp"

#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"

void ZOLK_SharedDataErrorMsg::finishConstruction() {
    ZOLK_SimpleWindow::finishConstruction();
    auto screen = ZOLK_ScreenDevice::getInstance();
    const int w = screen->width();
    const int h = screen->height();
    if (_source) {
        // Fits the art to the screen's width in portrait, to its height otherwise. Art without a
        // size keeps its own scale.
        const bool portrait = w < h;
        const double side = portrait ? _source->width() : _source->height();
        if (side > 0) _source->setScale(0.7 * (portrait ? w : h) / side);
    }
    setPosition(w / 2.0, h / 2.0);
    layerType(ZOLK_StageLayerTypes::SYSTEM);
}
