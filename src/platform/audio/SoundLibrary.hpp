#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sound;

// The sounds compiled into the application, by symbol name (the audio counterpart of Library).
// Each is built once, on its first use or ahead of time on a worker thread, and then shared: a
// sound's samples are never copied, so every user of a symbol plays the same buffer.
// Builders may run on the worker thread: they must only compute.
class SoundLibrary {
public:
    using Builder = std::function<std::shared_ptr<const Sound>()>;

    // A later define replaces the builder and forgets what the earlier one built.
    static void define(const std::string& symbol, Builder builder);
    static bool has(const std::string& symbol);
    // The built sound: built now if need be, or waited for while the worker builds it. Null (logged)
    // for an unknown symbol or a builder that gives nothing.
    static std::shared_ptr<const Sound> create(const std::string& symbol);
    // Builds every defined sound not built yet on one worker thread and returns at once. The process
    // waits for the worker at exit.
    static void prepareInBackground();
    // Built already (by create or the worker).
    static bool ready(const std::string& symbol);
    static std::vector<std::string> symbols();
};

} // namespace platform
