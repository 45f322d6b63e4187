/*
 * Starts and runs the application, in a window or headless, and routes keys to it. The first
 * runApplication only reads the command line; the second sets up the process-wide parts in a fixed
 * order (random seed, data directory and its lock, settings, service mode) before it hands over to
 * the windowed run or drives the frames itself. Exit codes tell the ends apart: 2 for bad usage,
 * ALREADY_RUNNING for a taken data directory, 1 for a failed headless script or screenshot.
 */
#include "platform/app/App.hpp"

#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/app/headless/Script.hpp"
#include "platform/app/sdl/SdlApp.hpp"
#include "platform/packages/ServicePackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Heap.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/Settings.hpp"

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {
bool isDeviceKey(int code) {
    return code == Keyboard::BACK || code == Keyboard::MENU || code == Keyboard::SEARCH || code == Keyboard::ESCAPE;
}
} // namespace

void keyboardDown(Runtime& rt, int keyCode, unsigned charCode, bool ctrl, bool shift, bool alt) {
    // Device keys go to the runtime and do not reach the stage; Escape stands in for the Back key,
    // so a desktop keyboard can send it.
    if (isDeviceKey(keyCode)) {
        rt.deviceKey(keyCode == Keyboard::ESCAPE ? Keyboard::BACK : keyCode);
        return;
    }
    rt.stage().keyDown(keyCode, charCode, ctrl, shift, alt);
}

void keyboardUp(Runtime& rt, int keyCode, unsigned charCode, bool ctrl, bool shift, bool alt) {
    // The stage was not told of the press, so the release is held back too.
    if (isDeviceKey(keyCode)) return;
    rt.stage().keyUp(keyCode, charCode, ctrl, shift, alt);
}

int runApplication(int argc, const char* const* argv, const Boot& boot) {
    keepLargeBlocksOutOfTheHeap();
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessarix: %s\n%s", error.c_str(), optionsUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(optionsUsage(), stdout);
        return 0;
    }
    return runApplication(*options, boot);
}

int runApplication(const Options& o, const Boot& boot) {
    // The game is laid out for a portrait screen; a landscape one would cut off or squash every screen.
    if (o.width > o.height) {
        std::fprintf(stderr,
                     "tessarix: --size %dx%d is landscape, but the game is portrait; pass a height at least as "
                     "large as the width, such as --size %dx%d\n",
                     o.width, o.height, o.height, o.width);
        return 2;
    }
    // A player's terminal shows what needs their attention; a developer asks for the rest.
    DebugOutput::setVerbose(o.verbose);
    if (o.seed) Random::seed(*o.seed);
    else Random::seedFromEntropy();
    if (!o.dataDir.empty()) LocalStore::setDataDirectory(o.dataDir);
    // One copy of the game per data directory, for the whole run, before anything in it is read.
    if (auto lock = LocalStore::lockDataDirectory(); !lock.ok && lock.errorId == EWOULDBLOCK) {
        std::fprintf(stderr, "tessarix: the game is already running with the data directory %s\n",
                     LocalStore::dataDirectory().c_str());
        return ALREADY_RUNNING;
    }
    // Declared before the Runtime, so it is destroyed after it: the lock is held until the
    // headless game is down, and every return below releases it.
    struct Unlock {
        ~Unlock() { LocalStore::unlockDataDirectory(); }
    } unlock;
    Settings::init(LocalStore::dataDirectory(), o.settings);
    if (auto mode = Packages::parseMode(o.services)) {
        Packages::setMode(*mode);
    } else {
        debugLine("tessarix: unknown --services mode \"" + o.services + "\"; the outside packages are absent");
        Packages::setMode(PackageMode::Absent);
    }
    if (!o.headless) {
        if (!o.script.empty()) {
            std::fprintf(stderr, "tessarix: --script runs only with --headless\n");
            return 2;
        }
        return runSdlApplication(o, boot);
    }
    if (!o.traceTexts.empty()) {
        std::fprintf(stderr, "tessarix: --trace-texts runs only in a window; a script checks texts with expect-text\n");
        return 2;
    }
    // A 0 in either size takes the default, 640 or 960.
    Runtime rt(o.width ? o.width : 640, o.height ? o.height : 960, true);
    AudioMixer::instance().startNullSink();
    boot(rt, o);
    HeadlessDriver driver(rt);
    int code = 0;
    if (!o.script.empty()) {
        std::string error;
        if (!runScriptFile(driver, o.script, error)) {
            std::fprintf(stderr, "tessarix: %s\n", error.c_str());
            code = 1;
        }
        // Extra frames after a script run even when the script failed.
        if (o.frames > 0) driver.step(o.frames);
    } else {
        // Without a script a negative count means one frame, and 0 runs none.
        driver.step(o.frames >= 0 ? o.frames : 1);
    }
    // A failed save gives 1 but does not overwrite a code already set.
    if (!o.screenshot.empty() && !rt.savePng(o.screenshot)) code = code ? code : 1;
    AudioMixer::instance().stop();
    return code;
}

} // namespace platform
