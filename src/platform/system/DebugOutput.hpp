#pragma once
#include <functional>
#include <string>

namespace platform {

// How much a line of the debug output matters. A detail (a trace, a note) is written only while the
// output is verbose; a line that needs attention (a warning, an error) is always written.
enum class DebugLevel { Detail, Attention };

// The debug output channel: one line per entry, on stderr unless a sink is installed (tests).
void debugLine(const std::string& line, DebugLevel level = DebugLevel::Detail);
// Inside a catch block: writes "<where> threw: <text of the exception being handled>" as a line that
// needs attention. Listeners and pumps are contained with it, so that one failing piece of work never
// ends the process.
void debugCurrentException(const std::string& where) noexcept;

class DebugOutput {
public:
    using Sink = std::function<void(const std::string&)>;
    // Replaces the sink; an empty sink restores stderr. Returns the previous one. The sink gets the
    // lines that pass the verbosity rule.
    static Sink setSink(Sink sink);
    static void setEnabled(bool on);
    // Verbose writes every line, quiet only the lines that need attention. Verbose until the
    // application decides (the game runs quiet unless --verbose).
    static void setVerbose(bool on);
    static bool verbose();
};

} // namespace platform
