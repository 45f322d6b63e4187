#pragma once
#include "platform/display/DisplayContainer.hpp"

#include <memory>

// One stage layer. Never a pointer target itself; its children may be.
class ZOLK_Layer : public platform::DisplayContainer {
public:
    explicit ZOLK_Layer(bool captureEnabled);

    // Shows the element on top of this layer, taking it from wherever it was.
    bool addElement(const std::shared_ptr<platform::DisplayContainer>& element, bool mouseEnabled);
    // Removes a direct child only.
    bool removeElement(const std::shared_ptr<platform::DisplayContainer>& element);

    // Whether the pointer-capture collector searches this layer.
    bool mouseCaptureEnabled() const { return mouseCaptureEnabled_; }
    void mouseCaptureEnabled(bool value) { mouseCaptureEnabled_ = value; }

private:
    bool mouseCaptureEnabled_;
};

using ZOLK_LayerPtr = std::shared_ptr<ZOLK_Layer>;
