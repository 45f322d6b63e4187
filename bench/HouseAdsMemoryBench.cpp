// Resident memory of the real game, headless at 720 x 1280, through passes of the interstitial gate
// with the house ads' pictures served by a loopback maker's site. Two cases:
//   Usual      the built-in lists, their two pictures served (a 1500 x 1500 interstitial, a 640 x 100
//              banner): what the game holds in an ordinary run;
//   Hostile40  remote lists: a house-ads list of 40 interstitials and 40 banners that are all one
//              banded 4096 x 4096 PNG of 59 kB under 40 query strings, and an ad-network list
//              that has the house network show an interstitial at every pass and a banner in every
//              level.
// One pass: the gate, its interstitial waited for and closed with its close button, the level with
// its banner waited for, then the next gate. Each case runs once (it measures memory, not time).
// Counters: start_mb, resident at the main menu once the lists are in; end_mb, resident back at the
// menu after the last pass; peak_mb, the process's peak resident since the case began; pixels_mb, the
// pixel memory of every bitmap alive at the end; shown, the house pictures that went up.
// Run: build/bench/bench/tessarix_bench --benchmark_filter=HouseAdsMemory
#include "BenchGame.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/states/StatePrincipalMenu.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/system/Settings.hpp"

#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>
#include <string>
#include <thread>

using namespace adapters;
using namespace game;

namespace {

constexpr int W = 720, H = 1280;
constexpr double MB = 1024.0 * 1024.0;

// VmRSS or VmHWM of this process, in MiB.
double statusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

// From here on the peak counts afresh.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string gradientPng(int w, int h, cairo_format_t format) {
    return imagetest::drawnPng(w, h, format, [&](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.18, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.2, 0.5);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
}

std::string hostileHouseList(const std::string& base) {
    std::string interstitials, banners;
    for (int k = 0; k < 40; ++k) {
        const std::string image = base + "/hostile.png?n=" + std::to_string(k);
        const std::string id = "hostile" + std::to_string(k);
        interstitials += "<game idGame=\"" + id + "\" urlImage=\"" + image +
                         "\" urlClick=\"https://example.invalid/i\" colorLine=\"0x44196a\" colorBg=\"0x5a2f8b\"/>";
        banners += "<game idGame=\"" + id + "\" urlImage=\"" + image +
                   "&amp;b=1\" urlClick=\"https://example.invalid/b\" anchorX=\"center\" anchorY=\"bottom\"/>";
    }
    return "<games><interstitials>" + interstitials + "</interstitials><banners>" + banners + "</banners></games>";
}

// Frames on the wall clock the network runs on, until `done` or ten seconds have gone.
bool tickUntil(benchgame::Game& game, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game.rt->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void BM_HouseAdsMemory(benchmark::State& state, bool hostile) {
    const int passes = int(state.range(0));
    for (auto _ : state) {
        benchgame::freshProcess();
        nettest::LoopbackServer server;
        const std::string poster = gradientPng(1500, 1500, CAIRO_FORMAT_RGB24),
                          banner = gradientPng(640, 100, CAIRO_FORMAT_RGB24), big = imagetest::bandedPng(4096, 4096);
        server.http.Get(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/hostile.png") res.set_content(big, "image/png");
            else if (req.path.find("640x100") != std::string::npos) res.set_content(banner, "image/png");
            else if (req.path.find("1500x1500") != std::string::npos) res.set_content(poster, "image/png");
            else if (req.path == "/adNetworks.xml")
                res.set_content("<adNetworks><interstitials frequent=\"1\" frequent2=\"1\" frequent3=\"1\">"
                                "<adNetwork id=\"velnora\"/></interstitials>"
                                "<banners><adNetwork id=\"velnora\"/></banners></adNetworks>",
                                "text/xml");
            else if (req.path == "/houseAds.xml") res.set_content(hostileHouseList(server.url("")), "text/xml");
            else res.status = 404;
        });
        server.start();
        std::vector<std::pair<std::string, std::string>> settings = {
            {std::string(ManagerIAP::SETTING_MAKER_SITE), server.url("")}};
        if (hostile) {
            settings.emplace_back(Tessarix_android::VELNORA_URL, server.url("/adNetworks.xml"));
            settings.emplace_back(Tessarix_android::ADS_CONFIG_URL, server.url("/houseAds.xml"));
        }
        platform::Settings::init("", settings);

        int shown = 0;
        double start = 0, end = 0, peak = 0, pixels = 0;
        {
            benchgame::Game game;
            benchgame::makeRuntime(game, W, H);
            benchgame::buildMain(game);
            benchgame::tickUntil(game, "StatePrincipalMenu", 300);
            auto house = std::dynamic_pointer_cast<AdNetworkVelnora>(
                ZOLK_AdNetworksManager::getInstance()->getAdNetwork(ZOLK_AdNetworkTypes::VELNORA));
            if (hostile && !tickUntil(game, [&] { return house->listInterstitialGames().size() == 40; }))
                state.SkipWithError("the remote house-ads list never came");
            for (int i = 0; i < 24; ++i) game.rt->tick();
            start = statusMb("VmRSS");
            resetPeak();

            auto run = SettingsGamePlay::getInstance();
            const double side = 0.12 * W;
            for (int pass = 0; pass < passes; ++pass) {
                run->currentModeGame(TypeGameModes::CLASSIC);
                run->currentLevel(0);
                run->currentScore(0);
                StateShowInterstitial::FIRST_TIME(false);
                StateShowInterstitial::contShow(0);
                game.main->gameLoop()->changeState(StateShowInterstitial::stateClass());
                if (tickUntil(game, [&] { return house->interstitialView() != nullptr; })) {
                    ++shown;
                    game.driver->tap(W - side, side);
                }
                if (!tickUntil(game, [&] { return game.state() == "StatePlayingGame"; })) {
                    state.SkipWithError("the gate never led to play");
                    break;
                }
                if (tickUntil(game, [&] { return house->bannerView() != nullptr; })) ++shown;
            }
            game.main->gameLoop()->changeState(StatePrincipalMenu::stateClass());
            for (int i = 0; i < 24; ++i) game.rt->tick();
            end = statusMb("VmRSS");
            peak = statusMb("VmHWM");
            pixels = double(platform::BitmapData::liveBytes()) / MB;
            benchgame::cleanUp(game);
        }
        platform::Settings::init("", {});
        state.counters["start_mb"] = start;
        state.counters["end_mb"] = end;
        state.counters["peak_mb"] = peak;
        state.counters["pixels_mb"] = pixels;
        state.counters["shown"] = shown;
    }
}

BENCHMARK_CAPTURE(BM_HouseAdsMemory, Usual, false)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HouseAdsMemory, Hostile40, true)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
