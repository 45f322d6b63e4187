#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The command line of the game.
struct Options {
    bool headless = false;
    int width = 0;  // 0: the backend's default (a window fits the display; 640x960 headless)
    int height = 0;
    int frames = -1; // -1: run until quit (a window) or until the script ends (headless: 1 frame)
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::string script;
    std::string traceTexts; // a window only: where to log the visible texts each time they change
    std::string dataDir;
    std::string services = "desktop"; // or "absent", "simulated"
    std::vector<std::pair<std::string, std::string>> settings; // --setting KEY=VALUE, in order
    bool verbose = false; // every log line and the debug output on the terminal, not only warnings and errors
    bool help = false;
};

// Parses argv; on a mistake returns nothing and puts a one-line reason into `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
const char* optionsUsage();

} // namespace platform
