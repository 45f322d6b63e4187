/*
 * Drives the ZOLK_Tervik facade with an adapter that writes down the calls reaching it as lines of
 * text. A table pairs facade calls with the line they must produce, and both tests walk it. With
 * an adapter that reports itself unsupported, the exit alone may get through; with a supported
 * one, the calls must arrive with their arguments unchanged. The adapter has to be handed over by
 * startSession first, because until then the facade answers with its own defaults.
 */
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// Its answers, NETWORK_MOBILE and true, differ from the facade's defaults, NETWORK_NONE and false,
// so a forwarded answer can be told from a default one.
class RecordingTervik : public ITervik {
public:
    explicit RecordingTervik(bool supported) : supported_(supported) {}
    Lines calls;
    // A raw pointer is enough because it is compared for identity and not dereferenced. The test
    // passes this same object as the adapter, so a shared_ptr here would make it own itself.
    ITervik* startedWith = nullptr;
    // Kept so that a test can raise a notification after startSession has returned.
    NotificationCallback callback;

    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    void startSession(std::shared_ptr<ITervik> adapter, const std::string& id, NotificationCallback cb,
                      const json& p) override {
        startedWith = adapter.get();
        callback = std::move(cb);
        // The callback is left out of the line; only the id and the parameters appear in it.
        rec("startSession", {id, p});
    }
    void vibrate(double d) override { rec("vibrate", {d}); }
    std::int32_t getNetworkType() override {
        rec("getNetworkType", {});
        return ZOLK_Tervik::NETWORK_MOBILE;
    }
    void showModalConfirmationDialog(const std::string& t, const std::string& m, const std::string& b) override {
        rec("showModalConfirmationDialog", {t, m, b});
    }
    void registerForNotifications() override { rec("registerForNotifications", {}); }
    bool isRegisteredForNotifications() override {
        rec("isRegisteredForNotifications", {});
        return true;
    }
    void scheduleLocalNotification(std::int32_t id, std::int32_t d, const std::string& t, const std::string& m,
                                   const std::string& x, const json& e) override {
        rec("scheduleLocalNotification", {id, d, t, m, x, e});
    }
    void scheduleRepeatingLocalNotification(std::int32_t id, std::int32_t d, std::int32_t r, const std::string& t,
                                            const std::string& m, const std::string& x, const json& e) override {
        rec("scheduleRepeatingLocalNotification", {id, d, r, t, m, x, e});
    }
    void cancelLocalNotification(std::int32_t id) override { rec("cancelLocalNotification", {id}); }
    void cancelAllLocalNotifications() override { rec("cancelAllLocalNotifications", {}); }
    void showModalYesNoDialog(const std::string& t, const std::string& d, const std::string& y, const std::string& n,
                              DialogCallback cb) override {
        rec("showModalYesNoDialog", {t, d, y, n});
        // Answers at once with the "no" label, before the call returns. The table passes a null
        // callback, and invoking an empty std::function would throw.
        if (cb) cb(n);
    }
    void exitApplication() override { rec("exitApplication", {}); }

private:
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// In the expected text, numbers are quoted like strings, JSON becomes escaped text, a null JSON
// becomes the bare word absent, and an empty string stays as "". The text "exitApplication()" also
// serves as a key: the unsupported test uses it to leave that entry out.
const std::vector<std::pair<std::function<void(ZOLK_Tervik&)>, std::string>> OPERATIONS = {
    {[](ZOLK_Tervik& t) { t.vibrate(0.5); }, R"(vibrate("0.5"))"},
    {[](ZOLK_Tervik& t) { (void)t.getNetworkType(); }, "getNetworkType()"},
    {[](ZOLK_Tervik& t) { t.showModalConfirmationDialog("T", "", "OK"); },
     R"(showModalConfirmationDialog("T", "", "OK"))"},
    {[](ZOLK_Tervik& t) { t.registerForNotifications(); }, "registerForNotifications()"},
    {[](ZOLK_Tervik& t) { (void)t.isRegisteredForNotifications(); }, "isRegisteredForNotifications()"},
    {[](ZOLK_Tervik& t) { t.scheduleLocalNotification(100, 428400, "T", "M", "M", {{"id", 100}}); },
     R"(scheduleLocalNotification("100", "428400", "T", "M", "M", "{\"id\":100}"))"},
    {[](ZOLK_Tervik& t) { t.scheduleRepeatingLocalNotification(-1, 5, 60, "T", "M", "", nullptr); },
     R"(scheduleRepeatingLocalNotification("-1", "5", "60", "T", "M", "", absent))"},
    {[](ZOLK_Tervik& t) { t.cancelLocalNotification(100); }, R"(cancelLocalNotification("100"))"},
    {[](ZOLK_Tervik& t) { t.cancelAllLocalNotifications(); }, "cancelAllLocalNotifications()"},
    {[](ZOLK_Tervik& t) { t.showModalYesNoDialog("Q", "D", "Yes", "No", nullptr); },
     R"(showModalYesNoDialog("Q", "D", "Yes", "No"))"},
    {[](ZOLK_Tervik& t) { t.exitApplication(); }, "exitApplication()"},
};

} // namespace

TEST(TervikFacadeTest, UnsupportedAnswersItsDefaultsAndOnlyQuits) {
    auto facade = ZOLK_Tervik::getInstance();
    EXPECT_EQ(facade->getNetworkType(), ZOLK_Tervik::NETWORK_NONE);
    EXPECT_FALSE(facade->isRegisteredForNotifications());
    facade->exitApplication(); // no adapter held: nothing to reach
    auto adapter = std::make_shared<RecordingTervik>(false);
    // A null callback and null parameters are accepted here.
    facade->startSession(adapter, "", nullptr, nullptr);
    EXPECT_FALSE(facade->isSupported());
    for (auto& [call, expected] : OPERATIONS)
        if (expected != "exitApplication()") call(*facade);
    EXPECT_EQ(facade->getNetworkType(), ZOLK_Tervik::NETWORK_NONE);
    EXPECT_FALSE(facade->isRegisteredForNotifications());
    // A single line covers the start and all the calls above: support is asked once, its answer is
    // remembered, and an unsupported adapter gets no startSession.
    EXPECT_EQ(adapter->calls, Lines{"isSupported()"});
    adapter->calls.clear();
    facade->exitApplication();
    EXPECT_EQ(adapter->calls, Lines{"exitApplication()"});
}

TEST(TervikFacadeTest, SupportedGetsItsStartWithTheCallbackAndEveryOperationUnchanged) {
    auto facade = ZOLK_Tervik::getInstance();
    auto adapter = std::make_shared<RecordingTervik>(true);
    std::string heard;
    facade->startSession(adapter, "", [&](const std::string& kind, const std::string&, const std::string&,
                                          const json&) { heard = kind; },
                         nullptr);
    EXPECT_TRUE(facade->isSupported());
    EXPECT_EQ(adapter->startedWith, adapter.get());
    // Support is asked before the session starts. The facade's own isSupported call above adds no
    // second question.
    EXPECT_EQ(adapter->calls, (Lines{"isSupported()", R"(startSession("", absent))"}));
    // Fatal on purpose, since the next line would throw on an empty callback.
    ASSERT_TRUE(adapter->callback);
    adapter->callback(ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED, "T", "M", json::object());
    EXPECT_EQ(heard, "LOCAL_NOTIFICATION_RECEIVED");
    for (auto& [call, expected] : OPERATIONS) {
        // Clearing before the call makes the comparison prove that one facade call gives exactly
        // one adapter call.
        adapter->calls.clear();
        call(*facade);
        EXPECT_EQ(adapter->calls, Lines{expected});
    }
    EXPECT_EQ(facade->getNetworkType(), ZOLK_Tervik::NETWORK_MOBILE);
    EXPECT_TRUE(facade->isRegisteredForNotifications());
    std::string pressed;
    // The table entry has no callback, so the way back is checked here: the adapter answers with
    // its third text, "No".
    facade->showModalYesNoDialog("Q", "D", "Yes", "No", [&](const std::string& l) { pressed = l; });
    EXPECT_EQ(pressed, "No");
}
