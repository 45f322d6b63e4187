// The longest frame of the game, headless, while its two remote lists are asked of a server that
// fails in one way per case (tests/support/FaultyListServer.hpp; None is the reference without any
// remote address). A run: the main class built, every frame up to the main menu, then two seconds
// of menu frames at the game's rate while the fetches go on or have failed.
// Counters (over all iterations): boot_ms, the main class's construction, which asks for the lists;
// longest_ms, the longest frame from the first to the last, and longest_at, which frame that was
// (0 the first); menu_longest_ms, the longest frame once the menu shows.
// The time column is the longest frame of an iteration, on average.
#include "BenchGame.hpp"
#include "platform/system/Settings.hpp"

#include "support/FaultyListServer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LongestFrameWithFaultyRemoteLists(benchmark::State& state, nettest::ListFault fault) {
    double boot = 0, longest = 0, menuLongest = 0;
    int longestAt = 0;
    for (auto _ : state) {
        benchgame::freshProcess();
        nettest::FaultyListServer server(fault);
        platform::Settings::init("", {{Tessarix_android::VELNORA_URL, server.adNetworkListUrl()},
                                      {Tessarix_android::ADS_CONFIG_URL, server.houseAdsUrl()}});
        double iterationLongest = 0;
        int frames = 0, iterationLongestAt = 0;
        {
            benchgame::Game game;
            benchgame::makeRuntime(game, 720, 1280);
            auto start = Clock::now();
            benchgame::buildMain(game);
            boot = std::max(boot, msSince(start));
            auto& rt = game.rt;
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
            for (int i = 0; i < 300 && game.state() != "StatePrincipalMenu"; ++i) frame();
            // The menu at the game's own rate, on the wall clock the network runs on.
            const auto frameSpan = std::chrono::microseconds(1000000 / 24);
            for (auto next = Clock::now(), end = next + std::chrono::seconds(2); next < end; next += frameSpan) {
                std::this_thread::sleep_until(next);
                menuLongest = std::max(menuLongest, frame());
            }
            benchgame::cleanUp(game);
        }
        platform::Settings::init("", {});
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
