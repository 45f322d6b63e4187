/*
 * Puts a designer clip on a stage layer and takes it off again, with optional close and drag
 * buttons acting on the window. Construction wires the buttons to handlers that call hide,
 * dragWindow and releaseWindow. The visible flag and the remembered layer change together, so each
 * successful show is matched by one removal from the same layer.
 */
#include "framework/display/ui/ZOLK_AbstractWindow.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/stage/ZOLK_Stage.hpp"

// Cannot be done in the constructor: bindButton calls shared_from_this, which needs a shared
// pointer to own the window already.
void ZOLK_AbstractWindow::runConstruction() {
    if (!_source) {
        ZOLK_LogSink::log("ZOLK_AbstractWindow::ZOLK_AbstractWindow", "The source is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _id = std::move(pendingId_);
    addChild(_source);
    create();
    finishConstruction();
}

void ZOLK_AbstractWindow::create() {
    if (!_source) return;
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(_source->getChildByName(BUTTON_CLOSE)))
        _btnClose = ZOLK_Create<ZOLK_GenericButton>(BUTTON_CLOSE, clip, bindButton(&ZOLK_AbstractWindow::onButtonClose));
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(_source->getChildByName(BUTTON_DRAG)))
        _btnDrag = ZOLK_Create<ZOLK_GenericButton>(BUTTON_DRAG, clip, bindButton(&ZOLK_AbstractWindow::onButtonDrag));
}

void ZOLK_AbstractWindow::setPosition(double x, double y) { platform::DisplayContainer::setPosition(x, y); }

void ZOLK_AbstractWindow::show() {
    if (_isVisible) return;
    auto self = std::static_pointer_cast<ZOLK_AbstractWindow>(shared_from_this());
    // If the stage does not accept the window, nothing has changed yet and a later show can try
    // again.
    if (!ZOLK_Stage::getInstance()->addElement(self, _layerType)) return;
    shownOn_ = _layerType;
    // The layer adds elements closed to the pointer; a window takes it.
    setMouseEnabled(true);
    setMouseChildren(true);
    _isVisible = true;
}

void ZOLK_AbstractWindow::hide() {
    if (!_isVisible) return;
    auto self = std::static_pointer_cast<ZOLK_AbstractWindow>(shared_from_this());
    // The remembered layer is used because layerType may have been changed while the window was
    // shown.
    ZOLK_Stage::getInstance()->removeElement(self, shownOn_.value_or(_layerType));
    shownOn_.reset();
    _isVisible = false;
}

void ZOLK_AbstractWindow::destroy() {
    if (_destroying) return;
    _destroying = true;
    // Leaving the layer may release the last other reference, and the members are still used
    // below.
    auto keepAlive = shared_from_this();
    hide();
    if (_dragging) releaseWindow();
    if (_btnClose) _btnClose->destroy();
    if (_btnDrag) _btnDrag->destroy();
    _btnClose = nullptr;
    _btnDrag = nullptr;
    _destroying = false;
}

void ZOLK_AbstractWindow::dragWindow() {
    startDrag(false);
    _dragging = true;
}

void ZOLK_AbstractWindow::releaseWindow() {
    // The stage is asked to stop before the flag drops; destroy uses the flag to skip this when no
    // drag is running.
    stopFollowing();
    _dragging = false;
}

void ZOLK_AbstractWindow::stopFollowing() { ZOLK_Stage::getInstance()->stopDragOf(*this); }

void ZOLK_AbstractWindow::onButtonClose(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>&) {
    if (type == platform::EventType::MOUSE_UP) hide();
}

void ZOLK_AbstractWindow::onButtonDrag(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>&) {
    if (type == platform::EventType::MOUSE_DOWN) dragWindow();
    else if (type == platform::EventType::MOUSE_UP) releaseWindow();
}
