/*
 * Drives the analytics facade with an adapter that turns each call into a line of text, then
 * compares those lines with the expected ones. The facade forwards nothing until startSession has
 * handed it an adapter, and the answer that adapter gives to isSupported() at that moment settles
 * whether later calls get through. Showing an interstitial also moves two counters, one for the
 * run and one for all runs, and the latter is kept in shared data. The facade is a process-wide
 * singleton, so tests that need a second run must call restart() before they fetch it again.
 */
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {

// An adapter that writes down every call it gets, arguments included.
class RecordingAnalytics : public IGanalytics {
public:
    // The answer is fixed at construction, so one recorder type serves both the supported and the
    // unsupported tests.
    explicit RecordingAnalytics(bool supported) : supported_(supported) {}
    // Lines stay in call order, so comparing the whole list also catches calls that are repeated,
    // extra or out of order. Tests clear it to look at one step alone.
    std::vector<std::string> calls;
    // Keeps the pointer without ownership. The adapter passed in is this very object, so holding a
    // shared_ptr here would make it own itself and it would not be freed.
    IGanalytics* startedWith = nullptr;

    // The question itself is recorded too, which is how the tests can tell that the facade asks
    // once and then remembers the answer.
    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    // The adapter has no text form, so it goes to startedWith, and the recorded line holds just
    // the id and the parameters.
    void startSession(std::shared_ptr<IGanalytics> adapter, const std::string& id, const json& params) override {
        startedWith = adapter.get();
        rec("startSession", {id, params});
    }
    // An argument left out is written as absent, while an empty label is written as "", so a
    // facade that mixed up the two would fail the comparison.
    void trackEvent(const std::string& c, const std::string& a, const Text& l, double v, const json& e) override {
        rec("trackEvent", {c, a, l, v, e});
    }
    void trackScreenView(const std::string& n) override { rec("trackScreenView", {n}); }
    void trackSocial(const std::string& a, const std::string& b, const Text& c, const json& e) override {
        rec("trackSocial", {a, b, c, e});
    }
    // The three amounts are written in parameter order. With 9.5 alone given, the line reads
    // "9.5", absent, absent, so the defaults of the other two can be told apart from a real 0.
    void trackTransaction(const std::string& a, const std::string& b, double r1, double r2, double r3, const Text& c,
                          const json& e) override {
        rec("trackTransaction", {a, b, r1, r2, r3, c, e});
    }
    // One text argument sits between the two numbers, so the order in the braces matters:
    // trackItem("t", "n", "k", 3) gives "3", absent, "1", where the "1" is the default of the
    // second number.
    void trackItem(const std::string& a, const std::string& b, const std::string& c, double r1, const Text& d,
                   double r2, const Text& f, const json& e) override {
        rec("trackItem", {a, b, c, r1, d, r2, f, e});
    }
    void trackException(const std::string& a, bool b, const json& e) override { rec("trackException", {a, b, e}); }
    void trackTiming(const std::string& a, double r, const Text& b, const Text& c, const json& e) override {
        rec("trackTiming", {a, r, b, c, e});
    }
    void logStartSession() override { rec("logStartSession", {}); }
    void logScreenResolution(std::int32_t w, std::int32_t h) override { rec("logScreenResolution", {w, h}); }
    void logScreenAbout() override { rec("logScreenAbout", {}); }
    void logScreenPlaying() override { rec("logScreenPlaying", {}); }
    // The facade adds two trackEvent calls to this one, so it has its own test instead of a row in
    // everyOperation().
    void logScreenShowInterstitial() override { rec("logScreenShowInterstitial", {}); }
    void logScreenSettings() override { rec("logScreenSettings", {}); }
    void logScreenEnterScore() override { rec("logScreenEnterScore", {}); }
    void logScreenChooseMode() override { rec("logScreenChooseMode", {}); }
    void logScreenChooseLevel() override { rec("logScreenChooseLevel", {}); }
    void logScreenPrincipalMenu() override { rec("logScreenPrincipalMenu", {}); }
    void logScreenLocalization() override { rec("logScreenLocalization", {}); }
    void logStartGame(const std::string& m, std::int32_t l) override { rec("logStartGame", {m, l}); }
    void logStartLevel(const std::string& m, std::int32_t l) override { rec("logStartLevel", {m, l}); }
    void logEndLevel(const std::string& m, std::int32_t l) override { rec("logEndLevel", {m, l}); }
    void logLeaveLevel(const std::string& m, std::int32_t l) override { rec("logLeaveLevel", {m, l}); }
    void logGameOver(const std::string& m, std::int32_t l) override { rec("logGameOver", {m, l}); }
    void adNetworkSupport(const std::string& n) override { rec("adNetworkSupport", {n}); }
    void adNetworkNotSupport(const std::string& n) override { rec("adNetworkNotSupport", {n}); }
    void loadInterstitial(const std::string& n) override { rec("loadInterstitial", {n}); }
    void preloadInterstitial(const std::string& n) override { rec("preloadInterstitial", {n}); }
    void successInterstitial(const std::string& n) override { rec("successInterstitial", {n}); }
    void successInterstitialPreload(const std::string& n) override { rec("successInterstitialPreload", {n}); }
    void clickInterstitial(const std::string& n) override { rec("clickInterstitial", {n}); }
    void finishInterstitial(const std::string& n) override { rec("finishInterstitial", {n}); }
    void errorInterstitial(const std::string& n) override { rec("errorInterstitial", {n}); }
    void loadBanner(const std::string& n) override { rec("loadBanner", {n}); }
    void errorBanner(const std::string& n) override { rec("errorBanner", {n}); }
    void successBanner(const std::string& n) override { rec("successBanner", {n}); }
    void clickBanner(const std::string& n) override { rec("clickBanner", {n}); }
    void endSession() override { rec("endSession", {}); }
    void clearData() override { rec("clearData", {}); }
    void logScreenHighScores() override { rec("logScreenHighScores", {}); }
    void logScreenInstructions() override { rec("logScreenInstructions", {}); }
    void logEnterScore(const std::string& m, std::int32_t l) override { rec("logEnterScore", {m, l}); }

private:
    // Builds one line from the operation name and its arguments. The braces at the call sites let
    // strings, numbers, flags and json mix in one argument list.
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// Every operation but the start, called on the facade, with what the adapter must then have got.
struct Forwarded {
    // Takes the facade as a parameter instead of holding one, so the same rows can run against the
    // new instance after a restart.
    std::function<void(ZOLK_Ganalytics&)> call;
    // The full line, name and arguments, that a supported adapter must hold after the call and
    // nothing besides.
    std::string expected;
};
// Rows with few arguments pin the defaults that are filled in on the way, rows with all of them
// pin that given values pass unchanged. A new facade operation needs a row here to be covered by
// both the supported and the unsupported test.
std::vector<Forwarded> everyOperation() {
    // The double braces make a json object, {"k":1}, not a list. The lambda below captures it by
    // copy because it runs after this function has returned, when a reference would dangle.
    const json extra = {{"k", 1}};
    // Numbers and flags are expected as quoted text: 2.5 becomes "2.5", the double 120 becomes
    // "120" with no decimals, and true becomes "true". A json object appears as its compact dump,
    // with its own quotes escaped.
    return {
        {[](ZOLK_Ganalytics& f) { f.trackEvent("Game", "start game"); },
         R"(trackEvent("Game", "start game", absent, absent, absent))"},
        {[extra](ZOLK_Ganalytics& f) { f.trackEvent("c", "a", "", 2.5, extra); },
         R"(trackEvent("c", "a", "", "2.5", "{\"k\":1}"))"},
        {[](ZOLK_Ganalytics& f) { f.trackScreenView("S"); }, R"(trackScreenView("S"))"},
        {[](ZOLK_Ganalytics& f) { f.trackSocial("n", "a"); }, R"(trackSocial("n", "a", absent, absent))"},
        {[](ZOLK_Ganalytics& f) { f.trackTransaction("t", "s", 9.5); },
         R"(trackTransaction("t", "s", "9.5", absent, absent, absent, absent))"},
        {[](ZOLK_Ganalytics& f) { f.trackItem("t", "n", "k", 3); },
         R"(trackItem("t", "n", "k", "3", absent, "1", absent, absent))"},
        {[](ZOLK_Ganalytics& f) { f.trackException("boom", true); }, R"(trackException("boom", "true", absent))"},
        {[](ZOLK_Ganalytics& f) { f.trackTiming("c", 120); }, R"(trackTiming("c", "120", absent, absent, absent))"},
        {[](ZOLK_Ganalytics& f) { f.logStartSession(); }, "logStartSession()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenResolution(1080, 1920); }, R"(logScreenResolution("1080", "1920"))"},
        {[](ZOLK_Ganalytics& f) { f.logScreenAbout(); }, "logScreenAbout()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenPlaying(); }, "logScreenPlaying()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenSettings(); }, "logScreenSettings()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenEnterScore(); }, "logScreenEnterScore()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenChooseMode(); }, "logScreenChooseMode()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenChooseLevel(); }, "logScreenChooseLevel()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenPrincipalMenu(); }, "logScreenPrincipalMenu()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenLocalization(); }, "logScreenLocalization()"},
        {[](ZOLK_Ganalytics& f) { f.logStartGame("Puzzle", 0); }, R"(logStartGame("Puzzle", "0"))"},
        {[](ZOLK_Ganalytics& f) { f.logStartLevel("Puzzle", 1); }, R"(logStartLevel("Puzzle", "1"))"},
        {[](ZOLK_Ganalytics& f) { f.logEndLevel("Quest", 2); }, R"(logEndLevel("Quest", "2"))"},
        {[](ZOLK_Ganalytics& f) { f.logLeaveLevel("4", 4); }, R"(logLeaveLevel("4", "4"))"},
        {[](ZOLK_Ganalytics& f) { f.logGameOver("Chaos", 39); }, R"(logGameOver("Chaos", "39"))"},
        {[](ZOLK_Ganalytics& f) { f.adNetworkSupport("AdMob"); }, R"(adNetworkSupport("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.adNetworkNotSupport("AdMob"); }, R"(adNetworkNotSupport("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.loadInterstitial("Velnora"); }, R"(loadInterstitial("Velnora"))"},
        {[](ZOLK_Ganalytics& f) { f.preloadInterstitial("Velnora"); }, R"(preloadInterstitial("Velnora"))"},
        {[](ZOLK_Ganalytics& f) { f.successInterstitial("Supersonic"); }, R"(successInterstitial("Supersonic"))"},
        {[](ZOLK_Ganalytics& f) { f.successInterstitialPreload("AdMob"); }, R"(successInterstitialPreload("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.clickInterstitial("AdMob"); }, R"(clickInterstitial("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.finishInterstitial("AdMob"); }, R"(finishInterstitial("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.errorInterstitial("AdMob"); }, R"(errorInterstitial("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.loadBanner("AdMob"); }, R"(loadBanner("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.errorBanner("AdMob"); }, R"(errorBanner("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.successBanner("AdMob"); }, R"(successBanner("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.clickBanner("AdMob"); }, R"(clickBanner("AdMob"))"},
        {[](ZOLK_Ganalytics& f) { f.endSession(); }, "endSession()"},
        {[](ZOLK_Ganalytics& f) { f.clearData(); }, "clearData()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenHighScores(); }, "logScreenHighScores()"},
        {[](ZOLK_Ganalytics& f) { f.logScreenInstructions(); }, "logScreenInstructions()"},
        {[](ZOLK_Ganalytics& f) { f.logEnterScore("Arcade", 12); }, R"(logEnterScore("Arcade", "12"))"},
    };
}

// Must be the key under which the facade keeps the total. With another key the null checks below
// would pass without proving anything; the check for 14 at the end of the two-run test is what
// ties it to the real one.
const std::string TOTAL = "number_interstitial_total";

// Supplies a data directory for the stores, access to the current facade, and a way to read back
// what was saved.
class GanalyticsTest : public testsupport::HeadlessTest {
protected:
    // Has to happen before the first count, since counting writes to the stores. The tests that
    // expect no total also rely on finding none in this directory.
    void SetUp() override { platform::LocalStore::setDataDirectory(testsupport::tempDir("ganalytics")); }
    void TearDown() override { platform::LocalStore::setDataDirectory(""); }
    // Fetches the instance on each use. A pointer kept in a test would go on naming the old facade
    // after restart().
    static std::shared_ptr<ZOLK_Ganalytics> facade() { return ZOLK_Ganalytics::getInstance(); }
    // A new run on the same data directory: a new facade, the stores read again from their files.
    static void restart() {
        // Without this the per-run number would go on from the last run instead of beginning again
        // at 1.
        ZOLK_Singleton::resetForTests();
        // Without this the total could come from values still in memory, and the test would not
        // show that it had reached the files.
        platform::LocalStore::resetForTesting();
    }
    // A missing key comes back as json null, so tests can ask is_null() without handling an empty
    // result first.
    static json stored(const std::string& key) {
        auto v = ZOLK_SharedData::readKeyData(ZOLK_Ganalytics::GOOGLE_ANALYTICS_DATA, key);
        return v ? *v : json();
    }
};

} // namespace

// Calls made before the start are dropped, not queued: the adapter's list holds the two start
// lines and no trace of the earlier event.
TEST_F(GanalyticsTest, NothingReachesAnAdapterBeforeTheStartNorLater) {
    // Compares two shared pointers, so it holds just when both calls return the same object.
    EXPECT_EQ(facade(), facade());
    EXPECT_FALSE(facade()->isSupported());
    facade()->trackEvent("Sharvo", "support");
    // An interstitial shown with no adapter must not be counted either; the null total at the end
    // of the test checks that.
    facade()->logScreenShowInterstitial();
    auto adapter = std::make_shared<RecordingAnalytics>(true);
    // The nullptr becomes a json null, which is recorded as absent.
    facade()->startSession(adapter, "UA-1", nullptr);
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"isSupported()", R"(startSession("UA-1", absent))"}));
    EXPECT_EQ(adapter->startedWith, adapter.get());
    EXPECT_TRUE(facade()->isSupported());
    EXPECT_TRUE(stored(TOTAL).is_null());
}

// Covers the two ways of having no usable adapter: one that answers false, and none at all.
TEST_F(GanalyticsTest, AnUnsupportedAdapterIsAskedOnceAndNeverCalledAgain) {
    auto adapter = std::make_shared<RecordingAnalytics>(false);
    facade()->startSession(adapter, "UA-1", {{"any", true}});
    for (auto& op : everyOperation()) op.call(*facade());
    facade()->logScreenShowInterstitial();
    // The list was not cleared after the start, so this single line covers the start and all the
    // operations after it: no startSession, no events, no second question.
    EXPECT_EQ(adapter->calls, std::vector<std::string>{"isSupported()"});
    EXPECT_FALSE(facade()->isSupported());
    // The total must stay unwritten as well, so counting depends on support and not just on the
    // call being made.
    EXPECT_TRUE(stored(TOTAL).is_null());
    // A missing adapter is held as well, and nothing breaks.
    restart();
    // Here there is no recorder to look at. The check is that the start and each operation return
    // without going through the null pointer.
    facade()->startSession(nullptr, "UA-1", nullptr);
    for (auto& op : everyOperation()) op.call(*facade());
    EXPECT_FALSE(facade()->isSupported());
}

// Runs the rows one at a time, so a failure shows the one operation whose line differs.
TEST_F(GanalyticsTest, ASupportedAdapterGetsEveryOperationUnchanged) {
    auto adapter = std::make_shared<RecordingAnalytics>(true);
    facade()->startSession(adapter, "UA-1", {{"p", 1}});
    // Stops the test if the start went wrong, since each comparison below would then fail for that
    // same reason.
    ASSERT_EQ(adapter->calls, (std::vector<std::string>{"isSupported()", R"(startSession("UA-1", "{\"p\":1}"))"}));
    for (auto& op : everyOperation()) {
        // Leaves just the lines of the next call, so a facade that asked isSupported() again
        // before forwarding would fail here.
        adapter->calls.clear();
        op.call(*facade());
        EXPECT_EQ(adapter->calls, std::vector<std::string>{op.expected});
    }
}

// Two runs share one data directory. The first shows 2 interstitials and the second 12, so the run
// counter ends at 12 and the total at 14.
TEST_F(GanalyticsTest, InterstitialsAreCountedPerRunAndInTotalAcrossRuns) {
    // Filters out the screen lines and leaves the counter events, two for each interstitial: first
    // the number in this run, then the total.
    auto shown = [](RecordingAnalytics& a) {
        std::vector<std::string> out;
        for (auto& c : a.calls)
            if (c != "logScreenShowInterstitial()") out.push_back(c);
        return out;
    };
    auto first = std::make_shared<RecordingAnalytics>(true);
    facade()->startSession(first, "UA-1", nullptr);
    // Drops the start lines, so that front() below is the first line caused by an interstitial.
    first->calls.clear();
    facade()->logScreenShowInterstitial();
    facade()->logScreenShowInterstitial();
    // The screen call has to reach the adapter before the two counter events.
    EXPECT_EQ(first->calls.front(), "logScreenShowInterstitial()");
    EXPECT_EQ(shown(*first),
              (std::vector<std::string>{R"(trackEvent("AdNetwork", "show interstitial number", "1", absent, absent))",
                                        R"(trackEvent("AdNetwork", "show interstitial total", "1", absent, absent))",
                                        R"(trackEvent("AdNetwork", "show interstitial number", "2", absent, absent))",
                                        R"(trackEvent("AdNetwork", "show interstitial total", "2", absent, absent))"}));

    // The total of 2 survives this while the run counter does not, so the next interstitial must
    // report number 1 and total 3.
    restart();
    auto second = std::make_shared<RecordingAnalytics>(true);
    facade()->startSession(second, "UA-1", nullptr);
    second->calls.clear();
    // Going to 12 takes both counters past one digit, where a count cut to a single character
    // would show.
    for (int i = 0; i < 12; ++i) facade()->logScreenShowInterstitial();
    auto events = shown(*second);
    // Twelve interstitials with two events each. It is an ASSERT because the lines below index up
    // to 23, which would be out of range in a shorter list.
    ASSERT_EQ(events.size(), 24u);
    EXPECT_EQ(events[0], R"(trackEvent("AdNetwork", "show interstitial number", "1", absent, absent))");
    EXPECT_EQ(events[1], R"(trackEvent("AdNetwork", "show interstitial total", "3", absent, absent))");
    // The nth interstitial has its events at 2(n-1) and 2(n-1)+1, so 22 and 23 belong to the
    // twelfth.
    EXPECT_EQ(events[22], R"(trackEvent("AdNetwork", "show interstitial number", "12", absent, absent))");
    EXPECT_EQ(events[23], R"(trackEvent("AdNetwork", "show interstitial total", "14", absent, absent))");
    // The total is saved as a list with one number, the same form the next test expects.
    EXPECT_EQ(stored(TOTAL), json::array({14}));
}

// Feeds getCountId() stored values of many shapes and checks both the count it returns and what it
// writes back.
TEST_F(GanalyticsTest, ACounterThatHoldsSomethingElseRestartsAtOneAndAHugeOneSaturates) {
    // A null before stands for nothing stored under the key; after is the whole stored value, not
    // just the count.
    struct Case {
        json before;
        std::int64_t count;
        json after;
    };
    // The new count is the first list element plus one, if that element is a number: [4] gives 5.
    // A bare 7, an empty list or the text "3" counts as nothing and gives 1. Fractions are cut, so
    // 2.5 becomes 2 and then 3, and -4 is raised to 0 and then gives 1. 2^63 and 1e300 do not fit
    // a signed 64-bit count and end at MAX_COUNT, which itself stays put instead of overflowing.
    const Case cases[] = {
        {json(), 1, json::array({1})},
        {json::array({4}), 5, json::array({5})},
        // A counter list holds its one count.
        {json::array({4, "dropped"}), 5, json::array({5})},
        {json(7), 1, json::array({1})},
        {json("3"), 1, json::array({1})},
        {json::object({{"n", 3}}), 1, json::array({1})},
        {json::array(), 1, json::array({1})},
        {json::array({"3"}), 1, json::array({1})},
        // Counts are whole numbers from 0 on that saturate.
        {json::array({2.5}), 3, json::array({3})},
        {json::array({-4}), 1, json::array({1})},
        {json::array({std::uint64_t(1) << 63}), ZOLK_GanalyticsData::MAX_COUNT, json::array({ZOLK_GanalyticsData::MAX_COUNT})},
        {json::array({1e300}), ZOLK_GanalyticsData::MAX_COUNT, json::array({ZOLK_GanalyticsData::MAX_COUNT})},
        {json::array({ZOLK_GanalyticsData::MAX_COUNT}), ZOLK_GanalyticsData::MAX_COUNT, json::array({ZOLK_GanalyticsData::MAX_COUNT})},
    };
    // The cases share one key, so each must first replace or clear what the one before it left
    // behind.
    for (const auto& c : cases) {
        if (!c.before.is_null())
            ZOLK_SharedData::saveData(ZOLK_Ganalytics::GOOGLE_ANALYTICS_DATA, "k", c.before);
        else
            ZOLK_SharedData::clearData(ZOLK_Ganalytics::GOOGLE_ANALYTICS_DATA);
        // This call both returns the count and saves it, so it must run once per case and before
        // the stored value is read. The dump names the case that failed.
        EXPECT_EQ(ZOLK_GanalyticsData::getCountId("k"), c.count) << c.before.dump();
        EXPECT_EQ(stored("k"), c.after) << c.before.dump();
    }
}
