// Pictures of the console's panels, drawn by the console itself (no art in the library), at the
// phone sizes, for people to look at.
#include "ConsoleTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

struct Size {
    int width, height;
};

class ConsoleScreensTest : public consoletest::PhoneConsole, public ::testing::WithParamInterface<Size> {
protected:
    ConsoleScreensTest() : PhoneConsole(GetParam().width, GetParam().height) {}
};

TEST_P(ConsoleScreensTest, EachPanel) {
    ASSERT_TRUE(shell);
    EXPECT_LE(shell->window()->getBounds(&stage()).width, 540) << "the console fits the narrow screen";
    pictureEachPanel("console");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ConsoleScreensTest, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
