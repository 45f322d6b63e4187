/*
 * Drives the in-house ad network against an HTTP server on the loopback interface and checks what
 * is fetched, shown, reported and kept. The fixture draws its own PNG pictures, serves them by
 * path and builds the XML lists that make() gives to the network. A show picks an entry and,
 * unless its picture is kept, starts a fetch; the tests step frames until a result or a view turns
 * up, then read the system layer, the ad events and the server's request count. Paths under /held/
 * stall until letGo(), which makes late arrivals repeatable.
 */
#include "adapters/velnora/AdNetworkVelnora.hpp"

#include "adapters/AdNetworkTestSupport.hpp"
#include "adapters/velnora/AdNetworkVelnoraBanner.hpp"
#include "adapters/velnora/AdNetworkVelnoraInterstitial.hpp"
#include "framework/extensions/adNetworks/AdNetworksTestSupport.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/loader/ZOLK_ItemStatusTypes.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

using namespace adapters;

using adtest::Lines;
using T = ZOLK_AdNetworkTypes;

namespace {

// A promotional picture: a diagonal gradient between two colours with a row of glossy pebbles.
std::string posterPng(int width, int height, std::uint32_t from, std::uint32_t to) {
    // Takes one byte of a 0xRRGGBB colour and scales it to cairo's 0 to 1 range: 0x5A2F8B shifted
    // by 16 leaves 0x5A, and 90 / 255 is about 0.353.
    auto rgb = [](std::uint32_t c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(g, 0, rgb(from, 16), rgb(from, 8), rgb(from, 0));
    cairo_pattern_add_color_stop_rgb(g, 1, rgb(to, 16), rgb(to, 8), rgb(to, 0));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up ours without ending the
    // pattern early.
    cairo_pattern_destroy(g);
    // The smaller limit wins: 25 for a 300 x 300 picture (300 / 12), 30 for a 640 x 100 banner
    // (100 * 0.3). Centres lie a fifth of the width apart and a diameter is at most a sixth, so
    // pebbles do not touch.
    const double r = std::min(width / 12.0, height * 0.3);
    const std::uint32_t pebbles[] = {0x3B82F6, 0xEF4444, 0xFACC15, 0x22C55E};
    for (int k = 0; k < 4; ++k) {
        const double cx = width * (k + 1) / 5.0, cy = height / 2.0;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, rgb(pebbles[k], 16), rgb(pebbles[k], 8), rgb(pebbles[k], 0));
        cairo_fill(cr);
        // The gloss: a smaller, half-transparent white disc, shifted to the upper left of the
        // pebble.
        cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.35, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, imagetest::appendToString, &out);
    cairo_surface_destroy(s);
    return out;
}

// Base of the tests in this file. The window size is a constructor argument because the base class
// needs it at construction, so the other sizes are made by subclassing.
class VelnoraTest : public adtest::AdNetworkTest {
protected:
    explicit VelnoraTest(int width = 540, int height = 960) : adtest::AdNetworkTest(width, height) {
        main = std::make_shared<platform::Sprite>();
        rt->stage().addChild(main);
        // These numbers stay the same while the window is 480, 540 or 720 wide; the subclasses
        // vary the real screen alone.
        ZOLK_Stage::getInstance()->initStage(main, 640, 960);
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        files["/poster.png"] = posterPng(300, 300, 0x5A2F8B, 0x1E3A8A);
        files["/other.png"] = posterPng(200, 200, 0x0F766E, 0x14532D);
        files["/banner.png"] = posterPng(640, 100, 0x44196A, 0x5A2F8B);
        // One handler serves whatever is in `files` when the request comes, so a test may add
        // pictures after the server has started.
        server.http.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // Pictures under /held/ wait until the test lets them go.
            while (req.path.rfind("/held/", 0) == 0 && holding && !server.stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Taken after the wait above, so a held picture does not block requests for others.
            std::lock_guard<std::mutex> lock(filesMutex);
            // The path excludes the query string, so "/big.png?n=3" finds "/big.png". A path that
            // is not in the map gives the 404 that the failure tests rely on.
            auto f = files.find(req.path);
            if (f == files.end()) {
                res.status = 404;
                return;
            }
            // Anything not ending in .xml is labelled a PNG, even the plain text of /text.png, so
            // that one has to be refused by its bytes.
            res.set_content(f->second, req.path.ends_with(".xml") ? "text/xml" : "image/png");
        });
        server.start();
    }
    // The library is shared by the whole process. A definition left behind would break the test
    // that expects the close art to be absent.
    ~VelnoraTest() override { platform::Library::undefine(AdNetworkVelnoraInterstitial::CLOSE_SYMBOL); }

    // An in-house ads list with these interstitial and banner entries ("game" elements' attributes).
    static std::string list(const std::string& interstitials, const std::string& banners) {
        // An empty argument leaves out the whole section, not just its entries.
        std::string out = "<games>";
        if (!interstitials.empty()) out += "<interstitials>" + interstitials + "</interstitials>";
        if (!banners.empty()) out += "<banners>" + banners + "</banners>";
        return out + "</games>";
    }
    // An image beginning with "/" is a path on the test server; anything else is used as it
    // stands, which lets tests pass blank or file addresses. The "&amp;" is XML escaping, and the
    // opened link has a plain "&".
    std::string game(const std::string& id, const std::string& image, const std::string& extra = "") const {
        return "<game idGame=\"" + id + "\" urlImage=\"" + (image.rfind("/", 0) == 0 ? server.url(image) : image) +
               "\" urlClick=\"https://store.example.invalid/" + id + "?utm_source=tessarix&amp;utm_medium=x\" " +
               extra + "/>";
    }
    std::shared_ptr<AdNetworkVelnora> make(const std::string& builtIn, const std::string& remote = "") {
        return ZOLK_Create<AdNetworkVelnora>(T::VELNORA, remote, "", nlohmann::json::array({builtIn}));
    }
    std::shared_ptr<ZOLK_Layer> systemLayer() const {
        return ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::SYSTEM);
    }
    // `results` accumulates over a test, so n is the total since it was last cleared, not the
    // number of new ones.
    bool resultsArrived(std::size_t n) {
        return stepUntil([&] { return results.size() >= n; });
    }
    // A close art of the library: a square 100 wide centred on (0, 0).
    static void defineCloseArt() {
        // Registers a factory, not a sprite. With the origin in the middle of the square, placing
        // the art at a point centres it there.
        platform::Library::define(AdNetworkVelnoraInterstitial::CLOSE_SYMBOL, [] {
            auto s = std::make_shared<platform::Sprite>();
            s->graphics().beginFill(0xFFFFFF);
            s->graphics().drawRect(-50, -50, 100, 100);
            s->graphics().endFill();
            return s;
        });
    }

    // Lets the held pictures go and waits until the loader has finished the fetch of `item`.
    bool letGo(int item) {
        // The order matters: the handler is released first, then the item is watched until it
        // leaves LOADING, whether it succeeded or failed. The extra 50 ms of frames gives any
        // follow-up the chance to show or report something it should not.
        holding = false;
        auto loader = ZOLK_Loader::getInstance();
        const bool finished =
            stepUntil([&] { return loader->getStatusById(item) != ZOLK_ItemStatusTypes::LOADING; });
        stepFor(std::chrono::milliseconds(50));
        return finished;
    }

    std::shared_ptr<platform::Sprite> main;
    // Atomic because the handler reads it on a server thread while the test changes it.
    std::atomic<bool> holding{false};
    nettest::LoopbackServer server;
    std::mutex filesMutex;
    std::map<std::string, std::string> files;
};

// Narrower than the 640-wide banner picture, which therefore has to shrink to 480 / 640 = 0.75.
class Velnora480Test : public VelnoraTest {
protected:
    Velnora480Test() : VelnoraTest(480, 800) {}
};
// Wider than the 640-wide banner picture, which leaves 80 pixels of free width.
class Velnora720Test : public VelnoraTest {
protected:
    Velnora720Test() : VelnoraTest(720, 1280) {}
};

} // namespace

TEST_F(VelnoraTest, TheFirstShowFetchesTheImageAndTheNextIsAtOnce) {
    defineCloseArt();
    auto net = make(list(game("pebbleRun", "/poster.png", R"(colorLine="0x44196a" colorBg="0x5a2f8b")"), ""));
    EXPECT_TRUE(net->isSupported());
    // Ready although no picture has been fetched yet; the request count stays at one until after
    // the first show.
    EXPECT_TRUE(net->isInterstitialReady());
    EXPECT_EQ(logged("VelnoraAds"), Lines{"VelnoraAds Support"});
    ASSERT_EQ(net->listInterstitialGames().size(), 1u);
    EXPECT_EQ(net->listInterstitialGames()[0]->colorLine(), 0x44196Au);
    EXPECT_EQ(net->listInterstitialGames()[0]->colorBg(), 0x5A2F8Bu);

    net->showInterstitialAd(recorder());
    // The show returns before the picture is there: no result and nothing on the layer until
    // frames have run.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    ASSERT_TRUE(resultsArrived(1));
    EXPECT_EQ(results, Lines{"interstitialSuccess"});
    EXPECT_TRUE(systemLayer()->contains(net->interstitialContainer().get()));
    EXPECT_EQ(server.requests, 1);

    net->hideInterstitialAd();
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    // No frame is stepped between this call and the checks, so the result has to come from within
    // the call.
    net->showInterstitialAd(recorder());
    EXPECT_EQ(results, (Lines{"interstitialSuccess", "interstitialSuccess"})) << "the kept image is shown at once";
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(systemLayer()->numChildren(), 1);
    // Events come in pairs, one with the entry's id and one without. The load pair appears once,
    // the success pair for both shows.
    EXPECT_EQ(adEvents("Velnora"), (Lines{"support", "load interstitial:pebbleRun", "load interstitial",
                                          "success interstitial:pebbleRun", "success interstitial",
                                          "success interstitial:pebbleRun", "success interstitial"}));
    EXPECT_EQ(testsupport::userDataFlushes().size(), 2u);
}

TEST_F(VelnoraTest, AShowWithoutAnImageReportsFailed) {
    auto net = make(list(game("missing", "/nothing.png"), ""));
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(1));
    EXPECT_EQ(results, Lines{"interstitialFailed"});
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    // The tries add up: three requests for the first show, and three more for the next, because a
    // failure is not remembered.
    EXPECT_EQ(server.requests, 3) << "the loader tries three times";
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(2));
    EXPECT_EQ(server.requests, 6) << "the entry fetches again at its next show";

    // Bytes that are no image end the same way.
    files["/text.png"] = "this is not a picture";
    // The new list goes into the same network object, so a list can be replaced after earlier
    // shows have failed.
    ASSERT_TRUE(net->loadInHouseAdsListFromXML(list(game("text", "/text.png"), "")));
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(3));
    EXPECT_EQ(results.back(), "interstitialFailed");

    // At once, without traffic: no entry, a blank address, an address that is not http(s).
    const int before = server.requests;
    // The three lists are accepted as lists; it is the show that fails, and it does so inside the
    // call, without a frame being stepped.
    for (const std::string& doc : {list("", ""), list(game("blank", "   "), ""),
                                   list(game("local", "file:///etc/passwd"), "")}) {
        results.clear();
        debug.clear();
        ASSERT_TRUE(net->loadInHouseAdsListFromXML(doc));
        net->showInterstitialAd(recorder());
        EXPECT_EQ(results, Lines{"interstitialFailed"}) << doc;
    }
    // The log is cleared in each round, so this line belongs to the last list, the one with the
    // file address.
    EXPECT_TRUE(debug.contains("AdNetworkVelnora::loadInHouseAdsListFromXML;1 address(es) that are not absolute"));
    EXPECT_FALSE(debug.contains("/etc/passwd")) << "a refused address is not repeated in the log";
    // Leaves time for a stray request to reach the server before the count is compared.
    stepFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests, before);
    EXPECT_EQ(systemLayer()->numChildren(), 0);
}

TEST_F(VelnoraTest, EntriesAlternateAndAListChangeStartsAgainAtTheFirst) {
    const std::string doc = list(game("a", "/poster.png") + game("b", "/other.png"), "");
    auto net = make(doc);
    Lines shown;
    for (int k = 0; k < 3; ++k) {
        net->showInterstitialAd(recorder());
        ASSERT_TRUE(resultsArrived(std::size_t(k + 1)));
        shown.push_back(net->currentInterstitial()->idGame());
    }
    // The same document is loaded again, so going back to the first entry comes from the loading
    // itself and not from changed contents. Without it the fourth show would be "b", after a, b,
    // a.
    ASSERT_TRUE(net->loadInHouseAdsListFromXML(doc));
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(4));
    shown.push_back(net->currentInterstitial()->idGame());
    EXPECT_EQ(shown, (Lines{"a", "b", "a", "a"}));
    EXPECT_EQ(results, Lines(4, "interstitialSuccess"));
}

TEST_F(VelnoraTest, PressingTheImageOpensTheLinkAndTheCloseButtonTakesThePanelDownFirst) {
    defineCloseArt();
    auto net = make(list(game("pebbleRun", "/poster.png"), ""));
    bool goneWhenClosed = false;
    // A callback of the test's own instead of recorder(), since it must look at the panel at the
    // very moment "interstitialClosed" is reported.
    net->showInterstitialAd([&](const std::string& r) {
        results.push_back(r);
        if (r == "interstitialClosed") goneWhenClosed = !net->interstitialContainer()->parent() && !net->interstitialView();
    });
    ASSERT_TRUE(resultsArrived(1));
    driver.step(1);

    // The middle of the 540 x 960 screen, where the picture lies.
    driver.press(270, 480);
    driver.release(270, 480);
    EXPECT_EQ(rt->openedLinks, Lines{"https://store.example.invalid/pebbleRun?utm_source=tessarix&utm_medium=x"});
    EXPECT_EQ(systemLayer()->numChildren(), 1) << "the panel stays";
    EXPECT_EQ(adEvents("Velnora").back(), "click interstitial");

    // The close button sits at the top right, 0.12 of the width square.
    const double side = 0.12 * 540;
    driver.press(540 - side, side);
    // Checked before the release: the close button acts on the press.
    EXPECT_EQ(results, (Lines{"interstitialSuccess", "interstitialClosed"}));
    EXPECT_TRUE(goneWhenClosed);
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    // The panel is already gone when the button comes up, and this release must not open the link
    // a second time.
    driver.release(540 - side, side);
    driver.step(2);
    EXPECT_EQ(rt->openedLinks.size(), 1u);
}

TEST_F(VelnoraTest, ThePanelFillsTheScreenWithTheEntrysColours) {
    auto net = make(list(game("pebbleRun", "/poster.png", R"(colorLine="0x44196a" colorBg="0x5a2f8b")") +
                             game("plain", "/other.png"),
                         ""));
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(1));
    EXPECT_TRUE(debug.contains("AdNetworkVelnoraInterstitial::create;Asset_Button_Close is not in the library"));
    driver.step(1);
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/velnora_interstitial_540x960.png"));
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    // x = 4 and x = 538 fall in the border and take colorLine, x = 20 and x = 30 take colorBg, and
    // the corner pixel (1, 1) takes neither. The mask drops the alpha byte.
    for (const Probe& p : {Probe{1, 1, 0x000000}, Probe{4, 480, 0x44196A}, Probe{20, 480, 0x5A2F8B},
                           Probe{538, 900, 0x44196A}, Probe{30, 940, 0x5A2F8B}})
        EXPECT_EQ(testsupport::framePixel(*rt, p.x, p.y) & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
    // The image: 0.8 of the width, centred.
    auto inner = net->interstitialView()->getChildAt(0);
    // Child 0 of the view is the picture and child 1 the close art. Bounds are taken in the
    // coordinates of `main`, so they are screen positions.
    auto box = inner->getBounds(main.get());
    // 0.8 * 540 = 432.
    EXPECT_NEAR(box.width, 432, 1);
    EXPECT_NEAR(box.x + box.width / 2, 270, 1);
    EXPECT_NEAR(box.y + box.height / 2, 480, 1);

    // An entry without colours: black border and fill.
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(2));
    driver.step(1);
    EXPECT_EQ(testsupport::framePixel(*rt, 4, 480) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(systemLayer()->numChildren(), 1) << "one panel at most";
}

TEST_F(VelnoraTest, TheBannerWaitsForPermissionAndOpensItsLinkOnRelease) {
    auto net = make(list("", game("pebbleRun", "/banner.png", R"(anchorX="center" anchorY="bottom")")));
    // Not being allowed to show banners holds back the display but not the fetch.
    net->showAd();
    stepUntil([&] { return net->currentBanner() && net->currentBanner()->displayObject(); });
    ASSERT_TRUE(net->currentBanner()->displayObject()) << "fetched and kept";
    EXPECT_EQ(systemLayer()->numChildren(), 0) << "banners are not allowed now";

    manager->canShowBanner(true);
    // With one entry in the list, the next show comes round to the same picture, which is already
    // kept, so no second request is made.
    net->showAd();
    EXPECT_EQ(systemLayer()->numChildren(), 1) << "the kept image goes up at once";
    EXPECT_EQ(server.requests, 1);
    driver.step(1);
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/velnora_banner_540x960.png"));
    auto box = net->bannerView()->getChildAt(0)->getBounds(main.get());
    EXPECT_NEAR(box.width, 540, 1);
    // The 640 x 100 picture shrinks by 540 / 640 to about 84 high and covers y from about 876 to
    // 960, so the press at y = 930 hits it.
    EXPECT_NEAR(box.y + box.height, 960, 1) << "at the bottom";

    driver.press(270, 930);
    EXPECT_TRUE(rt->openedLinks.empty()) << "the banner acts on release";
    driver.release(270, 930);
    EXPECT_EQ(rt->openedLinks.size(), 1u);
    // Two showAd() calls but one success pair, unlike the interstitial, where a repeated show
    // reports success again.
    EXPECT_EQ(adEvents("Velnora"), (Lines{"support", "load banner:pebbleRun", "load banner", "success banner:pebbleRun",
                                          "success banner", "click banner:pebbleRun", "click banner"}));
    net->removeAd();
    EXPECT_EQ(systemLayer()->numChildren(), 0);
    EXPECT_EQ(net->bannerContainer()->numChildren(), 0);
}

namespace {

// The position and scale expected of a banner's picture. Its origin is its centre, so x and y are
// the centre on the screen.
struct Placement {
    double x, y, scale;
};

} // namespace

TEST_F(Velnora480Test, AWideBannerShrinksToTheScreenWidth) {
    manager->canShowBanner(true);
    auto net = make(list("", game("a", "/banner.png", R"(anchorX="center" anchorY="bottom")") +
                                 game("b", "/banner.png", R"(anchorX="left" anchorY="top")") +
                                 game("c", "/banner.png", R"(anchorX="right" anchorY="center")") +
                                 game("d", "/banner.png")));
    // At 0.75 the banner is 480 x 75 and fills the width, so left, centre and right anchors all
    // give x = 240. Half the height is 37.5, which sets the top and bottom rows. Without anchors
    // the centre stays at (0, 0).
    const Placement expected[] = {{240, 800 - 37.5, 0.75}, {240, 37.5, 0.75}, {240, 400, 0.75}, {0, 0, 0.75}};
    for (const auto& e : expected) {
        // showAd() moves on to the next entry while the old view may still be up, so the wait is
        // for a different view. Holding the old pointer keeps its address from being reused, which
        // would make the comparison meaningless.
        auto before = net->bannerView();
        net->showAd();
        ASSERT_TRUE(stepUntil([&] { return net->bannerView() && net->bannerView() != before; }));
        auto inner = net->bannerView()->getChildAt(0);
        EXPECT_DOUBLE_EQ(inner->scaleX(), e.scale);
        EXPECT_DOUBLE_EQ(inner->x(), e.x) << net->currentBanner()->idGame();
        EXPECT_DOUBLE_EQ(inner->y(), e.y) << net->currentBanner()->idGame();
        EXPECT_EQ(systemLayer()->numChildren(), 1);
    }
}

TEST_F(Velnora720Test, ANarrowerBannerKeepsItsSize) {
    manager->canShowBanner(true);
    auto net = make(list("", game("a", "/banner.png", R"(anchorX="center" anchorY="bottom")") +
                                 game("b", "/banner.png", R"(anchorX="right" anchorY="top")")));
    // Scale 1: a banner that fits is not enlarged. The right anchor puts the centre at 720 - 320 =
    // 400, the bottom anchor at 1280 - 50 = 1230.
    const Placement expected[] = {{360, 1280 - 50, 1}, {720 - 320, 50, 1}};
    for (const auto& e : expected) {
        auto before = net->bannerView();
        net->showAd();
        ASSERT_TRUE(stepUntil([&] { return net->bannerView() && net->bannerView() != before; }));
        auto inner = net->bannerView()->getChildAt(0);
        EXPECT_DOUBLE_EQ(inner->scaleX(), e.scale);
        EXPECT_DOUBLE_EQ(inner->x(), e.x);
        EXPECT_DOUBLE_EQ(inner->y(), e.y);
        EXPECT_NEAR(inner->getBounds(main.get()).width, 640, 0.5);
    }
}

TEST_F(VelnoraTest, ARemoteListArrivingLaterReplacesTheBuiltInOne) {
    files["/games.xml"] = list(game("remote", "/other.png"), "");
    auto net = make(list(game("builtIn", "/poster.png"), game("banner", "/banner.png")), server.url("/games.xml"));
    // The built-in list is in use straight away, before the remote one has been fetched.
    ASSERT_EQ(net->listInterstitialGames().size(), 1u);
    EXPECT_EQ(net->listInterstitialGames()[0]->idGame(), "builtIn");
    ASSERT_TRUE(stepUntil([&] { return net->listInterstitialGames()[0]->idGame() == "remote"; }));
    EXPECT_TRUE(net->listBannerGames().empty()) << "a remote list without banners leaves none";
    manager->canShowBanner(true);
    net->showAd();
    // With the banner section gone there is no entry to show, although banners are allowed.
    EXPECT_EQ(systemLayer()->numChildren(), 0);

    // A failed remote list and a malformed one change nothing.
    for (const char* path : {"/absent.xml", "/broken.xml"}) {
        // The interstitials element is not closed, so the document is fetched correctly but cannot
        // be parsed. The other path is not served and fails as a 404.
        files["/broken.xml"] = "<games><interstitials><game idGame=\"x\"></games>";
        debug.clear();
        auto other = make(list(game("builtIn", "/poster.png"), ""), server.url(path));
        // Either message ends the wait; the log was cleared just before, so it stems from this
        // round. Waiting for it makes sure the failure has happened before the list is checked.
        ASSERT_TRUE(stepUntil([&] {
            return debug.contains("Error loading item ID") || debug.contains("in-house ads list is not well-formed");
        })) << path;
        ASSERT_EQ(other->listInterstitialGames().size(), 1u);
        EXPECT_EQ(other->listInterstitialGames()[0]->idGame(), "builtIn");
    }
}

TEST_F(Velnora720Test, ThePanelScalesWithTheScreen) {
    defineCloseArt();
    manager->canShowBanner(true);
    auto net = make(list(game("a", "/poster.png", R"(colorLine="0xffd34d" colorBg="0x241452")"),
                         game("b", "/banner.png", R"(anchorX="center" anchorY="bottom")")));
    // The banner is asked for first and the interstitial second, so two fetches run together and
    // each is awaited on its own.
    net->showAd();
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(1));
    ASSERT_TRUE(stepUntil([&] { return net->bannerView() != nullptr; }));
    driver.step(1);
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/velnora_interstitial_720x1280.png"));
    auto image = net->interstitialView()->getChildAt(0)->getBounds(main.get());
    // 0.8 * 720 = 576.
    EXPECT_NEAR(image.width, 576, 1);
    // The library's close art, sized to 0.12 of the width and centred at the top right.
    auto close = net->interstitialView()->getChildAt(1)->getBounds(main.get());
    // 0.12 * 720 = 86.4, so the 100-wide art is scaled by 0.864 and its centre lies at (633.6,
    // 86.4).
    EXPECT_NEAR(close.width, 86.4, 0.5);
    EXPECT_NEAR(close.x + close.width / 2, 720 - 86.4, 0.5);
    EXPECT_NEAR(close.y + close.height / 2, 86.4, 0.5);
    EXPECT_FALSE(debug.contains("is not in the library"));
}

TEST_F(VelnoraTest, APictureThatArrivesAfterItsShowWasHiddenIsDroppedAndFreed) {
    files["/held/b.png"] = posterPng(640, 100, 0x44196A, 0x5A2F8B);
    files["/held/i.png"] = posterPng(300, 300, 0x5A2F8B, 0x1E3A8A);
    manager->canShowBanner(true);
    // One way of hiding: `banner` tells which kind of entry to follow, and `show` and `hide_` do
    // the work on a network made fresh for the case.
    struct Case {
        const char* hide;
        bool banner;
        std::function<void(AdNetworkVelnora&)> show, hide_;
    };
    const Case cases[] = {
        {"hideAd", true, [](AdNetworkVelnora& n) { n.showAd(); }, [](AdNetworkVelnora& n) { n.hideAd(); }},
        {"removeAd", true, [](AdNetworkVelnora& n) { n.showAd(); }, [](AdNetworkVelnora& n) { n.removeAd(); }},
        {"hideInterstitialAd", false, [this](AdNetworkVelnora& n) { n.showInterstitialAd(recorder()); },
         [](AdNetworkVelnora& n) { n.hideInterstitialAd(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hide);
        results.clear();
        auto net = make(list(game("late", "/held/i.png"), game("late", "/held/b.png")));
        // Set before the show, or the picture could arrive before it is hidden.
        holding = true;
        c.show(*net);
        // Taken before hiding, so the entry can still be examined afterwards, whatever the network
        // does with its current one.
        auto entry = c.banner ? net->currentBanner() : net->currentInterstitial();
        // The request has to reach the server first. Only then does the hide fall in the middle of
        // a fetch.
        ASSERT_TRUE(stepUntil([&] { return server.requests > 0; }));
        c.hide_(*net);
        ASSERT_TRUE(letGo(entry->idUrlLoader()));
        EXPECT_EQ(systemLayer()->numChildren(), 0) << "nothing goes up";
        EXPECT_FALSE(net->bannerView());
        EXPECT_FALSE(net->interstitialView());
        EXPECT_TRUE(results.empty()) << "and nothing is reported";
        EXPECT_FALSE(entry->displayObject()) << "the late picture is not kept";
        EXPECT_FALSE(ZOLK_Loader::getInstance()->getLoaderContentById(entry->idUrlLoader())) << "nor left in the loader";
        // Cleared for the next case, whose wait for a request would otherwise end at once.
        server.requests = 0;
    }
}

TEST_F(VelnoraTest, HidingOrSwitchingTheBannerInTheManagerDropsWhatEveryNetworkStillAwaits) {
    files["/held/b.png"] = posterPng(640, 100, 0x44196A, 0x5A2F8B);
    std::vector<std::string> trace;
    auto other = ZOLK_Create<adtest::FakeNetwork>(T::AD_MOB, true, &trace);
    auto net = make(list("", game("late", "/held/b.png")));
    // Both networks are registered, because the manager has to pass the drop on to one that does
    // not own its current banner.
    manager->addAdNetwork(other);
    manager->addAdNetwork(net);
    manager->canShowBanner(true);
    const std::pair<const char*, std::function<void()>> ways[] = {
        // The house banner asked for in the rotation, and the next banner of another network.
        {"a switch to another network",
         [&] {
             manager->showBannerByIdNetwork(T::VELNORA);
             manager->showBannerByIdNetwork(T::AD_MOB);
         }},
        // The house network asked directly while another network's banner is the manager's.
        {"the banner of another network removed",
         [&] {
             // Asked directly, so the manager does not know about this show; its current banner is
             // still the other network's from the first way.
             net->showAd();
             manager->destroyActualBanner();
         }},
        {"the banner of another network hidden",
         [&] {
             net->showAd();
             manager->hideActualBanner();
         }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        holding = true;
        server.requests = 0;
        act();
        // Awaited after the act, not in the middle of it: asking and dropping happen in one go,
        // and the request may reach the server later.
        ASSERT_TRUE(stepUntil([&] { return server.requests > 0; }));
        ASSERT_TRUE(letGo(net->currentBanner()->idUrlLoader()));
        EXPECT_FALSE(net->bannerView());
        EXPECT_FALSE(systemLayer()->contains(net->bannerContainer().get()));
        EXPECT_FALSE(net->currentBanner()->displayObject());
    }
}

TEST_F(VelnoraTest, PicturesAreHeldAtTheSizeTheyAreShownAtAndWithinABudget) {
    defineCloseArt();
    // One large picture under twelve query strings, as a hostile list would serve it: 16 MB each
    // decoded whole.
    files["/big.png"] = imagetest::bandedPng(2000, 2000);
    std::string entries;
    // Twelve different addresses for the loader, one picture for the server, which ignores the
    // query when it looks up the path.
    for (int k = 0; k < 12; ++k) entries += game("e" + std::to_string(k), "/big.png?n=" + std::to_string(k));
    // Taken before the network exists, so later readings can be compared as differences.
    const std::int64_t before = platform::BitmapData::liveBytes();
    auto net = make(list(entries, ""));
    // A copy of the list. It keeps the entries alive after the network has dropped them, so their
    // pictures can be checked at the end.
    const auto shown = net->listInterstitialGames();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        net->showInterstitialAd(recorder());
        ASSERT_TRUE(resultsArrived(k + 1));
        ASSERT_EQ(results.back(), "interstitialSuccess");
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(shown[k]->displayObject());
        ASSERT_TRUE(bitmap);
        // 432 is 0.8 of the 540 width. At four bytes a pixel that is 746,496 bytes, against
        // 16,000,000 for the picture decoded whole.
        EXPECT_EQ(bitmap->bitmapData()->width(), 432) << "decoded at the size it is shown at";
        EXPECT_EQ(bitmap->bitmapData()->height(), 432);
        EXPECT_NEAR(net->interstitialView()->getChildAt(0)->getBounds(main.get()).width, 432, 1);
        EXPECT_FALSE(ZOLK_Loader::getInstance()->getLoaderContentById(shown[k]->idUrlLoader()))
            << "the loader's item gives its content up";
        // Hidden before the next round, so the picture is held just by its entry and may be let
        // go.
        net->hideInterstitialAd();
    }
    // One screen is 540 * 960 * 4 = 2,073,600 bytes. The twelve pictures would take 8,957,952
    // together, more than the budget, which is why the first one has been dropped.
    const std::int64_t budget = std::int64_t(AdNetworkVelnora::HELD_SCREENS) * 540 * 960 * 4;
    EXPECT_LE(platform::BitmapData::liveBytes() - before, budget);
    EXPECT_FALSE(shown.front()->displayObject()) << "the least recently shown went first";
    EXPECT_TRUE(shown.back()->displayObject());

    // Shown again, the first fetches again; a new list takes the pictures of the entries it drops.
    const int requests = server.requests;
    // After twelve shows the list wraps round to its first entry, whose picture is no longer held:
    // exactly one more request.
    net->showInterstitialAd(recorder());
    ASSERT_TRUE(resultsArrived(shown.size() + 1));
    EXPECT_EQ(server.requests, requests + 1);
    net->hideInterstitialAd();
    ASSERT_TRUE(net->loadInHouseAdsListFromXML(list(game("other", "/poster.png"), "")));
    for (const auto& entry : shown) EXPECT_FALSE(entry->displayObject()) << entry->idGame();
    // Not more than at the start: dropping the entries from the network has freed their pictures
    // even though `shown` still holds the entries.
    EXPECT_LE(platform::BitmapData::liveBytes() - before, 0);
}

namespace {

// Anchor attributes of an entry and the centre expected for its banner within the strip.
struct Fit {
    const char* anchors;
    double x, y;
};

} // namespace

TEST_F(VelnoraTest, ABannerFitsTheStripItIsGivenAndStaysInIt) {
    files["/tall.png"] = posterPng(640, 1200, 0x44196A, 0x5A2F8B);
    manager->canShowBanner(true);
    // Without a strip the whole screen is the banner's: fitted in its height too.
    auto whole = make(list("", game("tall", "/tall.png", R"(anchorX="center" anchorY="bottom")")));
    whole->showAd();
    ASSERT_TRUE(stepUntil([&] { return whole->bannerView() != nullptr; }));
    auto box = whole->bannerView()->getChildAt(0)->getBounds(main.get());
    // Both limits are weighed: 540 / 640 = 0.84 for the width, 960 / 1200 = 0.8 for the height.
    // The smaller wins and gives 512 x 960.
    EXPECT_NEAR(box.width, 512, 1);
    EXPECT_NEAR(box.height, 960, 1);
    // Taken down so that what follows sees just the second network's banner.
    whole->removeAd();

    // Covers y from 738 to 960, with its middle at 738 + 111 = 849.
    const platform::Rect strip{0, 738, 540, 222};
    manager->bannerStrip(strip);
    // The height decides: 222 / 1200 = 0.185, so the width is 118.4. The banner then fills the
    // strip from top to bottom, so y is 849 whatever the vertical anchor says, while x is 59.2 at
    // the left and 480.8 at the right.
    const double w = 640.0 * 222 / 1200;
    const Fit fits[] = {
        {R"(anchorX="center" anchorY="bottom")", 270, 849},
        {R"(anchorX="left" anchorY="top")", w / 2, 849},
        {R"(anchorX="right" anchorY="center")", 540 - w / 2, 849},
        // Anchors it does not know would put its centre on the screen's corner: kept in the strip.
        {"", w / 2, 849},
    };
    std::string banners;
    for (const auto& f : fits) banners += game("tall", "/tall.png", f.anchors);
    auto net = make(list("", banners));
    for (const auto& f : fits) {
        SCOPED_TRACE(f.anchors);
        auto before = net->bannerView();
        net->showAd();
        ASSERT_TRUE(stepUntil([&] { return net->bannerView() && net->bannerView() != before; }));
        auto inner = net->bannerView()->getChildAt(0);
        EXPECT_NEAR(inner->x(), f.x, 0.5);
        EXPECT_NEAR(inner->y(), f.y, 0.5);
        auto b = inner->getBounds(main.get());
        EXPECT_NEAR(b.height, 222, 0.5);
        // The half pixel on each side of these limits allows for rounding.
        EXPECT_GE(b.x, -0.5);
        EXPECT_GE(b.y, strip.y - 0.5);
        EXPECT_LE(b.x + b.width, 540.5);
        EXPECT_LE(b.y + b.height, 960.5);
        // Held at the strip's size, shown at the size it was made at.
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(net->currentBanner()->displayObject());
        // Fewer pixels are held, yet the bitmap still reports the 640 width of its source, so the
        // scale is worked out from the original size.
        EXPECT_LE(bitmap->bitmapData()->height(), 222);
        EXPECT_NEAR(bitmap->width(), 640, 0.5);
    }
    driver.step(1);
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/velnora_banner_strip_540x960.png"));
    // Below the strip's top nothing of the banner: a tap above it is not the banner's.
    driver.tap(20, 700);
    EXPECT_TRUE(rt->openedLinks.empty());
    manager->bannerStrip(std::nullopt);
}
