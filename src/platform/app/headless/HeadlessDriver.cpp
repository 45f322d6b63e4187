/*
 * Feeds pointer, key and text input straight into a runtime's stage and reads back what is visible
 * by walking the display tree. Input is delivered at once, while time passes only in step(), so
 * timers and timelines react to a tap only after a following step.
 */
#include "platform/app/headless/HeadlessDriver.hpp"

#include "platform/app/App.hpp"

namespace platform {

namespace {
void collectTexts(const DisplayObjectPtr& node, std::vector<std::string>& out) {
    // A hidden or fully transparent node drops its whole subtree, not just its own text.
    if (!node->visible() || node->alpha() <= 0) return;
    if (auto t = node->visibleText(); !t.empty()) out.push_back(t);
    if (auto c = node->asContainer())
        for (auto& child : c->children()) collectTexts(child, out);
}

DisplayObjectPtr findVisibleIn(const DisplayObjectPtr& node, const std::string& name) {
    if (!node->visible()) return nullptr;
    if (node->name() == name) return node;
    // Children are searched from the topmost down, so of two siblings with the same name the one
    // drawn last is found. A node is tested before its children.
    if (auto c = node->asContainer())
        for (int i = c->numChildren() - 1; i >= 0; --i)
            if (auto f = findVisibleIn(c->getChildAt(i), name)) return f;
    return nullptr;
}
} // namespace

void HeadlessDriver::step(int frames) {
    // A quit request ends the loop early, even in the middle of a long wait.
    for (int i = 0; i < frames && !rt_.quitRequested(); ++i) rt_.tick();
}

void HeadlessDriver::press(double x, double y) { stage().pointerDown(x, y); }
void HeadlessDriver::release(double x, double y) { stage().pointerUp(x, y); }
void HeadlessDriver::move(double x, double y) { stage().pointerMove(x, y); }

void HeadlessDriver::tap(double x, double y) {
    move(x, y);
    press(x, y);
    release(x, y);
}

std::optional<Point> HeadlessDriver::namedCentre(const std::string& name) const {
    auto obj = findVisible(name);
    if (!obj) return std::nullopt;
    // Bounds are taken in stage coordinates, which tap() expects: x 100 and width 40 give 120.
    Rect r = obj->getBounds(rt_.stagePtr().get());
    return Point{r.x + r.width / 2, r.y + r.height / 2};
}

bool HeadlessDriver::tapName(const std::string& name) {
    auto at = namedCentre(name);
    if (!at) return false;
    tap(at->x, at->y);
    return true;
}

void HeadlessDriver::key(int keyCode) {
    keyboardDown(rt_, keyCode);
    keyboardUp(rt_, keyCode);
}

void HeadlessDriver::type(const std::string& utf8) { stage().textInput(utf8); }

bool HeadlessDriver::shot(const std::string& path) { return rt_.savePng(path); }

std::vector<std::string> visibleTexts(const DisplayObjectPtr& root) {
    std::vector<std::string> out;
    collectTexts(root, out);
    return out;
}

std::vector<std::string> HeadlessDriver::visibleTexts() const { return platform::visibleTexts(rt_.stagePtr()); }

bool HeadlessDriver::isTextVisible(const std::string& text) const {
    for (auto& t : visibleTexts())
        if (t.find(text) != std::string::npos) return true;
    return false;
}

DisplayObjectPtr HeadlessDriver::findVisible(const std::string& name) const {
    return findVisibleIn(rt_.stagePtr(), name);
}

} // namespace platform
