/*
 * Registers listeners on ZOLK_LogSink, logs through it and compares what they heard with what the
 * captured debug output received. Listeners run in the order they were registered, before the
 * entry itself is written out, and one that throws does not keep the later ones from hearing it. A
 * registration outlives the call that made it, so each test removes its own with the handle that
 * listen() returned. Verbosity changes only what is written, not what is heard.
 */
#include "framework/core/ZOLK_LogSink.hpp"

#include "platform/system/DebugOutput.hpp"
#include "support/Headless.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Restores the verbosity a test changes.
struct KeepVerbosity {
    // Read when the guard is built, so the guard has to be declared before the first setVerbose()
    // of a test.
    bool was = platform::DebugOutput::verbose();
    ~KeepVerbosity() { platform::DebugOutput::setVerbose(was); }
};

TEST(LogSink, ListenersHearEachEntryInOrderAndTheTerminalWritesItLast) {
    testsupport::CapturedDebug debug;
    std::vector<std::string> heard;
    // The nested entry says "inner", which does not match "outer", so the recursion stops after
    // one level.
    const auto first = ZOLK_LogSink::listen([&](const ZOLK_LogSink::Entry& e) {
        heard.push_back("first " + (e.trace ? "trace " + e.message : e.origin + " " + e.type));
        // An entry logged while one is being taken in.
        if (e.message == "outer") ZOLK_LogSink::log("Inner::op", "inner", ZOLK_ConsoleMessageTypes::ERROR);
    });
    const auto broken = ZOLK_LogSink::listen([](const ZOLK_LogSink::Entry&) { throw std::runtime_error("no room"); });
    const auto second = ZOLK_LogSink::listen([&](const ZOLK_LogSink::Entry& e) { heard.push_back("second " + e.origin); });

    ZOLK_LogSink::log("Outer::op", "outer");
    // The nested log() finishes inside the first listener's call, so second hears the inner entry
    // before the outer one.
    EXPECT_THAT(heard, ElementsAre("first Outer::op Log", "first Inner::op Error", "second Inner::op", "second Outer::op"));
    // The broken listener throws once per entry, which gives one failure line ahead of each
    // entry's own line.
    EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_LogSink::log threw: no room", "Inner::op;inner;Error",
                                           "ZOLK_LogSink::log threw: no room", "Outer::op;outer;Log"))
        << "a listener that throws stops nobody; the inner entry is written out first";

    heard.clear();
    debug.clear();
    ZOLK_LogSink::unlisten(first);
    ZOLK_LogSink::unlisten(broken);
    ZOLK_LogSink::trace("a trace");
    ZOLK_LogSink::log("Later::op", "", ZOLK_ConsoleMessageTypes::WARNING);
    // A trace has an empty origin, so "second " ends at the space.
    EXPECT_THAT(heard, ElementsAre("second ", "second Later::op"));
    EXPECT_THAT(debug.lines(), ElementsAre("a trace", "Later::op;;Warning"));
    ZOLK_LogSink::unlisten(second);
}

TEST(LogSink, QuietTheTerminalWritesOnlyWarningsAndErrors) {
    KeepVerbosity keep;
    testsupport::CapturedDebug debug;
    int heard = 0;
    const auto counting = ZOLK_LogSink::listen([&](const ZOLK_LogSink::Entry&) { ++heard; });
    const std::vector<std::string> types{"Log", "Error", "Net Input", "Net Output", "Framework Error", "Warning", "Custom"};
    for (bool verbose : {true, false}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        platform::DebugOutput::setVerbose(verbose);
        debug.clear();
        heard = 0;
        for (const auto& type : types) ZOLK_LogSink::log("T::op", "m", type);
        ZOLK_LogSink::trace("trace");
        platform::debugLine("platform detail");
        if (verbose)
            EXPECT_THAT(debug.lines(),
                        ElementsAre("T::op;m;Log", "T::op;m;Error", "T::op;m;Net Input", "T::op;m;Net Output",
                                    "T::op;m;Framework Error", "T::op;m;Warning", "T::op;m;Custom", "trace",
                                    "platform detail"));
        else
            EXPECT_THAT(debug.lines(), ElementsAre("T::op;m;Error", "T::op;m;Framework Error", "T::op;m;Warning"));
        // Seven log() calls and one trace() make 8; platform::debugLine() does not pass through
        // the listeners.
        EXPECT_EQ(heard, 8) << "the listeners hear everything, whatever the terminal shows";
    }
    // The listener refers to the local counter, so it must be removed before the test returns.
    ZOLK_LogSink::unlisten(counting);
}

} // namespace
