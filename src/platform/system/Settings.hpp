#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Ids, keys, unit ids and addresses that the game keeps configurable. Each has a placeholder default
// in code; settings.json in the data directory (a flat JSON object of strings) overrides it, and
// --setting KEY=VALUE overrides both. Values are never logged, whatever happens.
class Settings {
public:
    // Loads the overrides: <dataDir>/settings.json (when dataDir is not empty), then the command-line
    // pairs in order (a later pair wins). A file that is unreadable or not a flat object of strings is
    // ignored with one log line. Replaces the overrides of an earlier init; defaults stay.
    static void init(const std::string& dataDir, const std::vector<std::pair<std::string, std::string>>& overrides);

    // Registers the default of a key; a later define replaces it.
    static void define(const std::string& key, const std::string& defaultValue);

    // The override of the key, else its registered default, else "".
    static std::string get(const std::string& key);
    // The override of the key, else the given default.
    static std::string get(const std::string& key, const std::string& defaultValue);
};

} // namespace platform
