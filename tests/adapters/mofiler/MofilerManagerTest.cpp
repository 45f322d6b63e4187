/*
 * Runs the Mofiler adapter over a simulated user data package, mostly through the
 * ZOLK_MofilerManager facade, and checks the calls it makes, the records it flushes and the lines
 * it logs. Starting configures the client and adds the player's identity, which waits in the
 * package until the first flush. After that a value, an identity or a shown ad is written and
 * flushed in the same call, without a frame or pump in between. Several tests also check that ids,
 * addresses and placements stay out of the log.
 */
#include "adapters/mofiler/MofilerManager.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "platform/packages/UserDataPackage.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

using namespace adapters;

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// The sum is 70368744190009, the number expected in the journal below. Cut to 32 bits it would be
// 12345, so a narrowing anywhere on the way changes the identity and fails the test.
constexpr std::int64_t PLAYER = (std::int64_t{1} << 46) + 12345; // ids need more than 32 bits

// Members are built in the order they are declared, so the simulated packages and the debug
// capture are in place before a test calls start().
class MofilerTest : public ::testing::Test {
protected:
    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;
    // The reference stays usable when a test resets the packages in a loop.
    platform::UserDataPackage& package = platform::UserDataPackage::instance();

    // Starts a session with fixed settings that the expected journal repeats word for word.
    // Changing one here means changing it there too.
    std::shared_ptr<ZOLK_MofilerManager> start(const json& params = {{"readPhoneState", false}},
                                               std::int64_t player = PLAYER) {
        auto facade = ZOLK_MofilerManager::getInstance();
        facade->startSession(std::make_shared<MofilerManager>(), "com.example.tessarix", "Tessarix", "2.1",
                             "https://mofiler.example.invalid/api", player, params);
        return facade;
    }
    // The log lines of the adapter (origin, empty message, "Log").
    Lines logged() const {
        Lines out;
        // rfind with position 0 can match at the start of the line only, so it works as a prefix
        // test.
        for (auto& l : debug.lines())
            if (l.rfind("Mofiler", 0) == 0) out.push_back(l);
        return out;
    }
    // Searches the whole captured output, not just the lines that begin with "Mofiler", so a
    // private value printed under another origin is found as well.
    bool loggedAnywhere(const std::string& text) const { return debug.contains(text); }
};

} // namespace

TEST_F(MofilerTest, StartConfiguresTheClientAndAddsThePlayerWithoutFlushing) {
    auto facade = start();
    EXPECT_TRUE(facade->isSupported());
    // The exact order is checked: the client gets its settings first and the player's identity
    // last. Location and verbose context are turned on whatever the parameters say, and the
    // version passed to start() appears in no call.
    EXPECT_EQ(testsupport::journalText(package),
              (Lines{"getClient()", R"(setAppKey("com.example.tessarix"))", R"(setAppName("Tessarix"))",
                     R"(setURL("https://mofiler.example.invalid/api"))", R"(setUseVerboseContext("true"))",
                     R"(setUseLocation("true"))", R"(setReadPhoneState("false"))",
                     R"(addIdentity("app_user", "app_user70368744190009"))"}));
    EXPECT_TRUE(package.flushed().empty());
    // Neither the settings nor the player id show in the log.
    EXPECT_EQ(logged(),
              (Lines{"Mofiler support;;Log", "Mofiler setAppKey:<hidden>;;Log", "Mofiler setAppName:<hidden>;;Log",
                     "Mofiler setURL:<hidden>;;Log", "Mofiler userId:<hidden>;;Log"}));
    EXPECT_FALSE(loggedAnywhere("70368744190009"));
    EXPECT_FALSE(loggedAnywhere("com.example.tessarix"));
    EXPECT_FALSE(loggedAnywhere("2.1"));
}

TEST_F(MofilerTest, ReadPhoneStateOnlyForATrueFlagAndNegativeIdsKeepTheirSign) {
    // A JSON boolean true is the one value that turns the flag on. The text "true", a missing key,
    // null and an array all give "false" without an error.
    const std::pair<json, const char*> cases[] = {{json(), "false"},
                                                  {json{{"readPhoneState", true}}, "true"},
                                                  {json{{"readPhoneState", "true"}}, "false"},
                                                  {json::object(), "false"},
                                                  {json::array({true}), "false"}};
    for (const auto& [params, expected] : cases) {
        // A fresh package for each case keeps the count of setReadPhoneState calls at one and the
        // identity at index 0.
        platform::Packages::resetForTesting();
        platform::Packages::setMode(platform::PackageMode::Simulated);
        MofilerManager adapter;
        ASSERT_TRUE(adapter.isSupported());
        adapter.startSession(nullptr, "k", "n", "v", "u", -123, params);
        auto calls = package.calls("setReadPhoneState");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args[0], expected) << params.dump();
        // The id follows the prefix with no separator, so -123 gives "app_user-123".
        EXPECT_EQ(package.calls("addIdentity")[0].args[1], "app_user-123");
    }
}

TEST_F(MofilerTest, EveryRecordIsFlushedOnItsOwn) {
    auto facade = start();
    debug.clear();
    facade->injectValue("startLevel", "Puzzle_3");
    facade->injectValue("sound", "");
    facade->setIdentity("fb_email", "ann@example.invalid");
    facade->injectValue("fb_name", "Ann Example");
    facade->flushData();
    const std::vector<Lines> flushes = testsupport::userDataFlushes();
    // Four records with a flush of their own, plus the explicit flushData().
    ASSERT_EQ(flushes.size(), 5u);
    // The player's identity from the start goes out with the first flush.
    EXPECT_EQ(flushes[0], (Lines{"identity:app_user=app_user70368744190009", "value:startLevel=Puzzle_3"}));
    EXPECT_EQ(flushes[1], Lines{"value:sound="});
    EXPECT_EQ(flushes[2], Lines{"identity:fb_email=ann@example.invalid"});
    EXPECT_EQ(flushes[3], Lines{"value:fb_name=Ann Example"});
    // A flush with nothing waiting still goes out, as an empty one.
    EXPECT_EQ(flushes[4], Lines{});
    // A line before and an END line after frame each record, so a missing END shows an operation
    // that stopped halfway. Values of the two fb_ keys are hidden, the game's own values are
    // shown, and flushData() logs nothing.
    EXPECT_EQ(logged(),
              (Lines{"Mofiler injectValue key:startLevel value:Puzzle_3;;Log",
                     "Mofiler END injectValue key:startLevel value:Puzzle_3;;Log",
                     "Mofiler injectValue key:sound value:;;Log", "Mofiler END injectValue key:sound value:;;Log",
                     "Mofiler setIdentity key:fb_email value:<hidden>;;Log",
                     "Mofiler END setIdentity key:fb_email value:<hidden>;;Log",
                     "Mofiler injectValue key:fb_name value:<hidden>;;Log",
                     "Mofiler END injectValue key:fb_name value:<hidden>;;Log"}));
    EXPECT_FALSE(loggedAnywhere("ann@example.invalid"));
}

TEST_F(MofilerTest, ShownAdsAreOneRecordEach) {
    auto facade = start();
    debug.clear();
    facade->showBanner("AdMob", "Banner", "BANNER", "ca-app-pub-0000/1111");
    facade->showInterstitial("ironSource", "Interstitial", "DefaultInterstitial");
    facade->showInterstitial("AdMob", "Interstitial", "say \"hi\"");
    const std::vector<Lines> flushes = testsupport::userDataFlushes();
    ASSERT_EQ(flushes.size(), 3u);
    // back() is used because the first flush also carries the player's identity from the start,
    // ahead of the ad.
    EXPECT_EQ(
        flushes[0].back(),
        R"(value:showAd={ad_network_name: "AdMob",ad_type: "Banner",adSize: "BANNER",placement: "ca-app-pub-0000/1111"})");
    EXPECT_EQ(
        flushes[1],
        Lines{
            R"(value:showAd={ad_network_name: "ironSource",ad_type: "Interstitial",placement: "DefaultInterstitial"})"});
    // The record is text in a JSON-like form: its names carry no quotes, and quotes inside a
    // placement are passed on as they are.
    EXPECT_EQ(flushes[2],
              Lines{R"(value:showAd={ad_network_name: "AdMob",ad_type: "Interstitial",placement: "say "hi""})"});
    EXPECT_EQ(logged()[0],
              "Mofiler showBanner key: adNetwork:AdMob adType:Banner adSize:BANNER placement:<hidden>;;Log");
    // Index 1 is already the next ad, so a shown ad writes a single line and no END line.
    EXPECT_EQ(logged()[1],
              "Mofiler showInterstitial key: adNetwork:ironSource adType:Interstitial placement:<hidden>;;Log");
    EXPECT_FALSE(loggedAnywhere("ca-app-pub"));

    debug.clear();
    facade->setReadPhoneState(true);
    EXPECT_EQ(logged(), Lines{"Mofiler setReadPhoneState:true;;Log"});
    EXPECT_EQ(package.calls("setReadPhoneState").back().args[0], "true");
    // Changing the phone state setting flushes too, which makes four after the three ads.
    EXPECT_EQ(testsupport::userDataFlushes().size(), 4u);
}

TEST_F(MofilerTest, AFailingStepEndsItsOperationQuietlyAndLaterCallsStillGoOut) {
    auto facade = start();
    debug.clear();
    package.fail("injectValue", "service error", 1);
    // The write itself fails, so neither the flush nor the END line follows.
    facade->injectValue("levelComplete", "Quest_0");
    package.fail("flush", "offline", 1);
    // Here the write succeeds and the flush after it fails. The failure is set for one call, so
    // the third record goes through.
    facade->injectValue("gameOver", "Quest_1");
    facade->injectValue("gameOver", "Quest_2");
    EXPECT_EQ(logged(), (Lines{"Mofiler injectValue key:levelComplete value:Quest_0;;Log",
                               "Mofiler injectValue key:gameOver value:Quest_1;;Log",
                               "Mofiler injectValue key:gameOver value:Quest_2;;Log",
                               "Mofiler END injectValue key:gameOver value:Quest_2;;Log"}));
    // The record of the failed flush is lost, never sent later.
    EXPECT_EQ(testsupport::userDataFlushes(), std::vector<Lines>{Lines{"value:gameOver=Quest_2"}});
    EXPECT_TRUE(facade->isSupported());
}

TEST_F(MofilerTest, AFailedStartIsLoggedOnceAndTheFacadeStaysSupported) {
    package.fail("setURL", "bad address");
    auto facade = start();
    // The lines about the app key, name and address are written after the configuration succeeds,
    // so a failing setURL leaves just the FAILED line.
    EXPECT_EQ(logged(), (Lines{"Mofiler support;;Log", "Mofiler FAILED;;Log"}));
    // The start stops at the failing step, so no identity is added and the flush below holds the
    // value alone.
    EXPECT_EQ(package.journal().back().op, "setURL");
    EXPECT_TRUE(facade->isSupported());
    facade->injectValue("sessionNumber", "3");
    EXPECT_EQ(testsupport::userDataFlushes(), std::vector<Lines>{Lines{"value:sessionNumber=3"}});
}

TEST_F(MofilerTest, WithoutTheExtensionOnlyTheStartSaysSo) {
    // Set before start(), because the session start is where the adapter finds out whether the
    // extension is there.
    platform::Packages::setMode(platform::PackageMode::Absent);
    auto facade = start();
    facade->injectValue("sessionNumber", "0");
    facade->setIdentity("fb_id", "1");
    facade->showBanner("AdMob", "Banner", "BANNER", "u");
    facade->showInterstitial("AdMob", "Interstitial", "u");
    facade->setReadPhoneState(true);
    facade->flushData();
    EXPECT_FALSE(facade->isSupported());
    EXPECT_EQ(logged(), Lines{"Mofiler Not support;;Log"});
    // Without the extension not even getClient() is called.
    EXPECT_TRUE(package.journal().empty());
    EXPECT_TRUE(package.flushed().empty());
}
