/*
 * Keeps two string maps for the whole process, registered defaults and overrides, and answers
 * lookups from the overrides first. init rebuilds the overrides from the file and then the
 * command-line pairs, while define touches only the defaults, so the two may run in either order.
 * The file is parsed into a map of its own and moved in only when all of it was accepted.
 */
#include "platform/system/Settings.hpp"

#include "platform/store/LocalStore.hpp"
#include "platform/system/DebugOutput.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>

namespace platform {

namespace {
struct Store {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> overrides;
};

Store& store() {
    static Store s;
    return s;
}

// The cap of every file of the data directory.
constexpr std::uintmax_t MAX_FILE_BYTES = LocalStore::MAX_FILE_BYTES;

// Reads settings.json into `out`; returns false with a reason that holds no part of the file's text.
bool readFile(const std::filesystem::path& path, std::map<std::string, std::string>& out, std::string& why) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot be read";
        return false;
    }
    // Checked before the read, so an oversized file is never loaded into memory; exactly the cap
    // still passes.
    if (size > MAX_FILE_BYTES) {
        why = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        why = "cannot be read";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The library's own messages quote the text they stopped at, which may be a value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "is not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    // Entries ahead of a bad one are already in `out` when this returns false, so the caller must
    // then drop the map.
    for (auto& item : j.items()) {
        if (!item.value().is_string()) {
            why = "has a value that is not a string";
            return false;
        }
        out[item.key()] = item.value().get<std::string>();
    }
    return true;
}
} // namespace

void Settings::init(const std::string& dataDir, const std::vector<std::pair<std::string, std::string>>& overrides) {
    auto& s = store();
    s.overrides.clear();
    if (!dataDir.empty()) {
        std::filesystem::path path = std::filesystem::path(dataDir) / "settings.json";
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            std::map<std::string, std::string> fromFile;
            std::string why;
            try {
                if (readFile(path, fromFile, why)) s.overrides = std::move(fromFile);
            } catch (const std::exception&) {
                // The exception's own text is left out of the log, as it might quote a value.
                why = "cannot be read";
            }
            if (!why.empty()) debugLine("Settings: " + path.string() + " " + why + "; ignored");
        }
    }
    // Runs after the file: with "a" as "1" there and pairs a=2, a=3, the result is "3".
    for (auto& [key, value] : overrides) s.overrides[key] = value;
}

void Settings::define(const std::string& key, const std::string& defaultValue) { store().defaults[key] = defaultValue; }

std::string Settings::get(const std::string& key) {
    auto& s = store();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return {};
}

std::string Settings::get(const std::string& key, const std::string& defaultValue) {
    // Registered defaults are not consulted here: after define("k", "x"), get("k", "y") without an
    // override gives "y".
    auto& s = store();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    return defaultValue;
}

} // namespace platform
