#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens an address in the user's browser. Only http and https addresses with a host are opened,
// never through a shell. While a record is set (a headless run) the address is only added to it.
// Returns false when the address is refused or the browser could not be started.
bool openLink(const std::string& url);

class Links {
public:
    // Why the address would be refused, or empty when it may be opened.
    static std::string refusal(std::string_view url);
    static bool isOpenable(std::string_view url) { return refusal(url).empty(); }
    // The launcher's argument vector: the address is one argument, whatever it holds.
    static std::vector<std::string> launcherArgv(const std::string& url);
    // Collects launchers that have finished, without waiting for the others.
    static void reapFinished();
    // Where accepted addresses go instead of the browser; null opens them. A headless runtime sets
    // its own list while it runs.
    static void recordInstead(std::vector<std::string>* record);
    static std::vector<std::string>* record();
};

} // namespace platform
