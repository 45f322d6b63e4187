/*
 * Drives a message bus through its public calls and checks what reaches the callbacks and what is
 * logged. A key has to be registered before callbacks can be subscribed to it, and a send then
 * goes through that key's list in order of subscription. The callbacks write into a list in the
 * fixture, while refusals and failed deliveries are read from the captured debug lines, so a test
 * usually checks both. The later tests cover changes made during a delivery, throwing callbacks,
 * payloads that count as absent, and equality of callbacks, on which removal rests.
 */
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

using json = nlohmann::json;

namespace {
const std::string FE = ";Framework Error";

// With a runtime, as the console that logs may expect one.
class MessengerTest : public testsupport::HeadlessTest {
protected:
    // A one-argument callback that records "<tag>:<payload>".
    ZOLK_MessageCallback recorder(const std::string& tag) {
        // The callback holds the fixture's this pointer, so it may only run while the test is
        // alive. The tag is given twice: in the lambda it marks the recorded call, and as the
        // second argument it is the name that the bus prints in its log lines.
        return ZOLK_MessageCallback([this, tag](const json& p) { calls.push_back(tag + ":" + p.dump()); }, tag);
    }
    std::shared_ptr<ZOLK_Messenger> bus = ZOLK_Messenger::getInstance();
    std::vector<std::string> calls;
    // Most checks compare the whole list of lines, so a test that logs in several steps has to
    // clear this between them.
    testsupport::CapturedDebug debug;
};
} // namespace

TEST_F(MessengerTest, RegisteredKeyDeliversToItsCallbacksInOrder) {
    auto a = recorder("a"), b = recorder("b");
    EXPECT_TRUE(bus->registerKey("pauseApp", false));
    bus->suscribe("pauseApp", a);
    bus->suscribe("pauseApp", b);
    bus->suscribe("pauseApp", a); // a second place, no duplicate test
    bus->sendMessage("pauseApp", json::object());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:{}", "b:{}", "a:{}"}));

    // One unsuscribe takes only the first place.
    calls.clear();
    // The list goes from a, b, a to b, a, which the next send shows by calling b first.
    bus->unsuscribe("pauseApp", a);
    bus->sendMessage("pauseApp", json::array({"x", "y"}));
    EXPECT_EQ(calls, (std::vector<std::string>{R"(b:["x","y"])", R"(a:["x","y"])"}));
    // A copy of a callback is the same callback.
    ZOLK_MessageCallback copy = b;
    // Removal looks for an equal callback and not for the same variable, so the copy takes out b.
    // The next line takes out the a that was left, and the list is empty.
    bus->unsuscribe("pauseApp", copy);
    bus->unsuscribe("pauseApp", a);
    calls.clear();
    bus->sendMessage("pauseApp", json::object());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(debug.lines().empty());

    // Keys are compared exactly.
    bus->suscribe("PauseApp", a);
    EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_Messenger::suscribe;the key doesn't exists:PauseApp" + FE});
}

TEST_F(MessengerTest, RefusalsAreLoggedAndChangeNothing) {
    auto a = recorder("a");
    auto stranger = recorder("stranger");
    ASSERT_TRUE(bus->registerKey("activate", false));
    bus->suscribe("activate", a);

    struct Case { std::function<void()> call; std::string line; };
    // Each call must log exactly the line beside it. The fourth case has two faults, an empty
    // callback and an unknown key, and logs only the first, so the callback is tested before the
    // key. The calls for registering and unregistering a key log a Warning, the others a Framework
    // Error.
    const Case cases[] = {
        {[&] { EXPECT_FALSE(bus->registerKey("activate", true)); },
         "ZOLK_Messenger::registerKey;Key activate is already registered;Warning"},
        {[&] { EXPECT_FALSE(bus->unRegisterKey("nothing")); },
         "ZOLK_Messenger::unRegisterKey;Key nothing is not registered;Warning"},
        {[&] { bus->suscribe("activate", ZOLK_MessageCallback()); }, "ZOLK_Messenger::suscribe;callback is null" + FE},
        {[&] { bus->suscribe("nothing", ZOLK_MessageCallback()); }, "ZOLK_Messenger::suscribe;callback is null" + FE},
        {[&] { bus->suscribe("nothing", a); }, "ZOLK_Messenger::suscribe;the key doesn't exists:nothing" + FE},
        {[&] { bus->unsuscribe("nothing", a); }, "ZOLK_Messenger::unsuscribe;Key nothing is not registered" + FE},
        {[&] { bus->unsuscribe("activate", stranger); },
         "ZOLK_KeyRegister::remove;Function stranger is not registered in the key" + FE},
        {[&] { bus->sendMessage("nothing", json::object()); }, "ZOLK_Messenger::sendMessage;The key is not registered" + FE},
    };
    for (const auto& c : cases) {
        debug.clear();
        c.call();
        EXPECT_EQ(debug.lines(), std::vector<std::string>{c.line});
    }

    // The key kept its subscriber and its first console flag.
    calls.clear();
    bus->sendMessage("activate", json::object());
    EXPECT_EQ(calls, std::vector<std::string>{"a:{}"});
    debug.clear();
    // Help lists the keys registered with true. The refused registerKey above asked for true on a
    // key first registered with false, so a line for activate here would mean that the refusal had
    // changed the flag.
    bus->sendMessage(ZOLK_Messenger::HELP_MESSAGE, json::object());
    EXPECT_FALSE(debug.contains("ZOLK_Messenger::Command;activate;"));

    // Unregistered: gone with its subscribers, and refused from then on.
    EXPECT_TRUE(bus->unRegisterKey("activate"));
    debug.clear();
    calls.clear();
    bus->sendMessage("activate", json::object());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_Messenger::sendMessage;The key is not registered" + FE});
    // Registering the name again starts with an empty list: a was subscribed under the old
    // registration and is not called.
    EXPECT_TRUE(bus->registerKey("activate", false));
    bus->sendMessage("activate", json::object());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, DeliveryWalksASnapshot) {
    bus->registerKey("k", false);
    bus->registerKey("other", false);
    auto late = recorder("late");
    auto last = recorder("last");
    // Declared before it is assigned because the lambda refers to it by reference in order to
    // unsubscribe itself. It must therefore stay in scope for as long as the bus may call it.
    ZOLK_MessageCallback self;
    // Leaves during its own delivery and brings in another one.
    self = ZOLK_MessageCallback(
        [&](const json&) {
            calls.push_back("self");
            bus->unsuscribe("k", self);
            bus->suscribe("k", late);
            bus->sendMessage("other", "nested");
        },
        "self");
    bus->suscribe("other", recorder("inner"));
    bus->suscribe("k", self);
    bus->suscribe("k", last);

    // The numbers sent in this test start at 1, since 0 would count as an absent payload and the
    // recorders would not be called.
    bus->sendMessage("k", 1);
    // The nested send ends before the outer one goes on; nothing is skipped, the newcomer waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "inner:\"nested\"", "last:1"}));
    calls.clear();
    // The first send left last and late in the list, in that order, so late gets its first message
    // here.
    bus->sendMessage("k", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"last:2", "late:2"}));

    // A key removed by its own callback finishes the delivery in hand.
    calls.clear();
    bus->suscribe("k", ZOLK_MessageCallback([&](const json&) { bus->unRegisterKey("k"); }, "remover"));
    bus->sendMessage("k", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"last:3", "late:3"}));
}

TEST_F(MessengerTest, FailingCallbacksAreLoggedAndTheRestStillRun) {
    bus->registerKey("k", false);
    bus->suscribe("k", ZOLK_MessageCallback([](const json&) { throw std::runtime_error("boom"); }, "thrower"));
    // An int is not a std::exception, so this case fails if the bus catches only that family.
    bus->suscribe("k", ZOLK_MessageCallback([](const json&) { throw 42; }, "oddThrower"));
    bus->suscribe("k", recorder("after"));
    bus->sendMessage("k", json::object());
    EXPECT_EQ(calls, std::vector<std::string>{"after:{}"});
    // One line for each failed callback, in order of subscription, naming it by the second
    // constructor argument.
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{"ZOLK_KeyRegister::sendMessage;Can't send message to function thrower" + FE,
                                                       "ZOLK_KeyRegister::sendMessage;Can't send message to function oddThrower" + FE}));
}

TEST_F(MessengerTest, AbsentPayloadCallsWithoutArgument) {
    bus->registerKey("k", false);
    int bare = 0;
    bus->suscribe("k", recorder("one"));
    bus->suscribe("k", ZOLK_MessageCallback::withoutPayload([&] { ++bare; }, "bare"));

    // These values count as no payload: null, false, a zero of each number type, NaN and the empty
    // string. The callback without a parameter runs, while the one that wants an argument is
    // logged as failed and the delivery goes on.
    const json absent[] = {nullptr, false, 0, 0u, 0.0, -0.0, std::nan(""), ""};
    for (const auto& p : absent) {
        calls.clear();
        debug.clear();
        bare = 0;
        bus->sendMessage("k", p);
        EXPECT_TRUE(calls.empty()) << p.dump();
        EXPECT_EQ(bare, 1) << p.dump();
        EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_KeyRegister::sendMessage;Can't send message to function one" + FE})
            << p.dump();
    }
    // Emptiness alone does not make a payload absent: an empty object and an empty array are
    // delivered, and so is a string of one space. The roles are now swapped, and the callback
    // without a parameter is the one logged as failed.
    const json present[] = {json::object(), json::array(), true, 1, -2.5, "x", " "};
    for (const auto& p : present) {
        calls.clear();
        debug.clear();
        bare = 0;
        bus->sendMessage("k", p);
        EXPECT_EQ(calls, std::vector<std::string>{"one:" + p.dump()});
        EXPECT_EQ(bare, 0) << p.dump();
        EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_KeyRegister::sendMessage;Can't send message to function bare" + FE})
            << p.dump();
    }
}

TEST_F(MessengerTest, EmptyBracesSendANewEmptyObject) {
    bus->registerKey("pauseApp", false);
    bus->suscribe("pauseApp", recorder("one"));
    // A default-constructed nlohmann json is null, which would count as absent. Plain braces
    // therefore need a meaning of their own in sendMessage, and the callback gets {} as its
    // argument.
    bus->sendMessage("pauseApp", {});
    EXPECT_EQ(calls, std::vector<std::string>{"one:{}"});
    EXPECT_TRUE(debug.lines().empty());
    // Null is spelled out, and is absent.
    bus->sendMessage("pauseApp", nullptr);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_KeyRegister::sendMessage;Can't send message to function one" + FE});
}

namespace {
// Has a virtual function and a field so that it takes up room as the first base of Screen. The
// second base then starts at a different address from the whole object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct PauseListener {
    virtual ~PauseListener() = default;
    virtual void onPause(const json& p) = 0;
};
// A subscriber whose methods are its callbacks; its listener part lies at an offset in it.
struct Screen : Tagged, PauseListener {
    std::vector<std::string> got;
    void onPause(const json& p) override { got.push_back("pause:" + p.dump()); }
    void onActivate(const json&) { got.push_back("activate"); }
    void onConst(const json&) const {}
};
} // namespace

TEST_F(MessengerTest, CallbacksMadeFromOneMethodOfOneObjectAreEqual) {
    Screen screen, other;
    // The method is an auto parameter because member pointers of different types are passed in.
    // The name is the same for every callback made here, so it cannot be what tells them apart.
    const auto make = [](Screen* s, auto method) { return ZOLK_MessageCallback(s, method, "Screen::method"); };
    EXPECT_EQ(make(&screen, &Screen::onPause), make(&screen, &Screen::onPause));
    EXPECT_FALSE(make(&screen, &Screen::onPause) == make(&other, &Screen::onPause));
    EXPECT_FALSE(make(&screen, &Screen::onPause) == make(&screen, &Screen::onActivate));
    EXPECT_FALSE(make(&screen, &Screen::onPause) == ZOLK_MessageCallback(&screen, &Screen::onConst));
    const auto lambda = ZOLK_MessageCallback([](const json&) {});
    EXPECT_FALSE(make(&screen, &Screen::onPause) == lambda);
    EXPECT_FALSE(lambda == make(&screen, &Screen::onPause));
    // Two lambdas with the same text are still different callbacks. Code that subscribes a lambda
    // must keep the callback, or a copy of it, to be able to unsubscribe it later.
    EXPECT_FALSE(lambda == ZOLK_MessageCallback([](const json&) {}));
    // A method bound to a null object gives an empty callback, which tests as false, the kind that
    // suscribe refuses.
    EXPECT_FALSE(ZOLK_MessageCallback(static_cast<Screen*>(nullptr), &Screen::onPause));
    // The same object seen through its listener part.
    EXPECT_EQ(ZOLK_MessageCallback(static_cast<PauseListener*>(&screen), &PauseListener::onPause),
              ZOLK_MessageCallback(&screen, &PauseListener::onPause));

    // A screen subscribes in its create and unsubscribes in its destroy with callbacks made afresh.
    bus->registerKey("pauseApp", false);
    bus->registerKey("activate", false);
    bus->suscribe("pauseApp", ZOLK_MessageCallback(&screen, &Screen::onPause));
    bus->suscribe("activate", ZOLK_MessageCallback(&screen, &Screen::onActivate));
    bus->suscribe("pauseApp", ZOLK_MessageCallback(&other, &Screen::onPause));
    bus->sendMessage("pauseApp", {});
    bus->sendMessage("activate", {});
    EXPECT_EQ(screen.got, (std::vector<std::string>{"pause:{}", "activate"}));
    EXPECT_EQ(other.got, std::vector<std::string>{"pause:{}"});

    bus->unsuscribe("pauseApp", ZOLK_MessageCallback(&screen, &Screen::onPause));
    bus->unsuscribe("activate", ZOLK_MessageCallback(&screen, &Screen::onActivate));
    // Not subscribed to this key with that method.
    bus->unsuscribe("activate", ZOLK_MessageCallback(&screen, &Screen::onPause, "Screen::onPause"));
    EXPECT_EQ(debug.lines(),
              std::vector<std::string>{"ZOLK_KeyRegister::remove;Function Screen::onPause is not registered in the key" + FE});
    bus->sendMessage("pauseApp", {});
    bus->sendMessage("activate", {});
    // Two entries from before the removal and none since. The other screen was not unsubscribed
    // and has its second pause by now.
    EXPECT_EQ(screen.got.size(), 2u);
    EXPECT_EQ(other.got.size(), 2u);
}

TEST_F(MessengerTest, HelpListsTheConsoleVisibleKeys) {
    bus->registerKey("pauseApp", true);
    bus->registerKey("backKey", true);
    bus->registerKey("hidden", false);
    // The console sends with a list of parameters, even an empty one.
    bus->sendMessage(ZOLK_Messenger::HELP_MESSAGE, json::array());
    // A multiset leaves the order of the listing open but still notices a key that is listed
    // twice. The key hidden is registered and must be missing here.
    std::multiset<std::string> listed(debug.lines().begin(), debug.lines().end());
    std::multiset<std::string> expected{"ZOLK_Messenger::Command;help;Log", "ZOLK_Messenger::Command;pauseApp;Log",
                                        "ZOLK_Messenger::Command;backKey;Log"};
    EXPECT_EQ(listed, expected);
    // "help" is registered from the start.
    EXPECT_FALSE(bus->registerKey("help", false));
}
