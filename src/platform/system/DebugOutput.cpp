/*
 * Filters lines by two process-wide switches, then hands them to the installed sink or, without
 * one, to stderr. Exceptions being handled become Attention lines that take the same path.
 */
#include "platform/system/DebugOutput.hpp"

#include <cstdio>
#include <exception>

namespace platform {

namespace {
DebugOutput::Sink& sink() {
    static DebugOutput::Sink s;
    return s;
}
bool g_enabled = true;
bool g_verbose = true;
} // namespace

void debugLine(const std::string& line, DebugLevel level) {
    // Switching the output off drops Attention lines too; verbosity only decides about Detail.
    if (!g_enabled || (level == DebugLevel::Detail && !g_verbose)) return;
    // A sink gets the line as it is, line breaks included; only stderr output is flattened.
    if (auto& s = sink()) {
        s(line);
        return;
    }
    // Embedded line breaks would split one entry over several lines.
    std::string flat = line;
    for (auto& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", flat.c_str());
}

void debugCurrentException(const std::string& where) noexcept {
    try {
        try {
            // Rethrows the exception being handled to learn its type; with none active this calls
            // std::terminate, which the outer catch cannot stop.
            throw;
        } catch (const std::exception& e) {
            debugLine(where + " threw: " + e.what(), DebugLevel::Attention);
        } catch (...) {
            debugLine(where + " threw an exception that is not a std::exception", DebugLevel::Attention);
        }
    } catch (...) {
        // The sink itself failed; there is nowhere left to write.
    }
}

DebugOutput::Sink DebugOutput::setSink(Sink s) {
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void DebugOutput::setEnabled(bool on) { g_enabled = on; }

void DebugOutput::setVerbose(bool on) { g_verbose = on; }

bool DebugOutput::verbose() { return g_verbose; }

} // namespace platform
