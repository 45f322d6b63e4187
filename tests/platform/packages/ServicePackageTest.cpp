/*
 * Checks the behaviour that service packages inherit from their base: run modes, the call journal,
 * scripted answers and failures, and delayed events. The small echo package shows the usual path:
 * enter admits or refuses a call, answerFor supplies a scripted answer or the given default, and
 * post queues an event. Listeners run when a driver step or Packages::pump delivers that queue.
 * The mode is set for the whole run, though a single package can override it.
 */
#include "platform/app/App.hpp"
#include "platform/packages/AnalyticsPackage.hpp"
#include "platform/packages/ServicePackage.hpp"
#include "platform/packages/UserDataPackage.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::PackageMode;
using platform::Packages;

namespace {

// A package as a module would write one: a request that answers later, and a query.
class EchoPackage : public platform::ServicePackage {
public:
    EchoPackage() : ServicePackage("echo") {}
    platform::PackageStatus request(const std::string& text) {
        // The status decides everything that follows: a refused call returns its error and never
        // reaches the post below.
        auto status = enter("request", {text});
        // Without a script the answer is the text itself, so request("two") delivers "two".
        if (status) post("answered", answerFor("request", text));
        return status;
    }
    // The short circuit matters: when enter refuses the call, answerFor is not evaluated and no
    // scripted answer is used up.
    bool ready() { return enter("ready", {}) && answerFor("ready", true) == true; }
    platform::PackageStatus send(std::vector<platform::PackageArg> args) { return enter("send", std::move(args)); }
};

// The same package with a form of its own on a desktop.
class DesktopEchoPackage : public EchoPackage {
protected:
    bool hasDesktopForm() const override { return true; }
};

class ServicePackageTest : public testsupport::HeadlessTest {
protected:
    // Declared before echo, so it is constructed first and destroyed after it.
    testsupport::SimulatedPackages packages;
    EchoPackage echo;
    std::vector<std::string> heard;
    void listen() {
        // Only the payload is kept, in JSON form, so a string shows up with its quotes.
        echo.addListener("answered", [this](const platform::PackageEvent& e) { heard.push_back(e.payload.dump()); });
    }
};

} // namespace

TEST_F(ServicePackageTest, AbsentRecordsNothingAndFailsEveryCall) {
    Packages::setMode(PackageMode::Absent);
    listen();
    EXPECT_FALSE(echo.request("hi"));
    EXPECT_FALSE(echo.ready());
    driver.step(2);
    EXPECT_TRUE(echo.journal().empty());
    EXPECT_TRUE(heard.empty());
    // The run's packages: analytics unsupported, user data without a client.
    EXPECT_FALSE(platform::AnalyticsPackage::instance().isSupported());
    EXPECT_EQ(platform::AnalyticsPackage::instance().createTracker("id"), nullptr);
    // A missing client is reported twice, by the null pointer and through this out parameter.
    platform::PackageStatus status;
    EXPECT_EQ(platform::UserDataPackage::instance().getClient(status), nullptr);
    EXPECT_FALSE(status.ok());
}

TEST_F(ServicePackageTest, OnADesktopOnlyAPackageWithADesktopFormIsThereAndItKeepsNoJournal) {
    Packages::setMode(PackageMode::Desktop);
    DesktopEchoPackage withForm;
    echo.fail("ready");
    // A failure without a count stays in force. The desktop form ignores it, but it is still set
    // when this package is switched to simulated below, and ready fails there.
    withForm.fail("ready");
    EXPECT_FALSE(echo.present());
    EXPECT_FALSE(echo.desktop());
    EXPECT_FALSE(echo.ready());
    EXPECT_TRUE(withForm.present());
    EXPECT_TRUE(withForm.desktop());
    // Its desktop form answers for itself: scripts of the simulated form do not reach it.
    EXPECT_TRUE(withForm.ready());
    EXPECT_TRUE(withForm.journal().empty());
    EXPECT_TRUE(echo.journal().empty());
    // A test may still run one package simulated, whatever the run's mode.
    withForm.setMode(PackageMode::Simulated);
    EXPECT_FALSE(withForm.desktop());
    EXPECT_FALSE(withForm.ready());
    // Only the call made while simulated is recorded; the earlier desktop call left no entry.
    EXPECT_EQ(withForm.journal().size(), 1u);
}

TEST_F(ServicePackageTest, JournalKeepsAbsentApartFromEmptyAndPrintsPlainNumbers) {
    // The empty optional, NaN and JSON null all print as absent, while the empty string stays "".
    // 100.0 loses its fraction, the large negative integer keeps every digit, and the object is
    // dumped to text and then quoted with its inner quotes escaped.
    ASSERT_TRUE(
        echo.send({"", std::optional<std::string>(), std::string("a\"b"), 100.0, 0.5, std::nan(""), 7,
                   std::int64_t(-140737488355328), true, nlohmann::json(nullptr), nlohmann::json{{"id", 100}}}));
    ASSERT_EQ(echo.journal().size(), 1u);
    EXPECT_EQ(
        echo.journal()[0].text(),
        R"(send("", absent, "a\"b", "100", "0.5", absent, "7", "-140737488355328", "true", absent, "{\"id\":100}"))");
}

TEST_F(ServicePackageTest, ALongRunKeepsOnlyTheNewestCallsAndFlushes) {
    // Three times the limit guarantees that old entries have to be dropped.
    const std::size_t limit = platform::ServicePackage::JOURNAL_LIMIT, calls = 3 * limit;
    for (std::size_t k = 0; k < calls; ++k) ASSERT_TRUE(echo.send({std::to_string(k)}));
    const auto& journal = echo.journal();
    EXPECT_GE(journal.size(), limit);
    // The journal may run a quarter over the limit, so trimming need not happen on each call. With
    // a limit of 1000, any size from 1000 to 1250 passes.
    EXPECT_LE(journal.size(), limit + limit / 4);
    // The newest, in order, none left out.
    const std::size_t first = calls - journal.size();
    // If 1200 of 3000 calls were left, first would be 1800 and entry 0 would have to hold "1800".
    for (std::size_t k = 0; k < journal.size(); ++k)
        if (journal[k].args[0] != std::to_string(first + k)) {
            // Stops at the first mismatch, since one shifted entry would make all the later ones
            // fail too.
            ADD_FAILURE() << "entry " << k << " is " << journal[k].text();
            break;
        }

    platform::PackageStatus status;
    auto client = platform::UserDataPackage::instance().getClient(status);
    ASSERT_TRUE(client);
    for (std::size_t k = 0; k < calls; ++k) {
        // Each flush carries one value, so the front of the newest flush must be the last number
        // injected.
        ASSERT_TRUE(client->injectValue("k", std::to_string(k)));
        ASSERT_TRUE(client->flush());
    }
    const auto& flushed = platform::UserDataPackage::instance().flushed();
    EXPECT_LE(flushed.size(), limit + limit / 4);
    ASSERT_FALSE(flushed.empty());
    EXPECT_EQ(flushed.back().front().value, std::to_string(calls - 1));
}

TEST_F(ServicePackageTest, ScriptedAnswersAndFailures) {
    // One-time answers are used before the standing one, even when it was set between them: false,
    // false, then true from there on.
    echo.answerOnce("ready", false);
    echo.answer("ready", true);
    echo.answerOnce("ready", false);
    EXPECT_FALSE(echo.ready());
    EXPECT_FALSE(echo.ready());
    EXPECT_TRUE(echo.ready());
    EXPECT_TRUE(echo.ready());

    // With a count of 2, calls "a" and "b" fail and "c" goes through.
    echo.fail("request", "no network", 2);
    EXPECT_EQ(echo.request("a").error, "no network");
    EXPECT_EQ(echo.request("b").error, "no network");
    EXPECT_TRUE(echo.request("c"));
    echo.fail("request");
    EXPECT_FALSE(echo.request("d"));
    EXPECT_FALSE(echo.request("e"));
    // A count of zero lifts the standing failure set above.
    echo.fail("request", "", 0);
    EXPECT_TRUE(echo.request("f"));
    // A failed call is still a call that was made.
    EXPECT_EQ(echo.calls("request").size(), 6u);
}

TEST_F(ServicePackageTest, EventsArriveOnTheNextFrameNeverInsideTheRequest) {
    listen();
    // Covers only the first request; the second falls back to its own text.
    echo.answerOnce("request", "scripted");
    ASSERT_TRUE(echo.request("one"));
    ASSERT_TRUE(echo.request("two"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Packages::pending(), 2u);
    driver.step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{R"("scripted")", R"("two")"}));
    EXPECT_EQ(Packages::pending(), 0u);
}

TEST_F(ServicePackageTest, WhatAListenerStartsWaitsForTheFollowingFrame) {
    int removedCalls = 0;
    // Declared ahead because the first listener captures it by reference, before the second
    // listener's id exists.
    platform::ServicePackage::ListenerId second = 0;
    echo.addListener("answered", [&](const platform::PackageEvent& e) {
        heard.push_back(e.payload.get<std::string>());
        // Runs again for the chained event, so removing an id that is already gone has to be
        // harmless.
        echo.removeListener(second); // taken off during the delivery: not called for it
        // Only "first" starts another request; without the condition each delivery would queue the
        // next one forever.
        if (e.payload == "first") (void)echo.request("chained");
    });
    second = echo.addListener("answered", [&](const platform::PackageEvent&) { ++removedCalls; });
    ASSERT_TRUE(echo.request("first"));
    driver.step(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    driver.step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "chained"}));
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(ServicePackageTest, TestsMayFireEventsByHandOrAskForDeliveryInsideTheRequest) {
    listen();
    echo.post("answered", {{"from", "test"}});
    EXPECT_TRUE(heard.empty());
    // Delivers the queue directly, without running a frame.
    Packages::pump();
    EXPECT_EQ(heard, std::vector<std::string>{R"({"from":"test"})"});
    // From here the listener runs before request returns, so no step or pump is needed.
    Packages::setImmediateDelivery(true);
    ASSERT_TRUE(echo.request("now"));
    EXPECT_EQ(heard.back(), R"("now")");
}

TEST_F(ServicePackageTest, WorkOfAPackageThatIsGoneIsDropped) {
    int calls = 0;
    {
        // Destroyed with both an event and a later callback still queued. The lambdas capture only
        // calls, which outlives the package, so a stray run would be counted.
        EchoPackage gone;
        gone.addListener("answered", [&](const platform::PackageEvent&) { ++calls; });
        ASSERT_TRUE(gone.request("late"));
        gone.later([&] { ++calls; });
    }
    driver.step(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ServicePackageTest, QueuedWithoutARuntimeWaitsForTheNextOne) {
    // With the fixture's runtime gone, the first request has no frame to arrive in. Its event
    // stays queued and is delivered by the second runtime, ahead of "later".
    rt.reset();
    listen();
    ASSERT_TRUE(echo.request("early"));
    platform::Runtime second(640, 960, true);
    platform::HeadlessDriver secondDriver(second);
    ASSERT_TRUE(echo.request("later"));
    secondDriver.step(1);
    EXPECT_EQ(heard, (std::vector<std::string>{R"("early")", R"("later")"}));
}

TEST(PackagesModeTest, TheCommandLineChoosesTheRunsMode) {
    struct Case {
        std::vector<const char*> argv;
        PackageMode mode;
    };
    for (const Case& c :
         {Case{{"tessarix", "--headless", "--frames", "0"}, PackageMode::Desktop},
          Case{{"tessarix", "--headless", "--frames", "0", "--services", "simulated"}, PackageMode::Simulated},
          Case{{"tessarix", "--headless", "--frames", "0", "--services", "absent"}, PackageMode::Absent},
          Case{{"tessarix", "--headless", "--frames", "0", "--services", "desktop"}, PackageMode::Desktop}}) {
        // Starts from a mode other than the expected one, so a run that leaves the mode untouched
        // fails the check.
        Packages::setMode(c.mode == PackageMode::Absent ? PackageMode::Simulated : PackageMode::Absent);
        // Stays empty if the callback never runs, and then the comparison with the expected mode
        // fails.
        std::optional<PackageMode> seen;
        int code =
            platform::runApplication(int(c.argv.size()), c.argv.data(),
                                     [&](platform::Runtime&, const platform::Options&) { seen = Packages::mode(); });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(seen, c.mode) << c.argv.back();
    }
    // An unknown word gives no mode at all rather than a default.
    EXPECT_EQ(Packages::parseMode("present"), std::nullopt);
}
