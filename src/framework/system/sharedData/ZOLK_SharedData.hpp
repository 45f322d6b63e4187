#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// Named local key-value stores that survive a restart, over the platform's stores. Every save sets
// one key and writes the whole store at once; a save that cannot be written shows a warning window
// over everything and is logged, and the value stays in memory for the next save of that store.
//
// A value read is the store's own: changing it in place changes the store, and the next save of that
// store writes the change. Readers share it with the store, so it stays valid when the store is
// cleared; from then on it is theirs alone and no longer part of the store.
class ZOLK_SharedData {
public:
    ZOLK_SharedData() = delete;

    static void saveData(const std::string& dataName, const std::string& key, const nlohmann::json& value);
    // The store's own value under the key, or null when the key was never saved or the store was
    // cleared. A later save of the key changes this same value.
    static std::shared_ptr<nlohmann::json> readKeyData(const std::string& dataName, const std::string& key);
    // Removes every key of the store, and its file.
    static void clearData(const std::string& dataName);
};
