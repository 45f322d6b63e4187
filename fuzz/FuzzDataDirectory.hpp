#pragma once
// The data directory of a store fuzz target: one for the whole run, memory-backed when the system has
// it (every run saves with fsync, and on a disk those waits, not the code, set the pace), set as the
// stores' directory, with the debug output off; emptied and removed at exit.
#include "platform/store/LocalStore.hpp"
#include "platform/system/DebugOutput.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzdir {

inline void emptyDirectory(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") unlink((dir + "/" + n).c_str());
        }
        closedir(d);
    }
}

// Plain arrays, so the exit handler never sees a destroyed string.
inline char g_shmDir[64];
inline char g_tmpDir[64];
inline char* g_dir = nullptr;

inline const char* directory(const char* tag) {
    if (g_dir) return g_dir;
    std::snprintf(g_shmDir, sizeof g_shmDir, "/dev/shm/%s-XXXXXX", tag);
    std::snprintf(g_tmpDir, sizeof g_tmpDir, "/tmp/%s-XXXXXX", tag);
    if (mkdtemp(g_shmDir)) {
        g_dir = g_shmDir;
    } else if (mkdtemp(g_tmpDir)) {
        g_dir = g_tmpDir;
    } else {
        std::perror("mkdtemp");
        std::abort();
    }
    platform::LocalStore::setDataDirectory(g_dir);
    platform::DebugOutput::setEnabled(false);
    std::atexit([] {
        emptyDirectory(g_dir);
        rmdir(g_dir);
    });
    return g_dir;
}

} // namespace fuzzdir
