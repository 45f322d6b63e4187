#pragma once
#include "platform/display/DisplayContainer.hpp"

#include <optional>
#include <string>

namespace platform {

// The root of the display tree. It turns raw pointer and key input into display events:
// pointer events go to the topmost visible, pointer-enabled object under the point and bubble
// up to the stage; key events go to the object with keyboard focus (or the stage) and bubble.
class Stage : public DisplayContainer {
public:
    Stage(int width, int height);

    Stage* asStage() override { return this; }
    const Stage* asStage() const override { return this; }

    // The display area, and the full-screen size of the device (stable for the whole run).
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void resize(int width, int height);
    int fullScreenWidth() const { return fullWidth_; }
    int fullScreenHeight() const { return fullHeight_; }
    void setFullScreenSize(int w, int h) { fullWidth_ = w; fullHeight_ = h; }

    // Stage settings, kept as the runtime names them ("noScale", "TL", "fullScreenInteractive", "high").
    std::string scaleMode = "showAll";
    std::string align = "";
    std::string displayState = "normal";
    std::string quality = "high";
    std::uint32_t color = 0x000000;

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }

    // Raw input, in stage coordinates.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void pointerWheel(double x, double y, int delta);
    // Returns false when a listener prevented the key's default action.
    bool keyDown(int keyCode, unsigned charCode = 0, bool ctrl = false, bool shift = false, bool alt = false);
    bool keyUp(int keyCode, unsigned charCode = 0, bool ctrl = false, bool shift = false, bool alt = false);
    void textInput(const std::string& utf8);

    // The object that would receive a pointer event at the point (the stage when nothing else).
    DisplayObjectPtr pointerTargetAt(double x, double y);

    DisplayObjectPtr focus() const { return focus_.lock(); }
    void setFocus(const DisplayObjectPtr& obj);

    void startDrag(const DisplayObjectPtr& obj, bool lockCenter, std::optional<Rect> bounds);
    void stopDrag();
    DisplayObjectPtr dragTarget() const { return drag_.lock(); }

    // Double clicks: two clicks on the same target within this many milliseconds.
    static constexpr double DOUBLE_CLICK_MS = 500;

    Rect contentBounds(bool) const override { return {0, 0, double(width_), double(height_)}; }
    bool hitTestLocal(Point) const override { return false; }

private:
    DisplayObjectPtr findTarget(const DisplayObjectPtr& node, double x, double y);
    DisplayObjectPtr targetOrStage(double x, double y);
    void dispatchMouse(const DisplayObjectPtr& target, const char* type, double x, double y, int delta = 0);
    void updateOver(double x, double y);
    void updateDrag(double x, double y);

    int width_, height_, fullWidth_, fullHeight_;
    double mouseX_ = 0, mouseY_ = 0;
    bool buttonDown_ = false;
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> lastClick_;
    double lastClickTime_ = -1e9;
    std::weak_ptr<DisplayObject> drag_;
    Point dragOffset_{};
    std::optional<Rect> dragBounds_;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform
