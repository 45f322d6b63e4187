/*
 * Keeps weak references to display objects and, on dispatch, prunes the list and then sends an
 * enterFrame event to the objects that remain. Registering does not keep an object alive.
 */
#include "platform/display/EnterFrame.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/system/Snapshot.hpp"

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
    // Shared pointers hold the targets while handlers run, and walking a separate list lets a
    // handler register more objects without invalidating this loop.
    const Snapshot<std::shared_ptr<DisplayObject>> targets([&](auto& out) {
        for (auto& w : list)
            if (auto p = w.lock()) out.push_back(std::move(p));
    });
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // A new event per target, because the stop flags are not cleared between dispatches.
        Event e(EventType::ENTER_FRAME);
        targets[i]->dispatchEvent(e);
    }
}

std::size_t EnterFrameRegistry::size() { return registry().size(); }

} // namespace platform
