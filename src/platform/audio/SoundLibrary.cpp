/*
 * Maps symbol names to sounds that their builders make when first needed. The registry's mutex
 * covers just the map, and each entry's own mutex is held through its build. Lookups copy the
 * entry's shared pointer and let go of the registry before building, so a slow build does not
 * block access to other symbols.
 */
#include "platform/audio/SoundLibrary.hpp"

#include "platform/audio/Sound.hpp"
#include "platform/system/DebugOutput.hpp"

#include <chrono>
#include <future>
#include <map>
#include <mutex>

namespace platform {

namespace {

struct Entry {
    std::mutex mutex; // held while building, so a second user waits for the first build
    SoundLibrary::Builder builder;
    std::shared_ptr<const Sound> sound;
    bool built = false;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Entry>> entries;
};

// Never destroyed: the worker may still use it while the process ends.
Registry& registry() {
    // Made on first use, so a define that runs during static initialisation finds it whatever the
    // order of the files.
    static auto* r = new Registry();
    return *r;
}

std::shared_ptr<Entry> find(const std::string& symbol) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(symbol);
    return it == r.entries.end() ? nullptr : it->second;
}

// The builder runs with the entry locked, so it must not ask for its own symbol. A null result is
// kept and not tried again, whereas an exception leaves built false and the next caller tries
// anew.
std::shared_ptr<const Sound> build(Entry& entry) {
    std::lock_guard lock(entry.mutex);
    if (!entry.built) {
        entry.sound = entry.builder ? entry.builder() : nullptr;
        entry.built = true;
    }
    return entry.sound;
}

} // namespace

void SoundLibrary::define(const std::string& symbol, Builder builder) {
    auto entry = std::make_shared<Entry>();
    entry->builder = std::move(builder);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Swaps in a new entry instead of changing the old one, so a build under way finishes
    // undisturbed on its own entry.
    r.entries[symbol] = std::move(entry);
}

bool SoundLibrary::has(const std::string& symbol) { return find(symbol) != nullptr; }

std::shared_ptr<const Sound> SoundLibrary::create(const std::string& symbol) {
    auto entry = find(symbol);
    if (!entry) {
        debugLine("SoundLibrary: no sound named \"" + symbol + "\"");
        return nullptr;
    }
    auto sound = build(*entry);
    if (!sound) debugLine("SoundLibrary: the sound \"" + symbol + "\" could not be made");
    return sound;
}

void SoundLibrary::prepareInBackground() {
    std::vector<std::shared_ptr<Entry>> pending;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        for (auto& [name, entry] : r.entries) pending.push_back(entry);
    }
    // Destroyed at exit, which waits for the workers; sounds built meanwhile are skipped.
    static std::vector<std::future<void>> workers;
    static std::mutex workersMutex;
    std::lock_guard lock(workersMutex);
    // Destroying a future from std::async waits for its task, so only finished ones are removed
    // here; otherwise this call would block.
    std::erase_if(workers, [](auto& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    workers.push_back(std::async(std::launch::async, [pending = std::move(pending)] {
        for (const auto& entry : pending) build(*entry);
    }));
}

bool SoundLibrary::ready(const std::string& symbol) {
    auto entry = find(symbol);
    if (!entry) return false;
    // A taken mutex counts as not ready, so this does not wait for a build. An entry whose builder
    // gave null does count as ready.
    std::unique_lock lock(entry->mutex, std::try_to_lock);
    return lock.owns_lock() && entry->built;
}

std::vector<std::string> SoundLibrary::symbols() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [name, entry] : r.entries) out.push_back(name);
    return out;
}

} // namespace platform
