#pragma once
#include "framework/core/ZOLK_ConsoleMessageTypes.hpp"

#include <cstdint>
#include <functional>
#include <string>

// The one log of the program, below everything that logs. An operation that cannot do its work calls
//     ZOLK_LogSink::log("Class::operation", message, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR)
// and returns its fallback; a developer's trace (no entry of the log) goes through trace. Neither
// ever fails or throws: a listener that throws is reported on the debug output, and the others
// still hear the entry.
//
// Listeners hear every entry and every trace, in the order they subscribed; the terminal hears each
// one last, so that an entry a listener logs while it takes one in is written out first. The
// terminal writes an entry as "origin;message;type" to the debug output, and only warnings and
// errors unless the output is verbose; a trace only when verbose. The debug console is a listener
// once its install has run: the sink then makes the console before it hands on the first entry, and
// the console subscribes itself.
class ZOLK_LogSink {
public:
    struct Entry {
        const std::string& origin;
        const std::string& message;
        const std::string& type;
        // A trace carries its line as the message, with an empty origin and type.
        bool trace;
    };
    using Listener = std::function<void(const Entry&)>;

    static void log(const std::string& origin, const std::string& message,
                    const std::string& type = ZOLK_ConsoleMessageTypes::LOG);
    static void trace(const std::string& line);

    // Subscribes until unlisten with the returned handle (resetForTests drops every listener).
    static std::uint64_t listen(Listener listener);
    static void unlisten(std::uint64_t handle);

    // Runs before each entry is handed on (the console's install: makes the console on first use).
    // Kept through resetForTests, like an install.
    static void setBeforeEntry(std::function<void()> hook);

    // Warnings and errors: what the terminal shows however quiet it is.
    static bool needsAttention(const std::string& type);
};
