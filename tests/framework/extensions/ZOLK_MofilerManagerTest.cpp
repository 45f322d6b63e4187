/*
 * Checks that the Mofiler facade passes its calls on to a supported adapter as they are and keeps
 * them from an unsupported one. A recording adapter writes each call down as text, and a shared
 * table pairs each operation with the line it must produce. Both tests run that table, one
 * expecting no lines from it and the other exactly one per row.
 */
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {

class RecordingMofiler : public IMofiler {
public:
    explicit RecordingMofiler(bool supported) : supported_(supported) {}
    // Holds the calls in the order they came, the isSupported() question included.
    std::vector<std::string> calls;
    // A plain pointer, because the object pointed to is the recorder itself and a shared_ptr would
    // keep it alive for good.
    IMofiler* startedWith = nullptr;

    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    // The adapter is left out of the line and checked through startedWith; the other six arguments
    // are written in parameter order.
    void startSession(std::shared_ptr<IMofiler> adapter, const std::string& key, const std::string& name,
                      const std::string& version, const std::string& url, std::int64_t id, const json& p) override {
        startedWith = adapter.get();
        rec("startSession", {key, name, version, url, id, p});
    }
    void injectValue(const std::string& k, const std::string& v) override { rec("injectValue", {k, v}); }
    void setIdentity(const std::string& k, const std::string& v) override { rec("setIdentity", {k, v}); }
    void flushData() override { rec("flushData", {}); }
    void setReadPhoneState(bool f) override { rec("setReadPhoneState", {f}); }
    void showBanner(const std::string& n, const std::string& t, const std::string& s, const std::string& p) override {
        rec("showBanner", {n, t, s, p});
    }
    void showInterstitial(const std::string& n, const std::string& t, const std::string& p) override {
        rec("showInterstitial", {n, t, p});
    }

private:
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// The start is not in the table, as each test makes it with its own values. The lambdas capture
// nothing and take the facade as an argument, so the table can be a constant shared by both tests.
const std::vector<std::pair<std::function<void(ZOLK_MofilerManager&)>, std::string>> OPERATIONS = {
    {[](ZOLK_MofilerManager& m) { m.injectValue("sound", ""); }, R"(injectValue("sound", ""))"},
    {[](ZOLK_MofilerManager& m) { m.setIdentity("fb_id", "42"); }, R"(setIdentity("fb_id", "42"))"},
    {[](ZOLK_MofilerManager& m) { m.flushData(); }, "flushData()"},
    {[](ZOLK_MofilerManager& m) { m.setReadPhoneState(true); }, R"(setReadPhoneState("true"))"},
    {[](ZOLK_MofilerManager& m) { m.showBanner("AdMob", "Banner", "BANNER", "u1"); },
     R"(showBanner("AdMob", "Banner", "BANNER", "u1"))"},
    {[](ZOLK_MofilerManager& m) { m.showInterstitial("ironSource", "Interstitial", "DefaultInterstitial"); },
     R"(showInterstitial("ironSource", "Interstitial", "DefaultInterstitial"))"},
};

} // namespace

// One process per case: each test starts with a facade nobody has started.
TEST(MofilerManagerFacadeTest, UnsupportedIsAskedOnceAndNeverCalledAgain) {
    auto facade = ZOLK_MofilerManager::getInstance();
    // Runs the operations with no adapter set at all; they must return quietly. The second pass
    // below repeats them with an adapter that said no.
    for (auto& [call, expected] : OPERATIONS) call(*facade);
    auto adapter = std::make_shared<RecordingMofiler>(false);
    facade->startSession(adapter, "key", "Tessarix", "1.0", "https://example.invalid", 7, nullptr);
    for (auto& [call, expected] : OPERATIONS) call(*facade);
    // Neither the start nor an operation may follow the question.
    EXPECT_EQ(adapter->calls, std::vector<std::string>{"isSupported()"});
    EXPECT_FALSE(facade->isSupported());
}

TEST(MofilerManagerFacadeTest, SupportedGetsItsStartAndEveryOperationUnchanged) {
    auto facade = ZOLK_MofilerManager::getInstance();
    EXPECT_FALSE(facade->isSupported());
    facade->injectValue("before", "start"); // lost, not queued
    auto adapter = std::make_shared<RecordingMofiler>(true);
    // This is -1099511627776, far outside 32 bits. Its low 32 bits are all zero, so an id narrowed
    // on the way would arrive as 0 and the start line would differ.
    const std::int64_t id = -(std::int64_t{1} << 40);
    facade->startSession(adapter, "key", "Tessarix", "1.0", "https://example.invalid", id, {{"readPhoneState", false}});
    // Asked before the lines are compared, so the single "isSupported()" below also shows that the
    // facade answers from memory.
    EXPECT_TRUE(facade->isSupported());
    EXPECT_EQ(adapter->startedWith, adapter.get());
    // The early injectValue must not appear here, neither before nor after the start.
    ASSERT_EQ(
        adapter->calls,
        (std::vector<std::string>{
            "isSupported()",
            R"(startSession("key", "Tessarix", "1.0", "https://example.invalid", "-1099511627776", "{\"readPhoneState\":false}"))"}));
    // Clearing before each call means one row is compared with one line, and any additional call
    // fails.
    for (auto& [call, expected] : OPERATIONS) {
        adapter->calls.clear();
        call(*facade);
        EXPECT_EQ(adapter->calls, std::vector<std::string>{expected});
    }
}
