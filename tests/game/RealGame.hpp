#pragma once
// The real game in the test process, booted as src/main.cpp boots it: a seed, a headless runtime, the
// main class on a data directory that outlives a restart. A restart is a new process as far as the game
// can tell: the main class and the runtime go, every singleton and class-level state is reset, the
// stores are reopened from their files, and the main class boots again.
#include "Tessarix_android.hpp"

#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Random.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <cstdint>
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
        static const bool registered = [] {
            art::registerSymbols();
            art::GameSounds::registerSounds();
            return true;
        }();
        (void)registered;
        platform::Random::seed(seed_);
        platform::LocalStore::setDataDirectory(dataDir_);
        if (simulated_) packages_.emplace();
        rt_ = std::make_unique<platform::Runtime>(width_, height_, true);
        driver_ = std::make_unique<platform::HeadlessDriver>(*rt_);
        ZOLK_Stage::getInstance()->setRuntimeStage(rt_->stagePtr());
        main_ = ZOLK_Create<Tessarix_android>(rt_->application(), rt_->stagePtr());
        return until("StatePrincipalMenu", frameLimit);
    }
    // The process ends: nothing of it survives but the files in the data directory.
    void shutDown() {
        if (!rt_) return;
        main_.reset();
        driver_.reset();
        rt_.reset();
        packages_.reset();
        ZOLK_Singleton::resetForTests();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    bool restart(int frameLimit = 120) {
        shutDown();
        return boot(frameLimit);
    }

    platform::Runtime& runtime() { return *rt_; }
    platform::HeadlessDriver& driver() { return *driver_; }
    const std::shared_ptr<Tessarix_android>& main() const { return main_; }
    const std::string& dataDir() const { return dataDir_; }

    std::string state() const { return main_->gameLoop()->currentState().name(); }
    void frames(int n = 1) { driver_->step(n); }
    // Frames until the named state is current; false when it never comes.
    bool until(const std::string& stateName, int frameLimit = 60) {
        for (int i = 0; i < frameLimit && state() != stateName; ++i) frames(1);
        return state() == stateName;
    }
    // Taps the visible object named so, then lets the tap take effect.
    bool press(const std::string& name, int framesAfter = 1) {
        const bool hit = driver_->tapName(name);
        frames(framesAfter);
        return hit;
    }
    bool shown(const std::string& text) const { return driver_->isTextVisible(text); }

private:
    std::string dataDir_;
    int width_, height_;
    std::uint64_t seed_;
    bool simulated_;
    std::optional<testsupport::SimulatedPackages> packages_;
    std::unique_ptr<platform::Runtime> rt_;
    std::unique_ptr<platform::HeadlessDriver> driver_;
    std::shared_ptr<Tessarix_android> main_;
};

} // namespace gametest
