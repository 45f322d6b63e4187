#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FrameHost;

// Opens an address in the user's browser. Only http and https addresses with a host are opened,
// never through a shell, and always through the opener seam below. Returns false when the address is
// refused or the opener said at once that the browser could not be started.
bool openLink(const std::string& url);
// The same; `started` learns whether the browser started: at once when the address is refused or
// the opener knows at once, else on a later frame (the system launcher).
void openLink(const std::string& url, std::function<void(bool started)> started);

class Links {
public:
    using Started = std::function<void(bool started)>;
    // Whatever starts a browser for an accepted address; calls `started` once, at once or later.
    using Opener = std::function<void(const std::string& url, Started started)>;
    using OpenerId = std::uint64_t;

    // Set in the environment, it sends every accepted address, one a line, to the file it names
    // instead of the browser: test runs, the soak and window test runs set it, so none starts one.
    static constexpr const char* RECORD_ENV = "TESSARIX_RECORD_LINKS";
    // xdg-open either hands the address to a running browser and ends, or stays while the browser it
    // started runs: still running after this long, the browser counts as started.
    static constexpr double LAUNCH_SETTLE_MS = 3000;

    // Why the address would be refused, or empty when it may be opened.
    static std::string refusal(std::string_view url);
    static bool isOpenable(std::string_view url) { return refusal(url).empty(); }
    // A value for a query or a path segment: every byte but the unreserved ones (letters, digits,
    // "-", "_", ".", "~") as %XX, so a UTF-8 letter becomes its bytes' escapes.
    static std::string encodeComponent(std::string_view text);
    // The launcher's argument vector: the address is one argument, whatever it holds.
    static std::vector<std::string> launcherArgv(const std::string& url);
    // Collects launchers that have finished, without waiting for the others, and answers those
    // whose outcome is known. The frame host runs it once per frame while launchers are watched.
    static void reapFinished();

    // The seam every accepted address goes through: the opener installed last answers; with none,
    // the file named by RECORD_ENV when it is set, else the system launcher. A headless runtime puts
    // one under all others (`underOthers`) that records into its own list while it runs, so that an
    // opener a test installed answers also across the runtimes of a restart.
    static OpenerId installOpener(Opener opener, bool underOthers = false);
    static void removeOpener(OpenerId id);
    static bool hasOpener();
    // An opener that appends each address to `record` (which must outlive it) and answers started.
    static Opener recordingInto(std::vector<std::string>& record);

    // The host that pumps the launcher watch; the runtime hands itself over and takes itself back.
    static void setFrameHost(FrameHost* host);
    static FrameHost* frameHost();
};

} // namespace platform
