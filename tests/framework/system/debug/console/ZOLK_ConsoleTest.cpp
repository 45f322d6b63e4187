/*
 * Drives the console singleton through its public calls and reads the results from three places:
 * the stored messages, the captured debug output and the counters of a fake shell. An entry passed
 * to addLog is stored, refreshes the shell's list, may open the window, and comes out as one debug
 * line. The shell is fetched through a factory while getInstance builds the console, so tests that
 * need the fake one install the factory first. Shortcut and timer behaviour is reached by stepping
 * the driver with keys held on the stage.
 */
#include "framework/FrameworkTestSupport.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"

#include "platform/system/Timer.hpp"
#include "support/Headless.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class ConsoleTest : public testsupport::HeadlessTest {
protected:
    // A console with a recording shell; call before anything builds the console.
    std::shared_ptr<fwtest::FakeShell> withShell() {
        // Test and factory share this one object, so the counters the console bumps are the ones
        // the test reads.
        auto shell = std::make_shared<fwtest::FakeShell>();
        ZOLK_Console::setShellFactory([shell] { return shell; });
        return shell;
    }
    // Collects the debug output; tests clear it when earlier lines would spoil an exact match.
    testsupport::CapturedDebug debug;
};

TEST_F(ConsoleTest, EveryEntryIsOneDebugLineOfOriginMessageAndType) {
    auto console = ZOLK_Console::getInstance();
    console->addLog("ZOLK_AbstractGameLoop::suscribeElement", "Null Element", "Framework Error");
    // With the type left out the entry gets "Log", and the empty message still keeps its place,
    // hence the two semicolons in a row in the expected line.
    console->addLog("Menu key is pressed", "");
    // Separators inside the origin are not escaped: "a;b" comes out as it is, so a line cannot
    // always be split back into its three fields.
    console->addLog("a;b", "line with: colons", "Custom");
    EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_AbstractGameLoop::suscribeElement;Null Element;Framework Error",
                                           "Menu key is pressed;;Log", "a;b;line with: colons;Custom"));
    const auto& stored = ZOLK_Console::messages();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].origin(), "Menu key is pressed");
    EXPECT_EQ(stored[1].typeMessage(), "Log");
    EXPECT_EQ(stored[2].typeMessage(), "Custom") << "a type nobody registered is still stored";
    // Numbering starts at 0, so the third entry carries 2.
    EXPECT_EQ(stored[2].msgCount(), 2);
}

TEST_F(ConsoleTest, StoreKeepsTheLastThousandEntriesAndNumbersNeverRestart) {
    auto console = ZOLK_Console::getInstance();
    // This clear writes no line either, as the 1001 debug lines counted below come from the loop
    // alone.
    console->clearLog(); // nothing logged yet: nothing to do
    // One more than the store holds. Entries are numbered 0 to 1000; the last one pushes out
    // number 0, which leaves 1 at the front and 1000 at the back.
    for (int i = 0; i < 1001; ++i) console->addLog("T::op", std::to_string(i));
    const auto& stored = ZOLK_Console::messages();
    ASSERT_EQ(stored.size(), ZOLK_Console::TOTAL_MSG);
    EXPECT_EQ(stored.front().msgCount(), 1);
    EXPECT_EQ(stored.front().message(), "1");
    EXPECT_EQ(stored.back().msgCount(), 1000);
    EXPECT_EQ(debug.lines().size(), 1001u) << "dropping an entry does not touch the output";

    console->clearLog();
    EXPECT_TRUE(ZOLK_Console::messages().empty());
    console->addLog("T::op", "after");
    // Clearing empties the store but not the counter: 1000 was the last number given, so the next
    // is 1001.
    EXPECT_EQ(ZOLK_Console::messages().front().msgCount(), 1001);
}

TEST_F(ConsoleTest, BuiltInTypesAreRegisteredInOrderAndBadNamesRefused) {
    auto console = ZOLK_Console::getInstance();
    std::vector<std::pair<std::string, std::uint32_t>> types;
    // Flattened to id and colour pairs so that one matcher checks order, names and colours
    // together.
    for (auto& t : ZOLK_Console::messagesTypes()) types.emplace_back(t->id(), t->color());
    EXPECT_THAT(types, ElementsAre(std::pair<std::string, std::uint32_t>{"Log", 0x000000},
                                   std::pair<std::string, std::uint32_t>{"Error", 0xFF0000},
                                   std::pair<std::string, std::uint32_t>{"Net Input", 0x003300},
                                   std::pair<std::string, std::uint32_t>{"Net Output", 0x000099},
                                   std::pair<std::string, std::uint32_t>{"Framework Error", 0xAA0000},
                                   std::pair<std::string, std::uint32_t>{"Warning", 0xCC33FF}));
    EXPECT_TRUE(ZOLK_Console::messagesTypes().front()->value());

    // A name of nothing but blanks is refused like an empty one: the caller gets "Log" back, the
    // list does not grow, and the refusal itself is logged as an Error.
    for (const char* bad : {"", "   "}) {
        debug.clear();
        EXPECT_EQ(console->addMessageType(bad, 0x123456), "Log");
        EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_Console:addMessageType;Invalid type string;Error"));
    }
    EXPECT_EQ(ZOLK_Console::messagesTypes().size(), 6u);
    // Registration does not look for an existing name, so a second "Log" takes the list from six
    // to seven.
    EXPECT_EQ(console->addMessageType("Log", 0x111111), "Log");
    EXPECT_EQ(ZOLK_Console::messagesTypes().size(), 7u) << "duplicate names are allowed";
}

TEST_F(ConsoleTest, ConstructionWithoutTheTokenIsWrittenStraightToTheDebugOutput) {
    auto first = ZOLK_Console::getInstance();
    auto storedBefore = ZOLK_Console::messages().size();
    debug.clear();
    // The null token marks a construction that bypasses getInstance. The complaint has its own
    // prefix instead of the origin;message;type form, and the real instance stays in place.
    ZOLK_Console stray(nullptr);
    EXPECT_THAT(debug.lines(), ElementsAre("FrameWork.ERROR:ZOLK_Console is a singleton class, use getInstance() instead."));
    EXPECT_EQ(ZOLK_Console::messages().size(), storedBefore) << "not an entry of the log";
    EXPECT_EQ(ZOLK_Console::getInstance(), first);
}

TEST_F(ConsoleTest, OnlyErrorsOpenTheWindowAndOnlyWhileDebugging) {
    auto shell = withShell();
    auto console = ZOLK_Console::getInstance();
    struct Case {
        const char* type;
        bool debugging;
        bool opens;
    };
    const Case cases[] = {
        {"Error", true, true},          {"Framework Error", true, true}, {"Warning", true, false},
        {"Log", true, false},           {"Net Input", true, false},      {"Error", false, false},
        {"Framework Error", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.debugging ? " debugging" : " not debugging"));
        console->debugEnabled(c.debugging);
        // Counters are read afresh for each case, so the differences belong to this one addLog.
        int before = shell->shows;
        int refreshes = shell->msgUpdates;
        console->addLog("T::op", "m", c.type);
        EXPECT_EQ(shell->shows - before, c.opens ? 1 : 0);
        EXPECT_EQ(shell->msgUpdates - refreshes, 1) << "the list is refreshed for every entry, open or not";
    }
    // An explicit show is refused too while debugging is off: the total stays at the two openings
    // from the table, Error and Framework Error with debugging on.
    console->debugEnabled(false);
    console->show();
    EXPECT_EQ(shell->shows, 2);
    console->hide();
    EXPECT_EQ(shell->hides, 1) << "hide acts whatever the debug flag says";
}

TEST_F(ConsoleTest, AnErrorLoggedWhileOpeningOpensNothingMore) {
    auto shell = withShell();
    // Without a guard this hook would recurse: show logs an error, and that error would call show
    // again.
    auto console = ZOLK_Console::getInstance();
    // Opening before the stage exists fails, and the stage logs that as an error of its own.
    shell->onShow = [] { ZOLK_Console::getInstance()->addLog("ZOLK_Stage::addElement", "stage is null", "Framework Error"); };
    console->addLog("Game::start", "boom", "Error");
    EXPECT_EQ(shell->shows, 1);
    // Both entries are stored, the outer one first. It is therefore stored before the window
    // opens, while its debug line is written only after the opening returns.
    ASSERT_EQ(ZOLK_Console::messages().size(), 2u);
    EXPECT_EQ(ZOLK_Console::messages()[0].message(), "boom");
    EXPECT_EQ(ZOLK_Console::messages()[1].message(), "stage is null");
    // The inner entry finishes first, so its line comes out first.
    EXPECT_THAT(debug.lines(), ElementsAre("ZOLK_Stage::addElement;stage is null;Framework Error", "Game::start;boom;Error"));
}

TEST_F(ConsoleTest, EntriesLoggedWhileTheConsoleBuildsReachTheSameConsole) {
    std::shared_ptr<ZOLK_Console> seenDuringBuild;
    auto shell = std::make_shared<fwtest::FakeShell>();
    // The factory runs inside the outer getInstance call, so the nested call must hand back the
    // instance under construction rather than start a second one.
    ZOLK_Console::setShellFactory([&] {
        seenDuringBuild = ZOLK_Console::getInstance();
        seenDuringBuild->addLog("Shell::build", "art missing", "Error");
        return shell;
    });
    auto console = ZOLK_Console::getInstance();
    EXPECT_EQ(seenDuringBuild, console);
    EXPECT_TRUE(debug.contains("Shell::build;art missing;Error"));
    EXPECT_EQ(shell->shows, 0) << "nothing opens while the console builds itself";
    // One update for each of the six built-in types.
    EXPECT_EQ(shell->typeUpdates, 6);
}

TEST_F(ConsoleTest, ShortcutOpensTheConsoleOnItsOwnTimer) {
    auto shell = withShell();
    auto console = ZOLK_Console::getInstance();
    // Key presses on the stage reach the keyboard only after init has been given that stage.
    ZOLK_InputKeyboard::getInstance()->init(rt->stagePtr());
    driver.step(2);
    EXPECT_EQ(shell->shows, 0);
    // A lower bound, because the test does not fix how many timer ticks fall into a step.
    EXPECT_GE(shell->ticks, 2);

    console->setShortcut({}); // an empty shortcut keeps Ctrl+Shift+C
    stage().keyDown(17);
    stage().keyDown(16);
    driver.step(2);
    EXPECT_EQ(shell->shows, 0) << "two of the three keys";
    stage().keyDown(67);
    driver.step(3);
    EXPECT_GE(shell->shows, 3) << "every tick while the keys stay down";
    int shows = shell->shows;
    // Releasing one key of the three is enough to stop the openings.
    stage().keyUp(16);
    driver.step(3);
    EXPECT_EQ(shell->shows, shows);

    // The new shortcut replaces the old one. Keys 17 and 67 are still down here, yet 65 alone
    // decides.
    console->setShortcut({65});
    stage().keyDown(65);
    driver.step(1);
    EXPECT_GT(shell->shows, shows);
}

TEST_F(ConsoleTest, TheTimerStandsStillWhileDebuggingIsOff) {
    auto shell = withShell();
    auto console = ZOLK_Console::getInstance();
    ZOLK_InputKeyboard::getInstance()->init(rt->stagePtr());
    // Taken once console and keyboard exist, so the later drop by one is the console's own timer.
    const std::size_t running = platform::Timer::activeCount();
    driver.step(2);
    EXPECT_GE(shell->ticks, 2);

    console->debugEnabled(false);
    EXPECT_EQ(platform::Timer::activeCount(), running - 1) << "no wake-ups at all";
    const int ticks = shell->ticks;
    stage().keyDown(17);
    stage().keyDown(16);
    stage().keyDown(67);
    // The full shortcut is held for ten steps, yet with the timer stopped nobody looks at the
    // keys.
    driver.step(10);
    EXPECT_EQ(shell->ticks, ticks);
    EXPECT_EQ(shell->shows, 0) << "the shortcut is held";

    console->debugEnabled(true);
    // Enabling starts the timer again, and just one: the count returns to its earlier value.
    EXPECT_EQ(platform::Timer::activeCount(), running);
    driver.step(2);
    EXPECT_GT(shell->ticks, ticks);
}

TEST_F(ConsoleTest, LoopControlsReachTheShellOnceAllThreeAreKnown) {
    auto shell = withShell();
    auto console = ZOLK_Console::getInstance();
    int played = 0, paused = 0, stepped = 0;
    // The pause control is missing, so nothing is handed to the shell yet. The null arguments of
    // the second call do not erase the play and step given here.
    console->setGameloopControl([&] { ++played; }, nullptr, [&] { ++stepped; });
    EXPECT_FALSE(shell->play);
    console->setGameloopControl(nullptr, [&] { ++paused; }, nullptr);
    ASSERT_TRUE(shell->play && shell->pause && shell->step);
    shell->play();
    shell->pause();
    shell->step();
    EXPECT_EQ(played + paused + stepped, 3);
}

TEST_F(ConsoleTest, WatchCallsAreRefusedWhileWatchingIsOff) {
    auto console = ZOLK_Console::getInstance();
    console->watchEnabled(false);
    // The switch is checked before the arguments: a null object is answered with the disabled
    // message, not with a complaint about the parameters.
    console->addWatch(nullptr, "x", {"a"});
    console->removeWatch(nullptr);
    EXPECT_THAT(debug.lines(), ElementsAre("Console::addWatch;Watch is disabled;Framework Error",
                                           "Console::removeWatch;Watch is disabled;Framework Error"));
}

} // namespace
