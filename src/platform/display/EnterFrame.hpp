#pragma once
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

// Every display object with an enterFrame listener hears the frame tick, on stage or not.
class EnterFrameRegistry {
public:
    static void add(const std::weak_ptr<DisplayObject>& obj);
    // Sends enterFrame to every registered object in registration order (over a snapshot).
    static void dispatch();
    static std::size_t size();
};

} // namespace platform
