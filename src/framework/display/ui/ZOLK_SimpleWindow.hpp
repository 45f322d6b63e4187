#pragma once
#include "framework/display/ui/ZOLK_AbstractWindow.hpp"

// The plain window: a clip shown and hidden as a unit, with the optional close and drag controls.
// Menus, the logo splash and the save-failure notice use it; a derived window overrides `create`
// (calling this one first) to bind its own children. Build it with ZOLK_Create:
//     auto w = ZOLK_Create<ZOLK_SimpleWindow>("logo", clip);
//     w->layerType(ZOLK_StageLayerTypes::SYSTEM); // optional, before show
//     w->show();
//     ...
//     w->destroy(); // hides it; then drop it
class ZOLK_SimpleWindow : public ZOLK_AbstractWindow {
public:
    ZOLK_SimpleWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source);
};

using ZOLK_SimpleWindowPtr = std::shared_ptr<ZOLK_SimpleWindow>;
