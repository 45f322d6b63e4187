#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/system/input/IMouseMove.hpp"
#include "platform/display/Geometry.hpp"

#include <string>

// A button that the pointer drags while it is pressed, its clip's origin held inside `bounds` (in
// the clip's parent's space), reporting "onDrag" as it goes. A release on the clip or, while
// pressed, anywhere on the stage ends the drag with one "mouseUp".
class ZOLK_GenericDragButton : public ZOLK_GenericButton, public IMouseMove {
public:
    static inline const std::string MOUSE_DRAG = "onDrag";

    ZOLK_GenericDragButton(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                           platform::Rect bounds, ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_GenericButton(key, std::move(id), std::move(source), std::move(callback)), _bounds(bounds) {}

    // A new rectangle takes effect at the next press.
    const platform::Rect& bounds() const { return _bounds; }
    void bounds(const platform::Rect& value) { _bounds = value; }
    bool pressed() const { return _pressed; }

    void mouseMove(platform::Point point) override;
    void mouseDownStage(platform::Point point) override;
    void mouseUpStage(platform::Point point) override;
    // Also ends a drag in progress, without a report.
    void destroy() override;

protected:
    void finishConstruction() override;
    void mouseEvents(platform::Event& event) override;
    void onMouseDown() override;
    void onMouseUp() override;

    // Normal look, pressed flag cleared, the clip no longer follows the pointer.
    void release();

    platform::Rect _bounds;
    bool _pressed = false;

private:
    void stopFollowing();
};

using ZOLK_GenericDragButtonPtr = std::shared_ptr<ZOLK_GenericDragButton>;
