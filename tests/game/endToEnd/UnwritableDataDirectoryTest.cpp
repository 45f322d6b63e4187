// A data directory the game cannot write to: the launch count's save fails before the start-up
// switches debugging off. The game still reaches a menu that works, with the save-failure warning
// and no debug console over it, and what the directory holds stays as it was, byte for byte.
#include "game/RealGame.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

enum class Unwritable { REGULAR_FILE, READ_ONLY_DIRECTORY };

// Every file under the path (or the file itself) with its bytes.
std::map<std::string, std::string> contents(const std::string& path) {
    std::map<std::string, std::string> all;
    if (fs::is_regular_file(path)) all[path] = testsupport::readFile(path);
    else
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file()) all[entry.path().string()] = testsupport::readFile(entry.path().string());
    return all;
}

class UnwritableDataDirectory : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableDataDirectory, TheMenuIsReachedUsableWithTheWarningAndNoConsole) {
    const std::string base = testsupport::tempDir("unwritable");
    std::string dir = base + "/data";
    if (GetParam() == Unwritable::REGULAR_FILE) {
        testsupport::writeFile(dir, "not a directory\n");
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory all the same";
        // The stores of an earlier launch, then the directory made read-only.
        {
            gametest::RealGame earlier(dir);
            ASSERT_TRUE(earlier.boot());
        }
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    }
    const auto before = contents(dir);

    ZOLK_ConsoleShell::install();
    gametest::RealGame game(dir);
    ASSERT_TRUE(game.boot());
    auto shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(ZOLK_Console::getInstance()->shell());
    ASSERT_TRUE(shell);
    auto system = ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::SYSTEM);
    EXPECT_FALSE(system->contains(shell->window().get())) << "the console does not cover the menu";
    EXPECT_TRUE(game.shown("Your progress could not be saved."));
    game.driver().shot(testsupport::screensDir() + "/game_unwritable_data_dir_540x960.png");

    ASSERT_TRUE(game.press("btnClose"));
    EXPECT_FALSE(game.shown("Your progress could not be saved."));
    ASSERT_TRUE(game.press("buttonPlay", 3));
    EXPECT_NE(game.state(), "StatePrincipalMenu") << "Play works";
    EXPECT_FALSE(system->contains(shell->window().get()));

    game.shutDown();
    EXPECT_EQ(contents(dir), before);
    if (GetParam() == Unwritable::READ_ONLY_DIRECTORY) ::chmod(dir.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnwritableDataDirectory,
                         ::testing::Values(Unwritable::REGULAR_FILE, Unwritable::READ_ONLY_DIRECTORY),
                         [](const auto& info) {
                             return info.param == Unwritable::REGULAR_FILE ? std::string("RegularFile")
                                                                           : std::string("ReadOnlyDirectory");
                         });

} // namespace
