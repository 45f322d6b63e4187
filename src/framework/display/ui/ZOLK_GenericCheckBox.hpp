#pragma once
#include "framework/display/ui/ZOLK_AbstractOption.hpp"

// The concrete option. Disabled, it shows the unchecked look whatever its state.
class ZOLK_GenericCheckBox : public ZOLK_AbstractOption {
public:
    ZOLK_GenericCheckBox(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                         std::string value, ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_AbstractOption(key, std::move(id), std::move(source), std::move(value), std::move(callback)) {}

    using ZOLK_AbstractOption::enabled;
    // Disabling shows "mouse_normal" and keeps `checked`; enabling changes no frame.
    void enabled(bool value) override;
};

using ZOLK_GenericCheckBoxPtr = std::shared_ptr<ZOLK_GenericCheckBox>;
