/*
 * Presses the console window's own buttons and checks the effect on the window, the frame loop and
 * the tabs. Play, pause and step reach the console as callbacks, and the three loop buttons stay
 * hidden until it has them all. Fixture tests get the callbacks from the real loop, while the
 * ConsoleShellAlone tests build just the pieces they need. The later fixtures take away parts of
 * the art, or all of it, and check that the rest still works. Expected frame counts include the
 * one frame that each press helper runs.
 */
#include "ConsoleTestSupport.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

using ShellTest = consoletest::ConsoleFixture<>;

// Counts the frames the loop runs.
struct FrameCounter : ICommonBehaviour {
    // Grows by one for each frame the loop passes on, so a paused loop leaves it unchanged.
    int frames = 0;
    void update() override { ++frames; }
    void destroy() override {}
};

// The order matters: the lists of enabled states below are read as play, pause, step.
const std::vector<std::string> LOOP_BUTTONS{"mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep"};

TEST_F(ShellTest, OpensOnTheSystemLayerAndClosesByHideOrItsCloseButton) {
    ASSERT_TRUE(shell());
    // Compares the pointers themselves, so an equal copy of the bar would not pass.
    EXPECT_EQ(art()->getChildByName("mcWindowBar"), shell()->window()->source()->getChildByName("mcWindowBar"))
        << "the library's art, wrapped in the system window";
    EXPECT_EQ(shell()->window()->id(), "ConsoleWindow");
    EXPECT_FALSE(shown());

    console->show();
    EXPECT_TRUE(shown());
    console->hide();
    EXPECT_FALSE(shown());
    console->hide();
    EXPECT_FALSE(shown()) << "hiding a closed console does nothing";

    console->addLog("T::op", "broken", ZOLK_ConsoleMessageTypes::ERROR);
    EXPECT_TRUE(shown()) << "an error opens it";
    pressPart("btnClose");
    EXPECT_FALSE(shown());

    // Turning debugging off stops both ways of opening, the error that opens the window by itself
    // and the direct call to show().
    console->debugEnabled(false);
    console->addLog("T::op", "broken", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    console->show();
    EXPECT_FALSE(shown()) << "with debugging off it never opens";
    EXPECT_EQ(spritetest::countLines(debug, "ZOLK_ConsoleArt::make;The art ConsoleMC is missing; a plain drawn one stands in;Warning"), 0);
}

TEST_F(ShellTest, LoopButtonsPauseStepOneFrameEachAndPlayAgain) {
    auto counter = std::make_shared<FrameCounter>();
    ZOLK_AbstractGameLoop::suscribeElement(counter);
    console->show();
    for (const auto& name : LOOP_BUTTONS) EXPECT_TRUE(part(name)->visible()) << name << ": the loop handed over its controls";
    // Asks the shell's button objects, since a disabled button stays visible and its clip alone
    // would not tell.
    auto enabledStates = [&] {
        std::vector<bool> states;
        for (const auto& name : LOOP_BUTTONS) states.push_back(shell()->button(name)->enabled());
        return states;
    };
    EXPECT_THAT(enabledStates(), ElementsAre(false, true, false)) << "play, pause, step at start";

    pressPart("mcGameLoopPause");
    EXPECT_TRUE(loop->paused());
    EXPECT_THAT(enabledStates(), ElementsAre(true, false, true));
    // Taken after the pause press, so the frame which that press ran is not counted.
    const int before = counter->frames;
    driver.step(5);
    EXPECT_EQ(counter->frames, before) << "paused";

    // Each press also moves the driver on by one frame. The paused loop adds nothing for it, so
    // three presses give exactly three.
    for (int i = 0; i < 3; ++i) pressPart("mcGameLoopNextStep");
    EXPECT_EQ(counter->frames, before + 3) << "each press runs exactly one frame";
    EXPECT_TRUE(loop->paused());
    EXPECT_THAT(enabledStates(), ElementsAre(true, false, true));

    pressPart("mcGameLoopPlay");
    EXPECT_FALSE(loop->paused());
    EXPECT_THAT(enabledStates(), ElementsAre(false, true, false)) << "back to the states at start";
    driver.step(2);
    // Three frames from the step presses, one from the frame within the Play press and two from
    // the driver make before + 6. The loop must therefore be running again before the press
    // helper's own frame.
    EXPECT_EQ(counter->frames, before + 3 + 2 + 1) << "running again (the press's own frame included)";
    // Step pauses the loop when it works, so a loop that is still running shows that the press was
    // ignored.
    pressPart("mcGameLoopNextStep");
    EXPECT_FALSE(loop->paused()) << "a disabled button takes no press";
}

TEST_F(ShellTest, CollapseHidesTheElementsAndMovesTheButtonRowIntoTheBar) {
    console->show();
    auto area = part("mcWindowElements");
    const std::vector<std::string> moving{"mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep", "mcButtonClear"};
    pressPart("mcColapse");
    EXPECT_FALSE(area->visible());
    // The row has to leave its place at 27.6 for the bar, and the second press must bring it back
    // to exactly that height.
    for (const auto& name : moving) EXPECT_DOUBLE_EQ(part(name)->y(), 6) << name;
    pressPart("mcColapse");
    EXPECT_TRUE(area->visible());
    for (const auto& name : moving) EXPECT_DOUBLE_EQ(part(name)->y(), 27.6) << name;
}

TEST_F(ShellTest, TabsComeToTheFrontAndTheLogButtonsFollowTheLogPause) {
    console->show();
    auto area = std::static_pointer_cast<platform::DisplayContainer>(part("mcWindowElements"));
    auto logTab = part("mcWindowElements/mcLogTab");
    auto watchTab = part("mcWindowElements/mcWatchTab");
    auto pauseButton = part("mcWindowElements/mcButtonLogPause");
    auto playButton = part("mcWindowElements/mcButtonLogPlay");
    // A child with a higher index is drawn in front, so comparing the two positions tells which
    // tab is on top.
    auto front = [&] { return area->getChildIndex(logTab.get()) > area->getChildIndex(watchTab.get()) ? "log" : "watch"; };
    ASSERT_STREQ(front(), "log");
    EXPECT_TRUE(pauseButton->visible());
    EXPECT_FALSE(playButton->visible());

    pressPart("mcWindowElements/mcLogTab/mcTabButton");
    EXPECT_STREQ(front(), "log") << "the tab in front stays";

    pressOn(pauseButton);
    EXPECT_TRUE(shell()->elements()->logPaused());
    EXPECT_FALSE(pauseButton->visible());
    EXPECT_TRUE(playButton->visible());

    pressPart("mcWindowElements/mcWatchTab/mcTabButton");
    // With the watch tab in front both log buttons go, but the pause itself stays. That is why
    // Play, and not Pause, comes back with the log tab.
    EXPECT_STREQ(front(), "watch");
    EXPECT_FALSE(pauseButton->visible());
    EXPECT_FALSE(playButton->visible());
    // Pressing the front tab again must not run the switch a second time, which could bring a log
    // button back over the watch tab.
    pressPart("mcWindowElements/mcWatchTab/mcTabButton");
    EXPECT_STREQ(front(), "watch");
    EXPECT_FALSE(playButton->visible()) << "pressing the tab in front changes nothing, not even the log buttons";

    pressPart("mcWindowElements/mcLogTab/mcTabButton");
    EXPECT_STREQ(front(), "log");
    EXPECT_TRUE(playButton->visible()) << "the list is still paused";
    EXPECT_FALSE(pauseButton->visible());
    pressOn(playButton);
    EXPECT_FALSE(shell()->elements()->logPaused());
    EXPECT_TRUE(pauseButton->visible());
}

// No frame loop exists here, so nobody hands over controls before the test does. Art and shell
// still have to be in place before getInstance() makes the console.
TEST(ConsoleShellAlone, LoopButtonsWaitForAllThreeOperations) {
    consoletest::StandInArt art;
    ZOLK_ConsoleShell::install();
    auto console = ZOLK_Console::getInstance();
    auto shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(console->shell());
    ASSERT_TRUE(shell);
    auto visible = [&](const std::string& name) { return consoletest::at(shell->art(), name)->visible(); };
    for (const auto& name : LOOP_BUTTONS) EXPECT_FALSE(visible(name)) << name;
    EXPECT_TRUE(visible("mcButtonClear"));
    int plays = 0;
    // The arguments are play, pause and step, and a null one counts as not given.
    console->setGameloopControl([&] { ++plays; }, nullptr, [] {});
    for (const auto& name : LOOP_BUTTONS) EXPECT_FALSE(visible(name)) << name << ": pause is still missing";
    // Null leaves an operation from an earlier call in place. Play and step are still known, so
    // the pause given here completes the three.
    console->setGameloopControl(nullptr, [] {}, nullptr);
    for (const auto& name : LOOP_BUTTONS) EXPECT_TRUE(visible(name)) << name;
    EXPECT_FALSE(shell->button("mcGameLoopPlay")->enabled()) << "shown with the states they had";
}

// Parts the art lacks are absent; the rest of the console works.
struct ArtWithoutTypes : consoletest::StandInArt {
    // The function runs on each newly made console art, before the console sees it, so the parts
    // are absent from the start.
    ArtWithoutTypes()
        : StandInArt([](const platform::ClipPtr& art) {
              auto area = std::static_pointer_cast<platform::Clip>(art->getChildByName("mcWindowElements"));
              area->removeChild(area->getChildByName("mcTypes"));
              art->removeChild(art->getChildByName("mcWindowBar"));
          }) {}
};
using ShellWithoutTypesTest = consoletest::ConsoleFixture<ArtWithoutTypes>;

// The log list asks the type filter which entries to show, so it goes when the filter goes. The
// watch panel does not need it and stays.
TEST_F(ShellWithoutTypesTest, WithoutTheTypeFilterThereIsNoLogListAndNothingBreaks) {
    EXPECT_FALSE(shell()->elements()->typePanel());
    EXPECT_FALSE(shell()->elements()->logPanel()) << "the log list needs the filter";
    EXPECT_TRUE(shell()->elements()->watchPanel());
    console->show();
    // With no list to refresh, adding and clearing must still go through to the store.
    console->addLog("T::op", "kept");
    console->clearLog();
    pressPart("mcWindowElements/mcWatchTab/mcTabButton");
    EXPECT_EQ(ZOLK_Console::messages().size(), 0u);
}

TEST(ConsoleShellAlone, MissingBarAndElementsAreReportedOnTheDebugOutput) {
    testsupport::CapturedDebug debug;
    ZOLK_ConsoleBar bar(nullptr);
    // The controller is made even without its art. The five calls after it must do nothing, and
    // since the exact list of lines is compared, none of them may write a third.
    auto elements = ZOLK_ConsoleElementsController::make(nullptr);
    elements->updateMsg();
    elements->updateTypes();
    elements->update();
    elements->addWatch(nullptr, "x", {"a"});
    elements->destroy();
    EXPECT_THAT(debug.lines(), ElementsAre("FrameWork.ERROR: source for 'ConsoleBarController' is null",
                                           "FrameWork.ERROR: source for 'ConsoleElementsController' is null"));
    EXPECT_TRUE(ZOLK_Console::messages().empty()) << "straight to the debug output, not the log";
}

// Without any art the console draws its own and works all the same.
struct NoArt {};
using ShellWithoutArtTest = consoletest::ConsoleFixture<NoArt>;

TEST_F(ShellWithoutArtTest, TheDrawnStandInIsUsedAndLoggedOnce) {
    EXPECT_EQ(spritetest::countLines(
                  debug, "ZOLK_ConsoleArt::make;The art ConsoleMC is missing; a plain drawn one stands in;Warning"),
              0)
        << "logged while the console was built, before this capture";
    // The store still has the warning, because this fixture does not clear it. The debug capture
    // began too late to see it.
    EXPECT_TRUE(std::any_of(ZOLK_Console::messages().begin(), ZOLK_Console::messages().end(), [](const auto& m) {
        return m.message() == "The art ConsoleMC is missing; a plain drawn one stands in";
    }));
    ASSERT_TRUE(shell()->elements()->logPanel());
    console->show();
    console->addLog("T::op", "still works");
    // Older entries, the warning among them, may fill the rows above, so the last row is the one
    // to check.
    EXPECT_THAT(rows().back(), ::testing::HasSubstr("T::op :: still works"));
    // The drawn art has to use the same part names as the library's, or these paths would find
    // nothing to press.
    pressPart("mcGameLoopPause");
    EXPECT_TRUE(loop->paused());
    pressPart("mcGameLoopPlay");
    EXPECT_FALSE(loop->paused());
}

} // namespace
