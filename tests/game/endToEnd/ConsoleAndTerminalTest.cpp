// The debug console and the terminal in the real game: the console opens only for a developer who
// asks for it (and costs no timer otherwise); the terminal shows what needs a player's attention
// unless it is verbose, while the console keeps every entry; the empty remote list addresses of a
// default run are not asked for.
#include "game/RealGame.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "game/sound/SoundBank.hpp"
#include "game/sound/SoundList.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Settings.hpp"
#include "platform/system/Timer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;

namespace {

// Runs the real game under different debug and verbosity settings and checks who gets to see its
// messages. One test sends the key combination to the stage and looks for the console's window in
// the system layer; the other compares the lines captured from the terminal with the entries kept
// by the console. Both put their setting in place before they boot a game, since what happens
// during the launch is part of what they check.
bool consoleShown() {
    auto shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(ZOLK_Console::getInstance()->shell());
    auto layer = ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::SYSTEM);
    return shell && layer && layer->contains(shell->window().get());
}

// Counts instead of just finding, so that a note logged twice is noticed. The origin must match
// exactly, the message only in part.
int entries(const std::string& origin, const std::string& message) {
    const auto& all = ZOLK_Console::messages();
    return int(std::count_if(all.begin(), all.end(), [&](const ZOLK_ConsoleMessage& m) {
        return m.origin() == origin && m.message().find(message) != std::string::npos;
    }));
}

TEST(ConsoleInTheGame, CtrlShiftCOpensItOnlyWithTheDebugSetting) {
    struct Case {
        const char* debug;
        bool opens;
    };
    std::size_t timersWithout = 0;
    // The order matters: the cases that must not open the console come first and leave their timer
    // count in timersWithout, against which the last case is compared.
    for (const Case& c : {Case{nullptr, false}, Case{"false", false}, Case{"true", true}}) {
        SCOPED_TRACE(c.debug ? c.debug : "no setting");
        // No setting at all and the setting "false" are separate cases: the first passes an empty
        // list, the second a real entry.
        platform::Settings::init("", c.debug ? std::vector<std::pair<std::string, std::string>>{
                                                   {Tessarix_android::DEBUG_SETTING, c.debug}}
                                             : std::vector<std::pair<std::string, std::string>>{});
        ZOLK_ConsoleShell::install();
        gametest::RealGame game(testsupport::tempDir("console-debug"));
        ASSERT_TRUE(game.boot());
        EXPECT_FALSE(consoleShown());
        // Taken before any key is sent, so it measures what the setting costs by itself: one timer
        // more when debugging, even with the console still closed.
        if (!c.opens) timersWithout = platform::Timer::activeCount();
        else EXPECT_EQ(platform::Timer::activeCount(), timersWithout + 1) << "only debugging runs the console's timer";

        auto& stage = game.runtime().stage();
        // Ctrl, Shift and C, held down together while the frames run; they are released in reverse
        // order after the check, so that no key stays pressed.
        for (int key : {17, 16, 67}) stage.keyDown(key);
        game.frames(3);
        EXPECT_EQ(consoleShown(), c.opens);
        for (int key : {67, 16, 17}) stage.keyUp(key);
        game.frames(1);
        if (c.opens) {
            // Hidden first, because the next check is that the menu button can be reached again
            // once the console is gone.
            ZOLK_Console::getInstance()->hide();
            EXPECT_TRUE(game.press("buttonPlay", 3)) << "closed again, the menu is in reach";
            EXPECT_NE(game.state(), "StatePrincipalMenu");
        }
    }
}

TEST(QuietTerminal, WarningsAndErrorsByDefaultEverythingWhenVerbose) {
    // The flag is shared by the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const bool was = platform::DebugOutput::verbose();
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        platform::DebugOutput::setVerbose(verbose);
        // Set up before the game is made, so that the lines of the launch itself are captured too.
        testsupport::CapturedDebug terminal;
        gametest::RealGame game(testsupport::tempDir("quiet-terminal"));
        ASSERT_TRUE(game.boot());
        // A cleared group's sound.
        SoundBank::getInstance()->playEffect(SoundList::EFFECT_POP);
        game.frames(2);

        // The empty remote addresses are not asked for: one note each, and no failed request.
        EXPECT_EQ(entries("ZOLK_AdNetworksManager::loadXMLAdNetworkFromURL", "the built-in list is used"), 1);
        EXPECT_EQ(entries("AdNetworkVelnora::loadXMLInHouseAdsFromURL", "the built-in list is used"), 1);
        EXPECT_EQ(entries("ZOLK_TextLoader::load", "is invalid"), 0);
        EXPECT_GT(entries("sessionNumber:0", ""), 0) << "the console keeps the entries the terminal leaves out";

        const auto& lines = terminal.lines();
        const bool playing = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("playing:", 0) == 0; });
        const bool notes = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(";Log"); });
        // Comparing with the flag checks both directions: the trace has to appear when verbose and
        // has to be absent when quiet.
        EXPECT_EQ(playing, verbose) << "a sound effect's trace";
        EXPECT_EQ(notes, verbose) << "the log's notes";
        // The two checks above look for known kinds of line; this one holds every quiet line to
        // the three endings allowed, so a new kind of chatter is caught as well.
        if (!verbose) {
            for (const auto& line : lines)
                EXPECT_TRUE(line.ends_with(";Warning") || line.ends_with(";Error") || line.ends_with(";Framework Error"))
                    << line;
        }
    }
    platform::DebugOutput::setVerbose(was);
}

} // namespace
