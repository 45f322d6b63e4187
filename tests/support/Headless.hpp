#pragma once
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/system/DebugOutput.hpp"

#include <gtest/gtest.h>

#include <memory>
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

// A headless runtime on the virtual clock, with its driver.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(int width = 640, int height = 960)
        : rt(std::make_unique<platform::Runtime>(width, height, true)), driver(*rt) {}
    std::unique_ptr<platform::Runtime> rt;
    platform::HeadlessDriver driver;
    platform::Stage& stage() { return rt->stage(); }
};

// Where tests leave pictures for people to look at (build/<preset>/screens).
std::string screensDir();
// A fresh empty directory under the system's temporary directory, removed at exit.
std::string tempDir(const std::string& tag);

// ARGB of the last rendered frame at a point.
std::uint32_t framePixel(platform::Runtime& rt, int x, int y);

} // namespace testsupport
