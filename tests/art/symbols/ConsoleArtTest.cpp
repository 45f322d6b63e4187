// The game's console art under the console's shell: every part found and working, and each panel
// pictured at the phone size.
#include "art/symbols/Symbols.hpp"

#include "framework/system/debug/console/ConsoleTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ArtRegistered {
    ArtRegistered() { art::registerSymbols(); }
};

class ConsoleArtTest : public ArtRegistered, public consoletest::PhoneConsole {
protected:
    ConsoleArtTest() : PhoneConsole(540, 960) {}
};

TEST_F(ConsoleArtTest, TheShellFindsEveryPartAndEachPanelIsPictured) {
    ASSERT_TRUE(shell);
    const auto& store = ZOLK_Console::messages();
    EXPECT_FALSE(std::any_of(store.begin(), store.end(), [](const auto& m) { return m.origin() == "ZOLK_ConsoleArt::make"; }))
        << "the library's art, not the stand-in";
    for (const char* button : {"mcColapse", "mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep", "mcButtonClear"})
        EXPECT_TRUE(shell->button(button)) << button;
    auto elements = shell->elements();
    ASSERT_TRUE(elements->typePanel() && elements->logPanel() && elements->watchPanel() && elements->commandField());
    EXPECT_EQ(elements->logPanel()->shown().size(), 6u);
    pictureEachPanel("console_art");
    EXPECT_FALSE(std::any_of(store.begin(), store.end(), [](const auto& m) { return m.origin() == "ZOLK_ConsoleArt::make"; }))
        << "the entry and watch windows too";
}

} // namespace
