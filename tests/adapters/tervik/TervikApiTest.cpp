/*
 * Runs the ZOLK_Tervik facade on a TervikApi adapter and checks both ends: the calls journalled by
 * the native services package, and the events and log lines on the game's side. The fixture plays
 * the game: launch() starts a session, registers and schedules the reminder, and its callback
 * schedules it again when a notification arrives. Notification events and dialog answers are
 * handed over at the next frame(), so tests deliver, step, then look. The clock is pinned, so fire
 * times compare to the second. eventsSince() returns what came since its previous call; a bare
 * call discards earlier events.
 */
#include "adapters/ServicesTestSupport.hpp"
#include "adapters/tervik/TervikApi.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/system/WallClock.hpp"

#include <gtest/gtest.h>

using namespace adapters;

using adapterstest::Lines;
using nlohmann::json;
using platform::NativeServicesPackage;
using platform::WallClock;

namespace {

constexpr std::int32_t REMINDER = 100;
// In seconds: 119 * 3600 = 428400, one hour short of five full days.
constexpr std::int32_t DELAY = 428400; // 119 hours
constexpr std::int64_t T0 = 1'800'000'000;
const std::string TITLE = "Tessarix misses you";
const std::string MESSAGE = "Come in and win!";

struct Heard {
    std::string kind, title, message;
    json extra;
};

// The game's side of the reminder, as the profile store keeps it: at every launch the facade is
// started and the reminder put 119 hours ahead; every notification puts it ahead again, and opening
// the game from the reminder is counted.
class TervikTest : public adapterstest::ServiceAdapterTest {
protected:
    // The clock is pinned before the base set-up, so whatever that creates already sees T0.
    void SetUp() override {
        WallClock::fixForTesting(T0);
        ServiceAdapterTest::SetUp();
    }
    void TearDown() override {
        WallClock::fixForTesting(std::nullopt);
        ServiceAdapterTest::TearDown();
    }

    // Starts the session first, so the callback is in place before registration and scheduling.
    // Passing nullptr does not mean "no callback" here: the fixture's own one is put in its place.
    std::shared_ptr<ZOLK_Tervik> launch(ITervik::NotificationCallback callback = nullptr) {
        auto tervik = ZOLK_Tervik::getInstance();
        if (!callback)
            callback = [this](const std::string& kind, const std::string& title, const std::string& message,
                              const json& extra) {
                heard.push_back({kind, title, message, extra});
                createNotifications();
                // json::value() throws on anything but an object, hence the is_object() check
                // before it. An object without an id yields 0, which is not the reminder and is
                // not counted.
                if (kind == ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION && extra.is_object() &&
                    extra.value("id", 0) == REMINDER)
                    ZOLK_Ganalytics::getInstance()->trackEvent("Tervik", "5 Day Notification Succeed");
            };
        tervik->startSession(std::make_shared<TervikApi>(), "", std::move(callback), nullptr);
        tervik->registerForNotifications();
        createNotifications();
        return tervik;
    }
    // Cancelling before scheduling keeps a single reminder however often this runs. Cancelling the
    // rest also drops notifications under other ids, so a test that needs one must schedule it
    // after launch().
    static void createNotifications() {
        auto tervik = ZOLK_Tervik::getInstance();
        tervik->cancelLocalNotification(REMINDER);
        tervik->cancelAllLocalNotifications();
        tervik->scheduleLocalNotification(REMINDER, DELAY, TITLE, MESSAGE, MESSAGE, {{"id", REMINDER}});
    }
    // A later run of the game on the same device: what the system keeps stays.
    void relaunch() {
        // Calls the base set-up directly. This class's own SetUp() would pin the clock to T0 again
        // and lose the time a test has advanced.
        ZOLK_Singleton::resetForTests();
        ServiceAdapterTest::SetUp();
        launch();
    }
    // The journal line expected for the reminder. The facade is given a delay, but the package
    // receives an absolute time, so callers pass the sum.
    std::string reminderCall(std::int64_t fireAt) const {
        return testsupport::callText("scheduleNotification",
                                     {REMINDER, fireAt, TITLE, MESSAGE, MESSAGE, json{{"id", REMINDER}}});
    }

    NativeServicesPackage& package = NativeServicesPackage::instance();
    std::vector<Heard> heard;
};

} // namespace

TEST_F(TervikTest, EveryLaunchPutsTheReminder119HoursAhead) {
    launch();
    // The order matters: support is asked before the client is created, and the old reminder is
    // cancelled before the new one is scheduled.
    EXPECT_EQ(testsupport::journalText(package),
              (Lines{"isSupported()", "createClient()", "registerForNotifications()", "cancelNotification(\"100\")",
                     "cancelAllNotifications()", reminderCall(T0 + DELAY)}));
    // The two cancel calls reach the package but leave neither an event nor a log line.
    EXPECT_EQ(eventsSince("Tervik"), (Lines{"support", "registerForNotifications", "scheduleLocalNotification|100"}));
    EXPECT_EQ(logsOf("Tervik"), (Lines{"Tervik Support;", "Tervik;registerForNotifications",
                                       "Tervik:scheduleLocalNotification;id:100 title:" + TITLE}));
    EXPECT_TRUE(ZOLK_Tervik::getInstance()->isRegisteredForNotifications());

    // An hour later the game is opened again: one reminder, 119 hours after that launch.
    WallClock::advanceForTesting(3600);
    package.clearJournal();
    relaunch();
    ASSERT_EQ(package.scheduled().size(), 1u);
    // T0 + 3600 + 428400 = 1'800'432'000: the second launch replaced the first one's reminder
    // instead of adding to it.
    EXPECT_EQ(package.scheduled().at(REMINDER).fireAt, T0 + 3600 + DELAY);
    EXPECT_EQ(package.calls("scheduleNotification").back().text(), reminderCall(T0 + 3600 + DELAY));
}

TEST_F(TervikTest, ANotificationPutsTheReminderAheadAgainAndOnlyOpeningTheGameFromItCounts) {
    struct Case {
        bool resumed;
        std::int32_t id;
        json extra;
        Lines events;
    };
    const std::string received = "onNotification:" + ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED + "|" + TITLE + " " +
                                 MESSAGE;
    const std::string resumed = "onNotification:" + ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION + "|" + TITLE + " " +
                                MESSAGE;
    const Case cases[] = {
        {false, REMINDER, {{"id", REMINDER}}, {received, "scheduleLocalNotification|100"}},
        {true, REMINDER, {{"id", REMINDER}}, {resumed, "scheduleLocalNotification|100", "5 Day Notification Succeed"}},
        // Another notification of the application, opened: rescheduled, not counted.
        {true, 7, {{"id", 7}}, {resumed, "scheduleLocalNotification|100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump() + (c.resumed ? " resumed" : " received"));
        launch();
        // launch() has already scheduled the reminder, so just the foreign id needs adding. It
        // goes straight to the package, and after launch(), which would have cancelled it.
        if (c.id != REMINDER) (void)package.scheduleNotification(c.id, T0, TITLE, MESSAGE, MESSAGE, c.extra);
        heard.clear();
        eventsSince("Tervik");
        // Moves the clock away from the launch. Without this the fire time set by launch() would
        // satisfy the last check of the loop even if the callback had not rescheduled.
        WallClock::advanceForTesting(1000);
        ASSERT_TRUE(package.deliverNotification(c.id, c.resumed));
        EXPECT_TRUE(heard.empty()) << "the event waits for the next frame";
        frame();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].kind,
                  c.resumed ? ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION : ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED);
        EXPECT_EQ(heard[0].title, TITLE);
        EXPECT_EQ(heard[0].message, MESSAGE);
        EXPECT_EQ(heard[0].extra, c.extra);
        EXPECT_EQ(eventsSince("Tervik"), c.events);
        // Put ahead from the moment of the event.
        EXPECT_EQ(package.scheduled().at(REMINDER).fireAt, WallClock::nowSeconds() + DELAY);
    }
    // Comes from the first case, the one received while the game was open; the log keeps growing
    // through the loop.
    EXPECT_TRUE(debug.contains("Tervik;type:LOCAL_NOTIFICATION_RECEIVEDmessage:" + MESSAGE + "extra:{\"id\":100};Log"));
}

TEST_F(TervikTest, WithoutThePackageNothingIsShownOrScheduledButTheGameCanStillQuit) {
    package.setMode(platform::PackageMode::Absent);
    // The mode is set before this because startSession() is where support is asked.
    auto tervik = launch();
    tervik->showModalConfirmationDialog("Shared!", "", "OK");
    tervik->vibrate(200);
    bool answered = false;
    tervik->showModalYesNoDialog("Quit?", "", "Yes", "No", [&](const std::string&) { answered = true; });
    // Gives a wrongly queued answer the chance to arrive before `answered` is checked.
    frame();
    EXPECT_FALSE(tervik->isSupported());
    EXPECT_EQ(tervik->getNetworkType(), ZOLK_Tervik::NETWORK_NONE);
    EXPECT_FALSE(tervik->isRegisteredForNotifications());
    EXPECT_TRUE(package.scheduled().empty());
    EXPECT_FALSE(answered);
    EXPECT_EQ(eventsSince("Tervik"), Lines{"not support"});
    EXPECT_EQ(logsOf("Tervik"), Lines{"Tervik Not Support;"});

    // Checked beforehand, so the later true can come from exitApplication() alone.
    EXPECT_FALSE(rt->quitRequested());
    tervik->exitApplication();
    EXPECT_TRUE(rt->quitRequested());
}

TEST_F(TervikTest, DialogsVibrationAndNetworkType) {
    auto tervik = launch();
    package.clearJournal();
    eventsSince("Tervik");
    debug.clear();

    tervik->showModalConfirmationDialog("Shared!", "", "OK");
    tervik->vibrate(0.5);
    std::vector<std::string> pressed;
    package.answerOnce("showYesNoDialog", "No");
    tervik->showModalYesNoDialog("Quit?", "Leave the game", "Yes", "No",
                                 [&](const std::string& label) { pressed.push_back(label); });
    tervik->showModalYesNoDialog("Quit?", "", "Yes", "No", nullptr); // its answer is dropped
    // The prepared answer is waiting but must not reach the callback inside the show call.
    EXPECT_TRUE(pressed.empty());
    frame();
    EXPECT_EQ(pressed, Lines{"No"});
    EXPECT_EQ(testsupport::journalText(package),
              (Lines{R"(showAlert("Shared!", "", "OK"))", R"(vibrate("0.5"))",
                     R"(showYesNoDialog("Quit?", "Leave the game", "Yes", "No"))",
                     R"(showYesNoDialog("Quit?", "", "Yes", "No"))"}));
    // The yes/no dialogs appear in the journal above but leave no event or log line.
    EXPECT_EQ(eventsSince("Tervik"), (Lines{"showModalConfirmationDialog", "vibrate"}));
    EXPECT_EQ(logsOf("Tervik"), (Lines{"Tervik;showModalConfirmationDialog", "Tervik;vibrate"}));

    // A null row prepares no answer, so the package's default is read, which is Wi-Fi. An unknown
    // number such as 7 and a text both end as NETWORK_NONE.
    const std::pair<json, std::int32_t> types[] = {{json(), ZOLK_Tervik::NETWORK_WIFI},
                                                   {2, ZOLK_Tervik::NETWORK_MOBILE},
                                                   {0, ZOLK_Tervik::NETWORK_NONE},
                                                   {7, ZOLK_Tervik::NETWORK_NONE},
                                                   {"wifi", ZOLK_Tervik::NETWORK_NONE}};
    for (const auto& [answer, expected] : types) {
        if (!answer.is_null()) package.answerOnce("getNetworkType", answer);
        EXPECT_EQ(tervik->getNetworkType(), expected) << answer.dump();
    }
}

TEST_F(TervikTest, ARepeatingNotificationComesAgainAtItsInterval) {
    auto tervik = launch();
    tervik->scheduleRepeatingLocalNotification(5, 60, 86400, "Daily", "Play today", "", {{"id", 5}});
    EXPECT_EQ(package.calls("scheduleRepeatingNotification").back().text(),
              testsupport::callText("scheduleRepeatingNotification",
                                    {5, T0 + 60, 86400, "Daily", "Play today", "", json{{"id", 5}}}));
    EXPECT_EQ(eventsSince("Tervik").back(), "scheduleRepeatingLocalNotification|5");
    EXPECT_EQ(logsOf("Tervik:scheduleRepeating"), Lines{"Tervik:scheduleRepeatingLocalNotification;id:5 title:Daily"});
    ASSERT_TRUE(package.deliverNotification(5, false));
    // Counted from the previous fire time: T0 + 60 + 86400, where counting from the current clock
    // would give 60 less. No frame is run before this, since the fixture's callback would cancel
    // the notification.
    EXPECT_EQ(package.scheduled().at(5).fireAt, T0 + 60 + 86400);
}

TEST_F(TervikTest, NotificationsWithoutACallbackOrAfterTheAdapterWentAreDropped) {
    // launch() cannot be used here, because it replaces an empty callback with the fixture's.
    ZOLK_Tervik::getInstance()->startSession(std::make_shared<TervikApi>(), "", nullptr, nullptr);
    ZOLK_Tervik::getInstance()->registerForNotifications();
    createNotifications();
    eventsSince("Tervik");
    ASSERT_TRUE(package.deliverNotification(REMINDER, true));
    frame();
    EXPECT_EQ(eventsSince("Tervik"), Lines{});

    // The run's facade and its adapter are gone when the event comes.
    launch();
    ASSERT_TRUE(package.deliverNotification(REMINDER, true));
    // The reset falls between delivery and the frame that would hand the event over, so the queued
    // event outlives its receiver.
    ZOLK_Singleton::resetForTests();
    frame();
    EXPECT_TRUE(heard.empty());
}
