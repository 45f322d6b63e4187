// The real game with both remote lists (the ad-network list and the house ads) pointed at a server
// that fails in one way per case: the game reaches the menu and keeps answering, and the lists in
// force, from which every ad is chosen, stay the built-in ones. A server that serves well replaces
// them, so a list applied by mistake would show. (The frames' wall times: bench/RemoteListFaultBench.)
#include "game/RealGame.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/loader/ZOLK_ItemLoader.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "platform/system/Settings.hpp"
#include "support/FaultyListServer.hpp"
#include "support/SilentResolver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

using namespace adapters;

namespace {

using nettest::ListFault;

// Every rotation, frequency and house-ad entry the ads are chosen from.
std::string listsInForce() {
    auto manager = ZOLK_AdNetworksManager::getInstance();
    std::ostringstream out;
    auto ids = [&](const char* what, const ZOLK_AdNetworksManager::Rotation& rotation) {
        out << what << ":";
        for (int id : rotation) out << ' ' << id;
        out << "\n";
    };
    ids("interstitials", manager->listInterstitialsId());
    ids("banners", manager->listBannersId());
    ids("incentivized", manager->listIncentivizedId());
    out << "frequent: " << manager->frequentShowInterstitial() << ' ' << manager->frequentShowInterstitial2() << ' '
        << manager->frequentShowInterstitial3() << "\n";
    auto velnora = std::dynamic_pointer_cast<AdNetworkVelnora>(manager->getAdNetwork(ZOLK_AdNetworkTypes::VELNORA));
    if (!velnora) return out.str() + "no house-ad network\n";
    for (const auto* list : {&velnora->listInterstitialGames(), &velnora->listBannerGames()}) {
        out << "house ads:";
        for (const auto& entry : *list) out << ' ' << entry->idGame() << ' ' << entry->urlImage() << ' ' << entry->urlClick();
        out << "\n";
    }
    return out.str();
}

void pointListsAt(const nettest::FaultyListServer& server) {
    platform::Settings::init("", {{Tessarix_android::VELNORA_URL, server.adNetworkListUrl()},
                                  {Tessarix_android::ADS_CONFIG_URL, server.houseAdsUrl()}});
}

std::string builtInLists() {
    platform::Settings::init("", {});
    gametest::RealGame game(testsupport::tempDir("lists-built-in") + "/data");
    if (!game.boot()) return "the game did not boot";
    return listsInForce();
}

bool loading() { return ZOLK_Loader::getInstance()->activeLoaders() > 0; }

// Frames on the wall clock (the network runs on it) until the remote fetches end or time runs out;
// the frames that ran.
int framesWhileFetching(gametest::RealGame& game, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int frames = 0;
    while (loading() && std::chrono::steady_clock::now() < end) {
        game.frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

// The menu still answers: into the mode choice and back.
void expectTheGameAnswers(gametest::RealGame& game) {
    EXPECT_TRUE(game.press("buttonPlay", 3));
    EXPECT_EQ(game.state(), "StateChooseModePlay");
    EXPECT_TRUE(game.press("buttonBack", 3));
    EXPECT_TRUE(game.until("StatePrincipalMenu"));
}

} // namespace

class RemoteListFaults : public ::testing::TestWithParam<nettest::ListFaultCase> {
protected:
    void TearDown() override { platform::Settings::init("", {}); }
};

TEST_P(RemoteListFaults, TheBuiltInListsStayAndTheGameKeepsRunning) {
    const ListFault fault = GetParam().fault;
    const std::string builtIn = builtInLists();
    ASSERT_NE(builtIn.find("house ads: pebbleRun"), std::string::npos) << builtIn;

    nettest::FaultyListServer server(fault);
    pointListsAt(server);
    {
        gametest::RealGame game(testsupport::tempDir("lists-faulty") + "/data");
        ASSERT_TRUE(game.boot());
        const auto framesBefore = game.runtime().frameCount();
        const int frames = framesWhileFetching(game, server.ends() ? std::chrono::seconds(20) : std::chrono::seconds(2));
        EXPECT_EQ(game.runtime().frameCount(), framesBefore + static_cast<std::uint64_t>(frames));
        EXPECT_EQ(loading(), !server.ends()) << "the fetches " << (server.ends() ? "never ended" : "ended");
        // Each list asked for once, and a failed one tried again as often as the loader tries.
        const bool served = fault != ListFault::Down && fault != ListFault::None;
        const bool failed = server.ends() && fault != ListFault::Good;
        EXPECT_EQ(server.requests(), !served ? 0 : failed ? 2 * ZOLK_ItemLoader::MAX_TRIES : 2);

        expectTheGameAnswers(game);
        if (fault == ListFault::Good) {
            EXPECT_NE(listsInForce(), builtIn);
            EXPECT_NE(listsInForce().find("interstitials: 4\nbanners: 4 4\n"), std::string::npos) << listsInForce();
            EXPECT_NE(listsInForce().find("house ads: remoteOnly"), std::string::npos) << listsInForce();
        } else {
            EXPECT_EQ(listsInForce(), builtIn);
        }
        // A restart in the middle of a fetch that never ends waits for nothing.
        ASSERT_TRUE(game.restart());
        EXPECT_EQ(game.state(), "StatePrincipalMenu");
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RemoteListFaults, ::testing::ValuesIn(nettest::listFaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A name server that takes the lookups and never answers: the lookups run beside the frames, so
// the game runs on with the built-in lists and ends without waiting for them.
TEST(RemoteListFaultsLookup, ANameServerThatNeverAnswersHoldsUpNoFrame) {
    const std::string builtIn = builtInLists();
    std::string why;
    auto result = testsupport::inSilentResolverSandbox(
        [&]() -> std::string {
            const std::string host = std::string("http://") + testsupport::SILENT_HOST;
            platform::Settings::init("", {{Tessarix_android::VELNORA_URL, host + "/adNetworks.xml"},
                                          {Tessarix_android::ADS_CONFIG_URL, host + "/houseAds.xml"}});
            gametest::RealGame game(testsupport::tempDir("lists-lookup") + "/data");
            if (!game.boot()) return "the game did not reach the menu";
            const int frames = framesWhileFetching(game, std::chrono::seconds(2));
            if (frames < 10) return "only " + std::to_string(frames) + " frames in 2 s";
            if (!loading()) return "the lookups ended";
            if (!game.press("buttonPlay", 3) || game.state() != "StateChooseModePlay") return "the menu did not answer";
            if (listsInForce() != builtIn) return "the lists changed:\n" + listsInForce();
            return "ok";
        },
        &why);
    if (!result) {
        ASSERT_EQ(why.rfind("failed:", 0), std::string::npos) << why;
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(*result, "ok");
}
