/*
 * Sends entries and traces down one path: an optional hook, then a snapshot of the listeners, then
 * the debug output. Each stage catches its own exceptions, so a failure in one does not stop the
 * next. An entry only refers to the caller's strings, so a listener that keeps the text after its
 * call must copy it.
 */
#include "framework/core/ZOLK_LogSink.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

#include "platform/system/DebugOutput.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Listeners {
    // Shared ownership lets a snapshot keep a callable alive even when it unsubscribes itself
    // while running.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const ZOLK_LogSink::Listener>>> list;
};
// Never destroyed: entries may be logged during static destruction.
Listeners& listeners() { return ZOLK_Singleton::registry<Listeners>(); }

std::function<void()>& beforeEntry() {
    // A plain static rather than a registry, which is why a test reset leaves the hook in place.
    static auto* hook = new std::function<void()>();
    return *hook;
}

std::uint64_t g_nextHandle = 1;

void deliver(const ZOLK_LogSink::Entry& entry) noexcept {
    try {
        // Must come before the snapshot is taken, so that a listener the hook subscribes hears
        // this very entry. Traces do not trigger it.
        if (auto& hook = beforeEntry(); hook && !entry.trace) hook();
    } catch (...) {
        platform::debugCurrentException("ZOLK_LogSink::log");
    }
    // A listener may subscribe or unsubscribe while it hears the entry; the others still hear it.
    std::vector<std::shared_ptr<const ZOLK_LogSink::Listener>> snapshot;
    // Copying needs memory; if the allocation fails, the snapshot stays empty and the entry still
    // reaches the debug output.
    try {
        snapshot.reserve(listeners().list.size());
        for (const auto& [handle, listener] : listeners().list) snapshot.push_back(listener);
    } catch (...) {
        platform::debugCurrentException("ZOLK_LogSink::log");
    }
    for (const auto& listener : snapshot) {
        try {
            (*listener)(entry);
        } catch (...) {
            platform::debugCurrentException("ZOLK_LogSink::log");
        }
    }

    try {
        if (entry.trace) platform::debugLine(entry.message);
        else
            platform::debugLine(entry.origin + ";" + entry.message + ";" + entry.type,
                                ZOLK_LogSink::needsAttention(entry.type) ? platform::DebugLevel::Attention
                                                                         : platform::DebugLevel::Detail);
    } catch (...) {
        // Nowhere is left to write to.
    }
}

} // namespace

void ZOLK_LogSink::log(const std::string& origin, const std::string& message, const std::string& type) {
    deliver(Entry{origin, message, type, false});
}

void ZOLK_LogSink::trace(const std::string& line) {
    static const std::string none;
    deliver(Entry{none, line, none, true});
}

std::uint64_t ZOLK_LogSink::listen(Listener listener) {
    const std::uint64_t handle = g_nextHandle++;
    // An empty listener uses up a handle but is not stored, since calling it would throw on each
    // entry.
    if (listener) listeners().list.emplace_back(handle, std::make_shared<const Listener>(std::move(listener)));
    return handle;
}

void ZOLK_LogSink::unlisten(std::uint64_t handle) {
    // An unknown or already removed handle matches nothing. A listener removed during a delivery
    // still hears that entry from the snapshot.
    std::erase_if(listeners().list, [handle](const auto& held) { return held.first == handle; });
}

void ZOLK_LogSink::setBeforeEntry(std::function<void()> hook) { beforeEntry() = std::move(hook); }

bool ZOLK_LogSink::needsAttention(const std::string& type) {
    return type == ZOLK_ConsoleMessageTypes::WARNING || type == ZOLK_ConsoleMessageTypes::ERROR ||
           type == ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR;
}
