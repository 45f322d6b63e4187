#pragma once
#include "platform/display/Event.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Typed listener lists. Dispatch walks a copy of the list, so a listener added during a dispatch
// waits for the next one and a listener removed during it is skipped.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0);
    void removeEventListener(const std::string& type, ListenerId id);
    void removeAllEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Runs this object's own listeners for the event (no bubbling). Returns false when
    // the default action was prevented.
    virtual bool dispatchEvent(Event& event);

protected:
    // The listeners of this object only, with currentTarget set to it.
    void invokeListeners(Event& event);
    virtual void onListenerAdded(const std::string&) {}

private:
    struct Entry {
        ListenerId id;
        int priority;
        Listener fn;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
    static ListenerId nextId_;
};

} // namespace platform
