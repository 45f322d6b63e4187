/*
 * Moves elements in and out of one layer's child list and sets their pointer state as they enter.
 * Null elements are logged and refused here, so ZOLK_Stage can pass its argument on unchecked.
 */
#include "framework/stage/ZOLK_Layer.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/system/input/IMouseCapture.hpp"

ZOLK_Layer::ZOLK_Layer(bool captureEnabled) : mouseCaptureEnabled_(captureEnabled) { setMouseEnabled(false); }

bool ZOLK_Layer::addElement(const std::shared_ptr<platform::DisplayContainer>& element, bool mouseEnabled) {
    if (!element) {
        ZOLK_LogSink::log("ZOLK_Layer::addElement", "The element to be added can not be null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // Overwrites both pointer flags the element came with, so an element needing other values must
    // set them after it was added.
    element->setMouseEnabled(mouseEnabled);
    element->setMouseChildren(mouseEnabled);
    // Capture stays off for everything added here until its owner turns it on again.
    if (auto capture = dynamic_cast<IMouseCapture*>(element.get())) capture->setUseMouse(false);
    addChild(element);
    return true;
}

bool ZOLK_Layer::removeElement(const std::shared_ptr<platform::DisplayContainer>& element) {
    if (!element) {
        ZOLK_LogSink::log("ZOLK_Layer::removeElement", "The element to be removed can not be null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // Also false when removeChild gives back nothing; that case writes no log entry here.
    return removeChild(element) != nullptr;
}
