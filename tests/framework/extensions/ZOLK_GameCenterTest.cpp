/*
 * Checks the game center facade against a recording adapter, and its key table without one.
 * Starting a session hands over the adapter, and the facade asks it once whether it is supported.
 * That answer decides whether later calls are passed on or dropped. The adapter turns each call it
 * receives into a line of text, so a test can compare the exact calls, arguments and order. One
 * table of operations serves both the supported and the unsupported case.
 */
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Stands in for a real adapter. The support answer is fixed at construction, and every override
// records itself, the plain queries included, so even a question to the adapter shows up in the
// list.
class RecordingGameCenter : public IGameCenter {
public:
    explicit RecordingGameCenter(bool supported) : supported_(supported) {}
    Lines calls;
    IGameCenter* startedWith = nullptr;
    LoginCallback loginCallback;

    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    void startSession(std::shared_ptr<IGameCenter> adapter, const std::string& id, const json& p) override {
        // Keeps a bare pointer on purpose: the adapter passed in is this very object, and a shared
        // pointer to itself would keep it alive for good.
        startedWith = adapter.get();
        rec("startSession", {id, p});
    }
    void showAchievements() override { rec("showAchievements", {}); }
    void showLeaderboardForCategory(const std::string& k) override { rec("showLeaderboardForCategory", {k}); }
    void reportScoreForCategory(std::int32_t s, const std::string& k, ScoreCallback cb) override {
        // A callback cannot be written out as text, so the line records only whether one was
        // given.
        rec("reportScoreForCategory", {s, k, bool(cb)});
    }
    void reportAchievement(const std::string& k, double p) override { rec("reportAchievement", {k, p}); }
    void resetAchievements() override { rec("resetAchievements", {}); }
    void showChallenger() override { rec("showChallenger", {}); }
    void inviteFriends(const std::vector<std::string>& f) override { rec("inviteFriends", {json(f)}); }
    void loadFriends() override { rec("loadFriends", {}); }
    void revealAchievement(const std::string& k) override { rec("revealAchievement", {k}); }
    void login(LoginCallback cb) override {
        // Held back instead of being called, so a test decides when the login answers and with
        // what result.
        loginCallback = std::move(cb);
        rec("login", {});
    }
    void logout() override { rec("logout", {}); }
    bool isLogin() override {
        rec("isLogin", {});
        return true;
    }
    void resetCallbackLogin() override { rec("resetCallbackLogin", {}); }

private:
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// Pairs each facade call with the line the adapter should record for it. Arguments appear as
// quoted text, so the score -5 reads "-5" and the list of friends becomes its JSON form. An
// operation added to the interface needs a row here to be covered by both tests.
const std::vector<std::pair<std::function<void(ZOLK_GameCenter&)>, std::string>> OPERATIONS = {
    {[](ZOLK_GameCenter& g) { g.showAchievements(); }, "showAchievements()"},
    {[](ZOLK_GameCenter& g) { g.showLeaderboardForCategory(""); }, R"(showLeaderboardForCategory(""))"},
    {[](ZOLK_GameCenter& g) { g.reportScoreForCategory(-5, "k"); }, R"(reportScoreForCategory("-5", "k", "false"))"},
    {[](ZOLK_GameCenter& g) { g.reportAchievement("k", 100); }, R"(reportAchievement("k", "100"))"},
    {[](ZOLK_GameCenter& g) { g.resetAchievements(); }, "resetAchievements()"},
    {[](ZOLK_GameCenter& g) { g.showChallenger(); }, "showChallenger()"},
    {[](ZOLK_GameCenter& g) { g.inviteFriends({"a", "b"}); }, R"(inviteFriends("[\"a\",\"b\"]"))"},
    {[](ZOLK_GameCenter& g) { g.loadFriends(); }, "loadFriends()"},
    {[](ZOLK_GameCenter& g) { g.revealAchievement("k"); }, R"(revealAchievement("k"))"},
    {[](ZOLK_GameCenter& g) { g.login([](std::int32_t) {}); }, "login()"},
    {[](ZOLK_GameCenter& g) { g.logout(); }, "logout()"},
    {[](ZOLK_GameCenter& g) { (void)g.isLogin(); }, "isLogin()"},
    {[](ZOLK_GameCenter& g) { g.resetCallbackLogin(); }, "resetCallbackLogin()"},
};

} // namespace

TEST(GameCenterFacadeTest, UnsupportedForwardsNothingAndNeverCallsTheLoginBack) {
    testsupport::CapturedDebug debug;
    auto facade = ZOLK_GameCenter::getInstance();
    int called = 0;
    facade->login([&](std::int32_t) { ++called; }); // before any start
    auto adapter = std::make_shared<RecordingGameCenter>(false);
    facade->startSession(adapter, "", nullptr);
    // Only the calls are run here; the expected lines in the table are for the supported case.
    for (auto& [call, expected] : OPERATIONS) call(*facade);
    facade->login([&](std::int32_t) { ++called; });
    EXPECT_FALSE(facade->isSupported());
    // The adapter itself would answer true, so false shows that the facade did not ask it.
    EXPECT_FALSE(facade->isLogin());
    // The single line comes from startSession. The later isSupported() on the facade adds none, so
    // the first answer is remembered.
    EXPECT_EQ(adapter->calls, Lines{"isSupported()"});
    EXPECT_EQ(called, 0);
    // The debug lines of the reports are written all the same.
    EXPECT_EQ(debug.lines(), (Lines{"**report Score:k,-5", "**report Achievement:k"}));
}

TEST(GameCenterFacadeTest, SupportedGetsItsStartAndEveryOperationUnchanged) {
    auto facade = ZOLK_GameCenter::getInstance();
    auto adapter = std::make_shared<RecordingGameCenter>(true);
    facade->startSession(adapter, "", {{"x", 1}});
    EXPECT_TRUE(facade->isSupported());
    EXPECT_EQ(adapter->startedWith, adapter.get());
    // The support question has to come before the start, since an unsupported adapter must never
    // be started.
    EXPECT_EQ(adapter->calls, (Lines{"isSupported()", R"(startSession("", "{\"x\":1}"))"}));
    for (auto& [call, expected] : OPERATIONS) {
        // Clearing before each call leaves just that call's line to compare, so a duplicate or
        // stray call fails the check.
        adapter->calls.clear();
        call(*facade);
        EXPECT_EQ(adapter->calls, Lines{expected});
    }
    EXPECT_TRUE(facade->isLogin());
    // The starting -1 differs from the expected 1, so the check also proves that the callback ran.
    int result = -1;
    facade->login([&](std::int32_t r) { result = r; });
    adapter->loginCallback(ZOLK_GameCenter::LOGIN_ERROR);
    EXPECT_EQ(result, 1);
}

// The table maps keys to values and can be read in both directions. Registering a key again
// replaces its value, and the old value then no longer leads back to the key, as the lookup of
// "CgkI-2" shows.
TEST(GameCenterFacadeTest, TheKeyTableWorksWithoutAnAdapter) {
    auto facade = ZOLK_GameCenter::getInstance();
    facade->addPropToDictionary("tessarix.leaderboardClassic", "CgkI-1");
    facade->addPropToDictionary("tessarix.leaderboardPuzzle", "CgkI-2");
    facade->addPropToDictionary("tessarix.leaderboardPuzzle", "CgkI-3"); // replaces
    facade->addPropToDictionary("tessarix.achievementClassicPoints", "");
    facade->addPropToDictionary("tessarix.achievementPuzzlePoints", "");
    const std::pair<std::string, std::string> values[] = {{"tessarix.leaderboardClassic", "CgkI-1"},
                                                          {"tessarix.leaderboardPuzzle", "CgkI-3"},
                                                          {"tessarix.achievementClassicPoints", ""},
                                                          {"tessarix.neverRegistered", ""}};
    for (auto& [key, id] : values) EXPECT_EQ(facade->getValueFromDictionary(key), id) << key;
    EXPECT_EQ(facade->getKeyFromDictionary("CgkI-1"), "tessarix.leaderboardClassic");
    EXPECT_EQ(facade->getKeyFromDictionary("CgkI-3"), "tessarix.leaderboardPuzzle");
    EXPECT_EQ(facade->getKeyFromDictionary("CgkI-2"), "");
    EXPECT_EQ(facade->getKeyFromDictionary("unknown"), "");
    // Two keys were registered with this same value, so the reverse lookup may return either one.
    // The check accepts both and does not depend on the table's order.
    const std::string blank = facade->getKeyFromDictionary("");
    EXPECT_TRUE(blank == "tessarix.achievementClassicPoints" || blank == "tessarix.achievementPuzzlePoints") << blank;
}
