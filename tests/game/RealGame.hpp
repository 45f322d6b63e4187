#pragma once
// The real game in the test process, booted as src/main.cpp boots it: a seed, a headless runtime, the
// main class on a data directory that outlives a restart. A restart is a new process as far as the game
// can tell: the main class and the runtime go, every singleton and class-level state is reset, the
// stores are reopened from their files, and the main class boots again.
#include "game/GameBoot.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/system/Random.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gametest {

class RealGame {
public:
    // dataDir: where the stores live (made fresh by the caller, e.g. testsupport::tempDir(...)).
    explicit RealGame(std::string dataDir, int width = 540, int height = 960, std::uint64_t seed = 11,
                      bool simulatedPackages = true)
        : dataDir_(std::move(dataDir)), width_(width), height_(height), seed_(seed),
          simulated_(simulatedPackages) {}
    ~RealGame() { shutDown(); }
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Boots the game and steps through the logo until the main menu shows (false if it never does).
    bool boot(int frameLimit = 120) {
        gameboot::registerArt();
        platform::Random::seed(seed_);
        platform::LocalStore::setDataDirectory(dataDir_);
        if (simulated_) packages_.emplace();
        gameboot::makeRuntime(process_, width_, height_);
        gameboot::buildMain(process_);
        return until("StatePrincipalMenu", frameLimit);
    }
    // The process ends: nothing of it survives but the files in the data directory.
    void shutDown() {
        if (!process_.rt) return;
        gameboot::end(process_);
        packages_.reset();
        // The run's own packages (desktop or absent) keep nothing of the process either.
        if (!simulated_) {
            const platform::PackageMode mode = platform::Packages::mode();
            platform::Packages::resetForTesting();
            platform::Packages::setMode(mode);
        }
    }
    bool restart(int frameLimit = 120) {
        shutDown();
        return boot(frameLimit);
    }

    platform::Runtime& runtime() { return *process_.rt; }
    platform::HeadlessDriver& driver() const { return *process_.driver; }
    const std::shared_ptr<Tessarix_android>& main() const { return process_.main; }
    const std::string& dataDir() const { return dataDir_; }

    std::string state() const { return process_.state(); }
    void frames(int n = 1) { process_.driver->step(n); }
    // Frames until the named state is current; false when it never comes.
    bool until(const std::string& stateName, int frameLimit = 60) {
        for (int i = 0; i < frameLimit && state() != stateName; ++i) frames(1);
        return state() == stateName;
    }
    // Frames until `done` holds, on the wall clock (false when it never does within `limit`).
    bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return testsupport::stepUntil(*process_.driver, done, limit);
    }
    // Taps the visible object named so, then lets the tap take effect.
    bool press(const std::string& name, int framesAfter = 1) {
        const bool hit = process_.driver->tapName(name);
        frames(framesAfter);
        return hit;
    }
    bool shown(const std::string& text) const { return process_.driver->isTextVisible(text); }
    // Into the gate before the first level of a mode, as the menu's Play and the mode choice leave the
    // run (level 0, score 0, six magic hands); the gate shows an ad unless it is the launch's first pass.
    void enterGate(int mode, bool firstPass = true) {
        auto run = game::SettingsGamePlay::getInstance();
        run->magicHands(6);
        run->currentModeGame(mode);
        run->currentLevel(0);
        run->currentScore(0);
        game::StateShowInterstitial::contShow(0);
        game::StateShowInterstitial::FIRST_TIME(firstPass);
        main()->gameLoop()->changeState(game::StateShowInterstitial::stateClass());
    }

private:
    std::string dataDir_;
    int width_, height_;
    std::uint64_t seed_;
    bool simulated_;
    std::optional<testsupport::SimulatedPackages> packages_;
    gameboot::Process process_;
};

} // namespace gametest
