#pragma once
#include "framework/display/ui/ZOLK_AbstractWindow.hpp"

// A window that always goes on the SYSTEM layer, whatever `layerType` says. It keeps no shown
// flag: every show adds it again (bringing it to the front of the layer), every hide removes it,
// and `isVisible` stays false.
class ZOLK_SystemWindow : public ZOLK_AbstractWindow {
public:
    ZOLK_SystemWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source);

    void show() override;
    void hide() override;
};

using ZOLK_SystemWindowPtr = std::shared_ptr<ZOLK_SystemWindow>;
