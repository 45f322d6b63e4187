/*
 * Stands in for a display object that takes the mouse, so that tests can see which hooks reach it
 * and in what order. Hooks go through note into a log owned by the test, and several fakes can
 * share one log, told apart by name. Settings are plain stored values, and the pixel answer can be
 * set from outside.
 */
#pragma once
#include "framework/system/input/IMouseCapture.hpp"
#include "platform/display/Shape.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A filled rectangle that takes part in pointer capture and records every hook it gets.
class MouseCaptureFake : public platform::Sprite, public IMouseCapture {
public:
    // The log is borrowed: it must outlive the fake. With null, hooks are accepted and leave no
    // trace.
    static std::shared_ptr<MouseCaptureFake> make(const std::string& name, double x, double y, double w, double h,
                                                  std::vector<std::string>* log = nullptr) {
        auto f = std::make_shared<MouseCaptureFake>();
        f->setName(name);
        f->graphics().beginFill(0x808080);
        f->graphics().drawRect(0, 0, w, h);
        f->setPosition(x, y);
        f->log_ = log;
        return f;
    }

    void mouseDown() override { note("mouseDown"); }
    void mouseUp() override { note("mouseUp"); }
    void mouseOver() override { note("mouseOver"); }
    void mouseOut() override { note("mouseOut"); }
    void mouseWheel() override { note("mouseWheel"); }
    void doubleClick() override { note("doubleClick"); }
    // Position hooks leave no entry, so they do not disturb an expected sequence.
    void mouseMove(platform::Point) override {}
    void mouseDownStage(platform::Point) override {}
    void mouseUpStage(platform::Point) override {}
    std::uint32_t getPixel32(platform::Point) override { return pixel; }
    platform::Rect getObjectBounds() override { return getBounds(nullptr); }
    void setAlphaOpacity(unsigned t) override { threshold_ = t; }
    unsigned getAlphaOpacity() const override { return threshold_; }
    void setUseMouse(bool v) override { useMouse_ = v; }
    bool useMouse() const override { return useMouse_; }
    void setUseMouseWithBoundingBox(bool v) override { boxOnly_ = v; }
    bool useMouseWithBoundingBox() const override { return boxOnly_; }
    // Falls back to the fake itself when no collider was set or the one set is gone. That path
    // needs the fake to be held by a shared_ptr, as make does; the const cast is there because the
    // method is const.
    std::shared_ptr<platform::DisplayContainer> objectColliderMouse() const override {
        if (auto c = collider_.lock()) return c;
        return std::static_pointer_cast<platform::DisplayContainer>(
            std::const_pointer_cast<platform::DisplayObject>(shared_from_this()));
    }
    void setObjectColliderMouse(const std::shared_ptr<platform::DisplayContainer>& c) override { collider_ = c; }

    // What getPixel32 answers wherever it is asked.
    std::uint32_t pixel = 0xFF000000;

private:
    // A fake named "a" writes "a:mouseDown".
    void note(const std::string& hook) {
        if (log_) log_->push_back(name() + ":" + hook);
    }
    std::vector<std::string>* log_ = nullptr;
    unsigned threshold_ = 255;
    bool useMouse_ = true;
    bool boxOnly_ = true;
    // Weak, so a fake may point at its own parent without an ownership cycle.
    std::weak_ptr<platform::DisplayContainer> collider_;
};
