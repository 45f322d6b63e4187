/*
 * Adds the window to the stage's SYSTEM layer and removes it again, naming the layer in both calls
 * so that they match.
 */
#include "framework/display/ui/ZOLK_SystemWindow.hpp"

#include "framework/stage/ZOLK_Stage.hpp"

ZOLK_SystemWindow::ZOLK_SystemWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source)
    : ZOLK_AbstractWindow(key, std::move(id), std::move(source)) {}

void ZOLK_SystemWindow::show() {
    auto self = std::static_pointer_cast<ZOLK_AbstractWindow>(shared_from_this());
    // A refused add leaves both mouse settings as they were.
    if (!ZOLK_Stage::getInstance()->addElement(self, ZOLK_StageLayerTypes::SYSTEM)) return;
    setMouseEnabled(true);
    setMouseChildren(true);
}

void ZOLK_SystemWindow::hide() {
    auto self = std::static_pointer_cast<ZOLK_AbstractWindow>(shared_from_this());
    ZOLK_Stage::getInstance()->removeElement(self, ZOLK_StageLayerTypes::SYSTEM);
}
