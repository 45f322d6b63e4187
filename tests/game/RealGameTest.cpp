// The real-game fixture itself: a restart is a new process that finds the old one's files.
#include "game/RealGame.hpp"

#include "game/profile/ManagerIAP.hpp"

#include <gtest/gtest.h>

using namespace game;

TEST(RealGame, ARestartBootsAfreshOnTheSameFiles) {
    gametest::RealGame game(testsupport::tempDir("realgame") + "/data");
    ASSERT_TRUE(game.boot());
    const int first = ManagerIAP::getInstance()->getSessionNumber();
    ASSERT_TRUE(game.press("buttonPlay"));
    EXPECT_EQ(game.state(), "StateChooseModePlay");

    ASSERT_TRUE(game.restart());
    EXPECT_EQ(game.state(), "StatePrincipalMenu");
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), first + 1);
}
