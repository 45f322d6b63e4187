/*
 * Runs the Supersonic ad network adapter over a simulated package, with the ad manager and
 * messenger that the base fixture supplies. An interstitial has to be loaded before it is shown,
 * and one load serves one show. Load and show answers arrive with pump(), while a request that
 * can't be served calls back at once. The tests compare the results with the log, the ad events
 * and the record of shown ads, which do not all report the same steps.
 */
#include "adapters/supersonic/AdNetworkSupersonic.hpp"

#include "adapters/AdNetworkTestSupport.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "platform/packages/SupersonicPackage.hpp"

using namespace adapters;

using adtest::Lines;
using T = ZOLK_AdNetworkTypes;

namespace {

class SupersonicTest : public adtest::AdNetworkTest {
protected:
    platform::SupersonicPackage& package = platform::SupersonicPackage::instance();
    // Braces around two strings make a JSON array, not an object. Its first element is the
    // interstitial placement that appears in the record of shown ads.
    std::shared_ptr<AdNetworkSupersonic> make(nlohmann::json params = nlohmann::json{"DefaultInterstitial", ""}) {
        return ZOLK_Create<AdNetworkSupersonic>(T::SUPERSONIC, "app-key", "", std::move(params));
    }
    // As the main class sends them: with a new empty object.
    void send(const std::string& key) { ZOLK_Messenger::getInstance()->sendMessage(key, {}); }
};

} // namespace

TEST_F(SupersonicTest, StartsThePackageAndFollowsTheApplicationFocus) {
    auto network = make();
    EXPECT_TRUE(network->isSupported());
    EXPECT_TRUE(network->isInterstitialReady()) << "always taken as ready";
    // The ad units are passed as one string holding a JSON array, hence the escaped quotes.
    EXPECT_EQ(testsupport::journalText(package),
              (Lines{R"(init("app-key", "[\"rewardedvideo\",\"interstitial\"]"))", R"(shouldTrackNetworkState("true"))"}));
    EXPECT_EQ(logged("Supersonic"), Lines{"Supersonic Init"});
    EXPECT_TRUE(adEvents("Supersonic").empty()) << "a successful start sends no event";
    send("pauseApp");
    EXPECT_TRUE(package.paused());
    send("activate");
    EXPECT_FALSE(package.paused());
}

TEST_F(SupersonicTest, WithoutThePackageItStaysOffAndIgnoresFocus) {
    package.setMode(platform::PackageMode::Absent);
    auto network = make();
    EXPECT_FALSE(network->isSupported());
    EXPECT_EQ(logged("Supersonic"), (Lines{"Supersonic Init", "Supersonic Not support CATCH"}));
    EXPECT_EQ(adEvents("Supersonic"), Lines{"not support"});
    // The start's two lines are removed, so that a line caused by the focus messages would stand
    // out.
    debug.clear();
    send("pauseApp");
    send("activate");
    EXPECT_TRUE(logged("Supersonic").empty());
    EXPECT_FALSE(debug.contains("Framework Error"));
}

TEST_F(SupersonicTest, OneLoadServesOneShowAndTheNextFailsAndLoadsAgain) {
    auto network = make();
    network->preloadInterstitialAd();
    pump();
    // This flag follows the load, while isInterstitialReady() is true even before one.
    EXPECT_TRUE(network->interstitialLoaded());

    network->showInterstitialAd(recorder());
    // Cleared by the show itself, before an answer arrives, so the same load can't serve a second
    // show.
    EXPECT_FALSE(network->interstitialLoaded());
    EXPECT_TRUE(results.empty());
    pump();
    EXPECT_EQ(results, Lines{"interstitialSuccess"});
    // The close comes one pump after the success.
    pump();
    EXPECT_EQ(results, (Lines{"interstitialSuccess", "interstitialClosed"}));

    network->showInterstitialAd(recorder());
    EXPECT_EQ(results.back(), "interstitialFailed") << "nothing loaded: at once";
    // The failed show asks for a new load by itself. That load writes no "Preload..." line, so the
    // log below has one although the package was called twice.
    EXPECT_EQ(package.calls("loadInterstitial").size(), 2u);
    EXPECT_EQ(shownAds(), Lines{R"({ad_network_name: "ironSource",ad_type: "Interstitial",placement: "DefaultInterstitial"})"});
    EXPECT_EQ(logged("Supersonic"),
              (Lines{"Supersonic Init", "Supersonic Preload...", "Supersonic onInterstitialReady",
                     "Supersonic showInterstitialAd", "Supersonic onInterstitialOpen",
                     "Supersonic onInterstitialShowSuccess", "Supersonic onInterstitialClose",
                     "Supersonic interstitial not available"}));
    // The second show, which found nothing loaded, sends no event and adds no shown ad.
    EXPECT_EQ(adEvents("Supersonic"),
              (Lines{"preload interstitial", "success interstitial preload", "success interstitial"}));
}

TEST_F(SupersonicTest, FailedLoadsAndShowsAreReported) {
    auto network = make(nullptr);
    package.answerOnce("loadInterstitial", false);
    network->preloadInterstitialAd();
    pump();
    EXPECT_FALSE(network->interstitialLoaded());
    EXPECT_EQ(manager->interstitialTryCount(), 0) << "a failed load does not move the manager";
    // The refusal was prepared for one answer, so this second load succeeds and the show below has
    // something to work with.
    network->preloadInterstitialAd();
    pump();
    package.answerOnce("showInterstitial", false);
    network->showInterstitialAd(recorder());
    pump();
    EXPECT_EQ(results, Lines{"interstitialFailed"});
    EXPECT_EQ(adEvents("Supersonic"),
              (Lines{"preload interstitial", "error interstitial", "preload interstitial",
                     "success interstitial preload", "error interstitial"}));
    // The ad is recorded although the package reported that showing it failed.
    EXPECT_EQ(shownAds().size(), 1u) << "with no parameters the placement is empty";
    package.fail("loadInterstitial");
    network->preloadInterstitialAd();
    // No pump is needed here: the load call itself fails, and the adapter logs it at once.
    EXPECT_EQ(logged("Supersonic").back(), "Supersonic Preload Error...");
}

TEST_F(SupersonicTest, RewardedVideoPassesTheAmountOfItsPayload) {
    // A fraction is cut, 2.7 to 2, and text gives its leading digits, "12coins" to 12. A number
    // too large is held at 2147483647, the largest 32-bit value. A boolean, a missing name, an
    // array or text that is not JSON gives 0.
    const std::pair<const char*, int> payloads[] = {
        {R"({"placement_reward_amount":5})", 5}, {R"({"placement_reward_amount":"12coins"})", 12},
        {R"({"placement_reward_amount":2.7})", 2}, {"", 0}, {"[5]", 0}, {"not json", 0},
        {R"({"placement_reward_amount":true})", 0}, {R"({"other":3})", 0},
        {R"({"placement_reward_amount":99999999999})", 2147483647}};
    for (const auto& [payload, amount] : payloads) EXPECT_EQ(AdNetworkSupersonic::rewardAmount(payload), amount) << payload;

    auto network = make();
    std::vector<std::pair<bool, int>> got;
    auto cb = [&](bool ok, int n, const nlohmann::json& extra) {
        EXPECT_TRUE(extra.is_null());
        got.emplace_back(ok, n);
    };
    EXPECT_FALSE(network->isVideoForVirtualCurrencyReady());
    // With no video available the callback hears false and 0 before the call returns. The
    // readiness check above and this call both send the "Not Ready" event.
    network->showVideoForVirtualCurrency(cb, nullptr);
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 0}}));

    package.answer("isRewardedVideoAvailable", true);
    package.answer("rewardAmount", 5);
    network->showVideoForVirtualCurrency(cb, nullptr);
    // The reward comes from the package's payload, so the amount of 5 prepared above reaches the
    // callback.
    pump(2);
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 5}}));
    package.post("onRewardedVideoAdRewarded", "");
    package.post("onRewardedVideoAdShowFailed", "");
    package.post("onRewardedVideoAvailabilityChanged", "true");
    pump();
    // A reward with an empty payload still counts as a success, with amount 0. The failed show
    // gives false, and the change of availability calls nothing back.
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 5}, {true, 0}, {false, 0}}));
    EXPECT_TRUE(network->rewardedVideoAvailable());
    EXPECT_EQ(adEvents("Supersonic"),
              (Lines{"Video for Virtual Currency Not Ready", "Video for Virtual Currency Not Ready",
                     "show Video for Virtual Currency", "onRewardedVideoAdOpened", "onVideoStart", "onVideoEnd",
                     "SUCCESS Video for Virtual Currency", "onRewardedVideoAdClosed",
                     "SUCCESS Video for Virtual Currency", "FAIL Video for Virtual Currency"}));
    // A change of availability is logged but sends no ad event.
    EXPECT_EQ(logged("Supersonic onVideoAvailabilityChanged"), Lines{"Supersonic onVideoAvailabilityChanged:true"});
}
