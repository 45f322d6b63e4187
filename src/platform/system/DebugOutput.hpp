#pragma once
#include <functional>
#include <string>

namespace platform {

// The debug output channel: one line per entry, on stderr unless a sink is installed (tests).
void debugLine(const std::string& line);
// Inside a catch block: writes "<where> threw: <text of the exception being handled>". Listeners and
// pumps are contained with it, so that one failing piece of work never ends the process.
void debugCurrentException(const std::string& where) noexcept;

class DebugOutput {
public:
    using Sink = std::function<void(const std::string&)>;
    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink setSink(Sink sink);
    static void setEnabled(bool on);
};

} // namespace platform
