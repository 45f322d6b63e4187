#pragma once
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"

// The warning shown over everything when a store cannot be written: 70 % of the screen's shorter
// side across, centred, on the topmost layer. Only ZOLK_SharedData builds it, through ZOLK_Create.
class ZOLK_SharedDataErrorMsg : public ZOLK_SimpleWindow {
public:
    ZOLK_SharedDataErrorMsg(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source)
        : ZOLK_SimpleWindow(key, std::move(id), std::move(source)) {}

protected:
    void finishConstruction() override;
};
