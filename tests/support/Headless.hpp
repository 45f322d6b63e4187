#pragma once
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/text/TextField.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace testsupport {

// Collects debug output lines while it lives.
class CapturedDebug {
public:
    CapturedDebug();
    ~CapturedDebug();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    platform::DebugOutput::Sink previous_;
};

// Steps frames until `done` holds or the wall clock runs out: the network and the loader's threads run
// on real time, and a count of frames is no wait for them (a loaded machine runs hundreds before a
// loopback answer comes).
template <class Pred>
bool stepUntil(platform::HeadlessDriver& driver, Pred done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A headless runtime on the virtual clock, with its driver.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int width = 640, int height = 960)
        : rt(std::make_unique<platform::Runtime>(width, height, true)), driver(*rt) {}
    std::unique_ptr<platform::Runtime> rt;
    platform::HeadlessDriver driver;
    platform::Stage& stage() { return rt->stage(); }

    template <class Pred>
    bool stepUntil(Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        return testsupport::stepUntil(driver, done, limit);
    }
    void stepFor(std::chrono::milliseconds span) { stepUntil([] { return false; }, span); }
};

// Where tests leave pictures for people to look at (build/<preset>/screens).
std::string screensDir();
// Where tests leave sounds for people to listen to (build/<preset>/sounds, beside the screens).
std::string soundsDir();
// A fresh empty directory under the system's temporary directory, removed at exit.
std::string tempDir(const std::string& tag);
// A file's bytes ("" when it cannot be read), and a file made to hold exactly these bytes.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// A small light caption w wide at (x, y), for the pictures tests leave (names under art).
std::shared_ptr<platform::TextField> caption(const std::string& text, double x, double y, double w);

// ARGB of the last rendered frame at a point.
std::uint32_t framePixel(platform::Runtime& rt, int x, int y);

} // namespace testsupport
