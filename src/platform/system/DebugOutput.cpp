#include "platform/system/DebugOutput.hpp"

#include <cstdio>

namespace platform {

namespace {
DebugOutput::Sink& sink() {
    static DebugOutput::Sink s;
    return s;
}
bool g_enabled = true;
} // namespace

void debugLine(const std::string& line) {
    if (!g_enabled) return;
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

DebugOutput::Sink DebugOutput::setSink(Sink s) {
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void DebugOutput::setEnabled(bool on) { g_enabled = on; }

} // namespace platform
