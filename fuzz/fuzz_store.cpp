// Store file contents -> the loader, then a read, a change and a save of whatever was loaded.
#include "FuzzDataDirectory.hpp"
#include "platform/store/LocalStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Touches every value, as an owner reading its keys would.
std::size_t walk(const nlohmann::json& v) {
    std::size_t n = 1;
    if (v.is_structured())
        for (auto& c : v) n += walk(c);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = fuzzdir::directory("fuzz_store");
    fuzzdir::emptyDirectory(dir);
    std::string path = dir + "/" + platform::LocalStore::fileNameFor("fuzz");
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
    close(fd);

    platform::LocalStore::resetForTesting();
    auto store = platform::LocalStore::open("fuzz");
    nlohmann::json& content = store->data();
    if (!content.is_object()) std::abort();
    walk(content);
    content["fuzzed"] = true;
    if (!store->flush().ok) std::abort();

    // What was saved must load again as the same content.
    nlohmann::json saved = content;
    platform::LocalStore::resetForTesting();
    if (platform::LocalStore::open("fuzz")->data() != saved) std::abort();
    platform::LocalStore::resetForTesting();
    return 0;
}
