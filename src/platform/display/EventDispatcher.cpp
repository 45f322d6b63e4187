/*
 * Stores listeners by event type in priority order and runs them for one object at a time. Entries
 * are shared pointers: a dispatch works from its own copy of the list, while removal marks the
 * entry itself, so a dispatch already under way sees the mark and passes over it.
 */
#include "platform/display/EventDispatcher.hpp"

#include "platform/system/DebugOutput.hpp"
#include "platform/system/Snapshot.hpp"

#include <algorithm>

namespace platform {

// One counter serves all dispatchers, so an id is unique across objects and not just within one
// list. Counting starts at 1.
ListenerId EventDispatcher::nextId_ = 1;

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, int priority) {
    auto& list = listeners_[type];
    auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, std::move(listener)});
    // Higher priority first; equal priorities keep the order of registration.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes in before the first 0, and a new 0 goes to
    // the end.
    list.insert(pos, entry);
    onListenerAdded(type);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->id == id) {
            (*e)->removed = true;
            // Erasing invalidates the iterator, so the loop has to end here.
            list.erase(e);
            break;
        }
    }
    if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->removed = true;
    listeners_.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : listeners_)
        for (auto& e : list) e->removed = true;
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // The copy also keeps a listener's function alive while it runs, even if it removes itself.
    const Snapshot<std::shared_ptr<Entry>> listeners(it->second);
    event.currentTarget_ = this;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const auto entry = listeners[i];
        if (entry->removed) continue;
        try {
            // An exception is reported and goes no further, so one failing listener does not keep
            // the next from running.
            entry->fn(event);
        } catch (...) {
            debugCurrentException("A \"" + event.type() + "\" listener");
        }
        if (event.immediatePropagationStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    invokeListeners(event);
    return !event.isDefaultPrevented();
}

} // namespace platform
