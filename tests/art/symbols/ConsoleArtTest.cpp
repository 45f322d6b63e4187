// The game's console art under the console's shell: every part found and working, laid out for a
// phone, and each panel pictured at the phone sizes.
#include "art/symbols/Symbols.hpp"

#include "framework/system/debug/console/ConsoleTestSupport.hpp"
#include "platform/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Size {
    int width, height;
};

// Bases are constructed in the order they are listed, so standing before PhoneConsole registers
// the symbols before that constructor runs. Doing it in SetUp would come after both constructors.
struct ArtRegistered {
    ArtRegistered() { art::registerSymbols(); }
};

class ConsoleArtTest : public ArtRegistered,
                       public consoletest::PhoneConsole,
                       public ::testing::WithParamInterface<Size> {
protected:
    ConsoleArtTest() : PhoneConsole(GetParam().width, GetParam().height) {}
};

// Undoes the sRGB curve for each channel, then weighs them by how bright they look: 0 for black, 1
// for white.
double luminance(std::uint32_t rgb) {
    auto linear = [&](int shift) {
        const double c = ((rgb >> shift) & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
}

TEST_P(ConsoleArtTest, TheShellFindsEveryPartAndEachPanelIsPictured) {
    ASSERT_TRUE(shell);
    const auto& store = ZOLK_Console::messages();
    // Asked twice: once for the console itself, and again after the panels have been pictured,
    // when more windows have been opened.
    auto standIn = [&] {
        return std::any_of(store.begin(), store.end(), [](const auto& m) { return m.origin() == "ZOLK_ConsoleArt::make"; });
    };
    EXPECT_FALSE(standIn()) << "the library's art, not the stand-in";
    for (const char* button : {"mcColapse", "mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep", "mcButtonClear"})
        EXPECT_TRUE(shell->button(button)) << button;
    auto elements = shell->elements();
    ASSERT_TRUE(elements->typePanel() && elements->logPanel() && elements->watchPanel() && elements->commandField());
    EXPECT_EQ(elements->logPanel()->shown().size(), 6u);

    // The limit is 540 at both sizes, so the 720-wide run holds the console to the narrow screen
    // too.
    const auto console = shell->window()->getBounds(&stage());
    EXPECT_LE(console.width, 540) << "the console fits the narrow screen, its right-hand buttons too";
    // The windows the console opens stay where the art draws them: clear of the console.
    for (const char* symbol : {"WatchMsgMC", "WatchVarMC"}) {
        const auto window = platform::Library::create(symbol)->getBounds();
        EXPECT_GE(window.top(), console.y + console.height) << symbol;
        EXPECT_LE(window.x + window.width, 540) << symbol;
    }
    // Every log type's colour reads on a log row.
    auto row = consoletest::at(shell->art(), "mcWindowElements/mcLogTab/mcTextMsg_0");
    ASSERT_TRUE(row);
    auto bits = platform::BitmapData::create(400, 30);
    bits->draw(*row);
    // Sampled near the row's right end at half its height, as the face the text is read against.
    // The mask drops the alpha.
    const double face = luminance(bits->getPixel32(394, 15) & 0xFFFFFF);
    // The ratio is (lighter + 0.05) / (darker + 0.05). On a face of luminance 0.01, an ink of 0.2
    // gives 0.25 / 0.06, about 4.2, and passes; 0.12 gives about 2.8 and fails.
    for (std::uint32_t ink : {ZOLK_ConsoleMessageTypes::LOG_COLOR, ZOLK_ConsoleMessageTypes::ERROR_COLOR,
                              ZOLK_ConsoleMessageTypes::NETWORKING_INPUT_COLOR,
                              ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT_COLOR,
                              ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR_COLOR, ZOLK_ConsoleMessageTypes::WARNING_COLOR})
        EXPECT_GE((std::max(face, luminance(ink)) + 0.05) / (std::min(face, luminance(ink)) + 0.05), 3.0)
            << std::hex << ink;

    // The pixels of the console's row just under its bar that anything is drawn on.
    const int under = int(std::ceil(consoletest::at(shell->art(), "mcWindowBar")->getBounds(&stage()).height)) + 3;
    // The bitmap is one row taller than the row it reads: a bar 40.2 high makes that row 41 + 3 =
    // 44, in a bitmap of 45.
    auto drawnUnderTheBar = [&] {
        auto screen = platform::BitmapData::create(540, under + 1);
        screen->draw(*shell->window());
        int drawn = 0;
        for (int x = 0; x < 540; ++x) drawn += (screen->getPixel32(x, under) >> 24) > 0;
        return drawn;
    };
    // This has to come before the picturing, which leaves the console collapsed; the same count
    // must then be 0.
    EXPECT_GT(drawnUnderTheBar(), 500);

    pictureEachPanel("console_art");
    EXPECT_FALSE(standIn()) << "the entry and watch windows too";
    EXPECT_EQ(drawnUnderTheBar(), 0) << "collapsed, the console is its bar";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ConsoleArtTest, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             // A test name parameter may hold only letters, digits and
                             // underscores, hence "540x960" with a letter x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
