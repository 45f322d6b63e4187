#include "platform/display/EnterFrame.hpp"

#include "platform/display/DisplayObject.hpp"

namespace platform {

namespace {
std::vector<std::weak_ptr<DisplayObject>>& registry() {
    static std::vector<std::weak_ptr<DisplayObject>> list;
    return list;
}
} // namespace

void EnterFrameRegistry::add(const std::weak_ptr<DisplayObject>& obj) {
    auto target = obj.lock();
    if (!target) return;
    for (auto& w : registry())
        if (w.lock() == target) return;
    registry().push_back(obj);
}

void EnterFrameRegistry::dispatch() {
    auto& list = registry();
    std::erase_if(list, [](auto& w) {
        auto p = w.lock();
        return !p || !p->hasEventListener(EventType::ENTER_FRAME);
    });
    std::vector<std::shared_ptr<DisplayObject>> snapshot;
    snapshot.reserve(list.size());
    for (auto& w : list)
        if (auto p = w.lock()) snapshot.push_back(std::move(p));
    for (auto& obj : snapshot) {
        Event e(EventType::ENTER_FRAME);
        obj->dispatchEvent(e);
    }
}

std::size_t EnterFrameRegistry::size() { return registry().size(); }

} // namespace platform
