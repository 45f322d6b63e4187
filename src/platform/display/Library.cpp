/*
 * Keeps one map from symbol name to builder function, and creates display objects by looking up
 * the name and calling what is stored there.
 */
#include "platform/display/Library.hpp"

#include "platform/system/DebugOutput.hpp"

#include <map>

namespace platform {

namespace {
std::map<std::string, Library::Builder>& builders() {
    // Built on first use, so a define() that runs during static initialisation finds the map
    // ready.
    static std::map<std::string, Library::Builder> map;
    return map;
}
} // namespace

// Defining a name again replaces its builder.
void Library::define(const std::string& symbol, Builder builder) { builders()[symbol] = std::move(builder); }

void Library::undefine(const std::string& symbol) { builders().erase(symbol); }

bool Library::has(const std::string& symbol) { return builders().count(symbol) != 0; }

DisplayObjectPtr Library::create(const std::string& symbol) {
    auto it = builders().find(symbol);
    if (it == builders().end()) {
        debugLine("Library: no art symbol named \"" + symbol + "\"");
        return nullptr;
    }
    auto obj = it->second();
    return obj;
}

std::vector<std::string> Library::symbols() {
    std::vector<std::string> out;
    for (auto& [k, v] : builders()) out.push_back(k);
    return out;
}

} // namespace platform
