// Store file contents -> the loader, then a read, a change and a save of whatever was loaded.
#include "platform/store/LocalStore.hpp"
#include "platform/system/DebugOutput.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void emptyDirectory(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") unlink((dir + "/" + n).c_str());
        }
        closedir(d);
    }
}

// Plain arrays, so the exit handler never sees a destroyed string. Memory-backed when the system
// has it: every run saves with fsync, and on a disk those waits, not the code, set the pace.
char g_shmDir[] = "/dev/shm/fuzz_store-XXXXXX";
char g_tmpDir[] = "/tmp/fuzz_store-XXXXXX";
char* g_dir = g_tmpDir;

const char* directory() {
    static const bool made = [] {
        if (mkdtemp(g_shmDir)) g_dir = g_shmDir;
        else if (!mkdtemp(g_tmpDir)) {
            std::perror("mkdtemp");
            std::abort();
        }
        platform::LocalStore::setDataDirectory(g_dir);
        platform::DebugOutput::setEnabled(false);
        std::atexit([] {
            emptyDirectory(g_dir);
            rmdir(g_dir);
        });
        return true;
    }();
    (void)made;
    return g_dir;
}

// Touches every value, as an owner reading its keys would.
std::size_t walk(const nlohmann::json& v) {
    std::size_t n = 1;
    if (v.is_structured())
        for (auto& c : v) n += walk(c);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = directory();
    emptyDirectory(dir);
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
