// Linked into every test executable: no test starts a browser. An address that reaches the system
// opener (no headless runtime and no opener of the test's own) is written to the file the variable
// names instead; ctest names one under the build directory, a hand-run executable /dev/null.
#include "platform/system/Links.hpp"

#include <cstdlib>

namespace {

[[maybe_unused]] const bool noBrowser = [] {
    return ::setenv(platform::Links::RECORD_ENV, "/dev/null", 0) == 0;
}();

} // namespace
