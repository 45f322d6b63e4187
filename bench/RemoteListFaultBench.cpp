// The longest frame of the game, headless, while its two remote lists are asked of a server that
// fails in one way per case (tests/support/FaultyListServer.hpp; None is the reference without any
// remote address). A run: the main class built, every frame up to the main menu, then two seconds
// of menu frames at the game's rate while the fetches go on or have failed.
// Counters (over all iterations): boot_ms, the main class's construction, which asks for the lists;
// longest_ms, the longest frame from the first to the last, and longest_at, which frame that was
// (0 the first); menu_longest_ms, the longest frame once the menu shows.
// The time column is the longest frame of an iteration, on average.
#include "Tessarix_android.hpp"
#include "art/sounds/GameSounds.hpp"
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Settings.hpp"

#include "support/FaultyListServer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LongestFrameWithFaultyRemoteLists(benchmark::State& state, nettest::ListFault fault) {
    static const bool once = [] {
        art::registerSymbols();
        art::GameSounds::registerSounds();
        return true;
    }();
    (void)once;
    double boot = 0, longest = 0, menuLongest = 0;
    int longestAt = 0;
    for (auto _ : state) {
        ZOLK_Singleton::resetForTests();
        platform::LocalStore::resetForTesting();
        char pattern[] = "/tmp/tessarix-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (dir) platform::LocalStore::setDataDirectory(dir);
        nettest::FaultyListServer server(fault);
        platform::Settings::init("", {{Tessarix_android::VELNORA_URL, server.adNetworkListUrl()},
                                      {Tessarix_android::ADS_CONFIG_URL, server.houseAdsUrl()}});
        double iterationLongest = 0;
        int frames = 0, iterationLongestAt = 0;
        {
            auto rt = std::make_unique<platform::Runtime>(720, 1280, true);
            ZOLK_Stage::getInstance()->setRuntimeStage(rt->stagePtr());
            auto start = Clock::now();
            auto main = ZOLK_Create<Tessarix_android>(rt->application(), rt->stagePtr());
            boot = std::max(boot, msSince(start));
            auto frame = [&] {
                auto t = Clock::now();
                rt->tick();
                double ms = msSince(t);
                if (ms > iterationLongest) {
                    iterationLongest = ms;
                    iterationLongestAt = frames;
                }
                ++frames;
                return ms;
            };
            for (int i = 0; i < 300 && main->gameLoop()->currentState().name() != "StatePrincipalMenu"; ++i) frame();
            // The menu at the game's own rate, on the wall clock the network runs on.
            const auto frameSpan = std::chrono::microseconds(1000000 / 24);
            for (auto next = Clock::now(), end = next + std::chrono::seconds(2); next < end; next += frameSpan) {
                std::this_thread::sleep_until(next);
                menuLongest = std::max(menuLongest, frame());
            }
            main.reset();
            rt.reset();
        }
        ZOLK_Singleton::resetForTests();
        platform::LocalStore::resetForTesting();
        platform::Settings::init("", {});
        if (dir) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
        if (iterationLongest > longest) {
            longest = iterationLongest;
            longestAt = iterationLongestAt;
        }
        state.SetIterationTime(iterationLongest / 1000.0);
    }
    state.counters["boot_ms"] = boot;
    state.counters["longest_ms"] = longest;
    state.counters["longest_at"] = longestAt;
    state.counters["menu_longest_ms"] = menuLongest;
}

[[maybe_unused]] const bool registered = [] {
    for (const auto& c : nettest::listFaultCases())
        benchmark::RegisterBenchmark((std::string("BM_LongestFrameWithFaultyRemoteLists/") + c.name).c_str(),
                                     BM_LongestFrameWithFaultyRemoteLists, c.fault)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

} // namespace
