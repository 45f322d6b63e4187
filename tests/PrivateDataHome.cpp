// Linked into every test executable. ctest runs each case in a process of its own, all with the same
// XDG_DATA_HOME under the build directory; a directory per process keeps cases that run at the same
// time from writing each other's stores (two renames onto one file fail one of them).
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

[[maybe_unused]] const bool privateDataHome = [] {
    const char* shared = std::getenv("XDG_DATA_HOME");
    if (!shared || shared[0] != '/') return false;
    std::string own = std::string(shared) + "/" + std::to_string(::getpid());
    return ::setenv("XDG_DATA_HOME", own.c_str(), 1) == 0;
}();

} // namespace
