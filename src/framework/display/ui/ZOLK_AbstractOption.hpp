#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"

#include <string>

// A two-state button. A release on it flips `checked` before the owner hears "mouseUp"; the
// checked state has its own looks ("mouse_checked", "mouse_checked_over", each optional).
class ZOLK_AbstractOption : public ZOLK_GenericButton {
public:
    static inline const std::string FRAME_MOUSE_CHECKED = "mouse_checked";
    static inline const std::string FRAME_MOUSE_CHECKED_OVER = "mouse_checked_over";

    ZOLK_AbstractOption(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                        std::string value, ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_GenericButton(key, std::move(id), std::move(source), std::move(callback)), _value(std::move(value)) {}

    bool checked() const { return _checked; }
    // Shows the resting look of the new state; nobody is told.
    void checked(bool value);
    // The owner's tag for the option.
    const std::string& value() const { return _value; }

    // Every release that reaches the stage shows the resting look of the current state.
    void mouseUpStage(platform::Point point) override;

protected:
    void finishConstruction() override;
    void onMouseOver() override;
    void onMouseOut() override;
    void onMouseDown() override;
    void onMouseUp() override;

    // The checked and the unchecked resting looks.
    virtual void activateButton();
    virtual void deactivateButton();

    bool _checked = false;
    std::string _value;
};

using ZOLK_AbstractOptionPtr = std::shared_ptr<ZOLK_AbstractOption>;
