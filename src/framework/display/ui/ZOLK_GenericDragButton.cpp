/*
 * Turns a press on the clip into a drag and reports movement until the release. `_pressed` is the
 * shared state: a press sets it, and a release on the clip, a release on the stage or `destroy`
 * clears it. Moves reach the button from the clip's own events and from the mouse input, and both
 * paths report only while it is set.
 */
#include "framework/display/ui/ZOLK_GenericDragButton.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"

void ZOLK_GenericDragButton::finishConstruction() {
    ZOLK_GenericButton::finishConstruction();
    // The mouse input takes the button as a shared pointer, so this can only run once a shared
    // pointer owns the object, not in the constructor.
    auto self = std::static_pointer_cast<ZOLK_GenericDragButton>(shared_from_this());
    auto mouse = ZOLK_InputMouse::getInstance();
    mouse->suscribeMove(self);
    // Already subscribed by the preparation; the input refuses the second one.
    mouse->suscribeStage(self);
}

void ZOLK_GenericDragButton::mouseEvents(platform::Event& event) {
    if (_pressed && _source && _source->mouseEnabled() && event.type() == platform::EventType::MOUSE_MOVE) {
        // Reported at once and left to go on to the stage.
        callCallback(MOUSE_DRAG);
        return;
    }
    ZOLK_GenericButton::mouseEvents(event);
}

void ZOLK_GenericDragButton::onMouseDown() {
    ZOLK_GenericButton::onMouseDown();
    if (!_source) return;
    _pressed = true;
    _source->startDrag(false, _bounds);
}

// The base version is not called: `release` sets the normal look itself and also ends the drag.
void ZOLK_GenericDragButton::onMouseUp() { release(); }

void ZOLK_GenericDragButton::release() {
    showFrame(FRAME_MOUSE_NORMAL);
    _pressed = false;
    stopFollowing();
}

void ZOLK_GenericDragButton::stopFollowing() {
    if (!_source) return;
    // Only this clip's drag: another object may be following the pointer by now.
    ZOLK_Stage::getInstance()->stopDragOf(*_source);
}

void ZOLK_GenericDragButton::mouseMove(platform::Point) {
    if (_pressed) callCallback(MOUSE_DRAG);
}

void ZOLK_GenericDragButton::mouseDownStage(platform::Point) {}

// Unpressed, this is an ordinary stage release for the base. Pressed, the drag ends before the
// report, so the owner's callback already sees `pressed()` as false and may destroy the button. A
// release already handled on the clip has cleared the flag, so it is not reported again here.
void ZOLK_GenericDragButton::mouseUpStage(platform::Point point) {
    if (!_pressed) {
        ZOLK_GenericButton::mouseUpStage(point);
        return;
    }
    release();
    callCallback(platform::EventType::MOUSE_UP);
}

// The drag has to end first, because `stopFollowing` needs the clip and the base `destroy` drops
// it. `self` is taken up front and keeps the button alive until both subscriptions are removed.
void ZOLK_GenericDragButton::destroy() {
    if (_pressed) {
        _pressed = false;
        stopFollowing();
    }
    auto self = std::static_pointer_cast<ZOLK_GenericDragButton>(shared_from_this());
    ZOLK_GenericButton::destroy();
    auto mouse = ZOLK_InputMouse::getInstance();
    mouse->unsuscribeMove(self);
    mouse->unsuscribeStage(self);
}
