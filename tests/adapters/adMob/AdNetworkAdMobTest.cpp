/*
 * Drives the AdMob adapter against the simulated package and checks what comes out on every side:
 * the package's call journal, analytics events, log lines and result callbacks. A test creates the
 * adapter with make(), sets the package's next answer where it needs a failure, makes a request,
 * and then calls pump() to let the answer arrive. State between a request and its pump is checked
 * too, because results must not come early. The manager takes part where a failure moves on to
 * another network or where banners are allowed or forbidden.
 */
#include "adapters/adMob/AdNetworkAdMob.hpp"

#include "adapters/AdNetworkTestSupport.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "platform/packages/AdMobPackage.hpp"

using namespace adapters;

using adtest::Lines;
using T = ZOLK_AdNetworkTypes;

namespace {

// The reference is taken once per fixture and is still used after Packages::resetForTesting(), so
// the tests rely on the reset keeping the same package object.
class AdMobTest : public adtest::AdNetworkTest {
protected:
    platform::AdMobPackage& package = platform::AdMobPackage::instance();
    // The tests look at support, journal and log right after this call, so creation alone must run
    // the network's start; anything that start depends on has to be set up before.
    std::shared_ptr<AdNetworkAdMob> make() {
        return ZOLK_Create<AdNetworkAdMob>(T::AD_MOB, "banner-unit", "interstitial-unit", nullptr);
    }
};

// A network that only records what the manager asks of it.
class OtherNetwork : public ZOLK_AbstractAdNetwork {
public:
    // The trace is borrowed, so it must outlive every show request the manager can send here.
    OtherNetwork(const ZOLK_CreateKey& key, int id, Lines* trace) : ZOLK_AbstractAdNetwork(key, id, "", ""), trace_(trace) {}
    void init() override { _isSupported = true; }
    void showAd() override { trace_->push_back("show:" + std::to_string(_idNetwork)); }
    void showInterstitialAd(InterstitialCallback) override {
        trace_->push_back("interstitial:" + std::to_string(_idNetwork));
    }

private:
    Lines* trace_;
};

} // namespace

TEST_F(AdMobTest, StartsWhereThePackageWorksAndStaysOffWhereItDoesNot) {
    auto admob = make();
    EXPECT_TRUE(admob->isSupported());
    // The start hands over just the banner unit; the interstitial unit first appears in the
    // loadInterstitial call.
    EXPECT_EQ(testsupport::journalText(package), (Lines{"isSupported()", R"(init("banner-unit"))"}));
    EXPECT_EQ(adEvents("AdMob"), Lines{"support"});
    EXPECT_EQ(logged("AdMob"), Lines{"AdMob support"});

    // The second half compares complete lists again, so the first network's journal and log
    // entries must be gone. The false answer has to be in place before make(), which asks for
    // support at once.
    platform::Packages::resetForTesting();
    platform::Packages::setMode(platform::PackageMode::Simulated);
    package.answer("isSupported", false);
    ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
    debug.clear();
    auto off = make();
    EXPECT_FALSE(off->isSupported());
    // After a negative answer the journal must end here, with no init call.
    EXPECT_EQ(testsupport::journalText(package), Lines{"isSupported()"});
    EXPECT_EQ(adEvents("AdMob"), Lines{"not support"});
    EXPECT_EQ(logged("AdMob"), Lines{"AdMob Not support"});
}

TEST_F(AdMobTest, AReadyInterstitialReportsOnPresentedAndDismissed) {
    auto admob = make();
    admob->preloadInterstitialAd();
    EXPECT_FALSE(admob->isInterstitialReady());
    pump();
    // An ASSERT, because showing an interstitial that is not ready takes the failure path and the
    // checks below would mean nothing.
    ASSERT_TRUE(admob->isInterstitialReady());
    EXPECT_EQ(package.calls("loadInterstitial")[0].text(), R"(loadInterstitial("interstitial-unit", "false"))");

    admob->showInterstitialAd(recorder());
    EXPECT_TRUE(results.empty()) << "nothing at the call itself";
    // Each pump delivers one step: the first brings the presentation, the second the dismissal.
    pump();
    EXPECT_EQ(results, Lines{"interstitialSuccess"});
    pump();
    EXPECT_EQ(results, (Lines{"interstitialSuccess", "interstitialClosed"}));
    EXPECT_EQ(adEvents("AdMob"), (Lines{"support", "preload interstitial", "success interstitial preload",
                                        "success interstitial"}));
    // logged() matches from the start of the line, so "AdMob" does not pick up the
    // "AdNetworkAdMob" lines checked next.
    EXPECT_EQ(logged("AdMob"), (Lines{"AdMob support", "AdMob Preload...", "AdMob Interstitial Preload"}));
    EXPECT_EQ(logged("AdNetworkAdMob"), (Lines{"AdNetworkAdMob::onScreenPresented", "AdNetworkAdMob::onScreenDismissed"}));
    // Presented and dismissed together count as one shown ad.
    EXPECT_EQ(shownAds().size(), 1u);
}

TEST_F(AdMobTest, NothingLoadedFailsAtOnceAndLoadsAgain) {
    auto admob = make();
    admob->showInterstitialAd(recorder());
    // No pump has run yet: the failure is reported inside the call, which also starts the new load
    // counted below.
    EXPECT_EQ(results, Lines{"interstitialFailed"});
    EXPECT_EQ(package.calls("loadInterstitial").size(), 1u);
    EXPECT_EQ(logged("AdMob"), (Lines{"AdMob support", "AdMob Interstitial not ready, preload again", "AdMob Preload..."}));
    // A receiver that is gone gets none of the later results.
    pump();
    results.clear();
    struct Gate {
        Lines got;
    };
    // The gate is the callback's receiver, and resetting it before the pumps removes its last
    // owner here. Its list can't be read afterwards, so the two log lines stand as proof that both
    // events were delivered.
    auto gate = std::make_shared<Gate>();
    admob->showInterstitialAd(
        ZOLK_AbstractAdNetwork::resultFor(gate, [](Gate& g, const std::string& r) { g.got.push_back(r); }));
    gate.reset();
    pump(2);
    EXPECT_EQ(logged("AdNetworkAdMob").size(), 2u) << "the events came and went nowhere";
}

TEST_F(AdMobTest, AFailedLoadMovesTheManagerOnToTheNextNetwork) {
    Lines trace;
    auto admob = make();
    manager->addAdNetwork(admob);
    manager->addAdNetwork(ZOLK_Create<OtherNetwork>(T::VELNORA, &trace));
    ASSERT_TRUE(manager->loadAdNetwokListFromXML(
        R"(<l><interstitials><adNetwork id="adMob"/><adNetwork id="velnora"/></interstitials>)"
        R"(<banners><adNetwork id="adMob"/><adNetwork id="velnora"/></banners></l>)"));

    // An interstitial load that fails, though nobody asked for a show, shows the interstitial of the
    // network at the gate's index at once (here the house network's).
    manager->incrementIndexInterstitial();
    package.answerOnce("loadInterstitial", false);
    admob->preloadInterstitialAd();
    pump(2);
    // The 4 is the id OtherNetwork was created with, T::VELNORA; the increment had moved the index
    // past AdMob, the first entry in the list.
    EXPECT_EQ(trace, Lines{"interstitial:4"});
    EXPECT_EQ(adEvents("AdMob").back(), "error interstitial");

    // A failed banner: the house banner goes up in its place.
    manager->canShowBanner(true);
    package.answerOnce("showBanner", false);
    manager->showNextBanner();
    EXPECT_EQ(package.calls("showBanner")[0].text(), R"(showBanner("SMART_BANNER", "CENTER", "BOTTOM"))");
    pump(2);
    // The trace is not cleared between the two parts, so the interstitial entry still leads.
    EXPECT_EQ(trace, (Lines{"interstitial:4", "show:4"}));
    EXPECT_EQ(adEvents("AdMob").back(), "error banner");
    // The failed interstitial and the failed banner log the same line, one each.
    EXPECT_EQ(logged("AdNetworkAdMob"), (Lines{"AdNetworkAdMob::onFailedReceiveAd", "AdNetworkAdMob::onFailedReceiveAd"}));
}

TEST_F(AdMobTest, BannersShowAtTheBottomAndOneArrivingTooLateIsHidden) {
    auto admob = make();
    manager->canShowBanner(true);
    admob->showAd();
    EXPECT_TRUE(package.bannerShown());
    EXPECT_TRUE(package.bannerVisible());
    pump(2);
    EXPECT_TRUE(package.bannerVisible());
    EXPECT_EQ(adEvents("AdMob"), (Lines{"support", "load banner", "success banner"}));
    EXPECT_EQ(shownAds().size(), 1u);

    // The playing screen ended before the banner came.
    admob->showAd();
    // The order matters: permission is withdrawn after the request but before its answer, so the
    // banner must be hidden on arrival.
    manager->canShowBanner(false);
    pump(2);
    EXPECT_FALSE(package.bannerVisible());
    admob->removeAd();
    // Hidden and removed are separate states, and only removeAd() is checked to end the shown one.
    EXPECT_FALSE(package.bannerShown());
    // Errors of the visibility requests are ignored.
    package.fail("setBannerVisible");
    admob->hideAd();
    admob->showAd();
    // This test loads no interstitial, so the answer stays false; reaching this line means the
    // failing visibility requests did not throw.
    EXPECT_FALSE(admob->isInterstitialReady());
}
