#pragma once
#include "platform/app/Runtime.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Drives a runtime without a window: frames as fast as asked, injected input, screenshots and a
// look at what is visible. Scripts and tests both go through it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Runtime& rt) : rt_(rt) {}

    Runtime& runtime() { return rt_; }
    Stage& stage() { return rt_.stage(); }

    void step(int frames = 1);
    // A tap: the pointer moves to the point, goes down and comes up, without a frame between.
    void tap(double x, double y);
    void press(double x, double y);
    void release(double x, double y);
    void move(double x, double y);
    // Taps the centre of the first visible object with that name. False when there is none.
    bool tapName(const std::string& name);
    // The stage point tapName would tap: the centre of that object's bounds.
    std::optional<Point> namedCentre(const std::string& name) const;
    void key(int keyCode);
    void type(const std::string& utf8);
    bool shot(const std::string& path);

    // Every visible object's text, in display order (bottom to top).
    std::vector<std::string> visibleTexts() const;
    bool isTextVisible(const std::string& text) const; // substring of any visible text
    // The first visible object with that name whose ancestors are all visible.
    DisplayObjectPtr findVisible(const std::string& name) const;

private:
    Runtime& rt_;
};

// Every visible object's text under `root`, in display order (bottom to top).
std::vector<std::string> visibleTexts(const DisplayObjectPtr& root);

} // namespace platform
