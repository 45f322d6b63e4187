/*
 * Checks how GameCenterCatalogue words a key as a readable title and how describe fills the games
 * package with leaderboards and achievements. describe is given the function that maps a key to
 * its service id, and the outcome is read back from GameServicesPackage::instance(), so the second
 * test inspects the shared package and not a return value. Keys without a service id get no entry
 * there.
 */
#include "game/gameCenter/GameCenterCatalogue.hpp"

#include "Tessarix_android.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "platform/packages/GameServicesPackage.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace game;

// The mode leads the title even where the goal precedes it in the key:
// "tessarix.achievementCompleteLineUp_2" becomes "Line Up: complete, tier 2". An empty key gives
// an empty title.
TEST(GameCenterCatalogue, TitlesComeFromTheKeys) {
    const std::pair<std::string, std::string> cases[] = {
        {GameCenterID::LEADERBOARD_CLASSIC, "Classic best score"},
        {GameCenterID::LEADERBOARD_ACTION_PLUS, "Action Plus best score"},
        {GameCenterID::LEADERBOARD_LINE_UP, "Line Up best score"},
        {GameCenterID::ACHIEVEMENT_LINE_UP_COMPLETE_2, "Line Up: complete, tier 2"},
        {GameCenterID::ACHIEVEMENT_ACTION_COMPLETE_1, "Action: complete, tier 1"},
        {GameCenterID::ACHIEVEMENT_ACTION_PLUS_CLICK_CUBES_1, "Action Plus: click cubes, tier 1"},
        {GameCenterID::ACHIEVEMENT_PUZZLE_PASS_LEVELS, "Puzzle: pass levels"},
        {GameCenterID::ACHIEVEMENT_QUEST_SEQUENCE_CLICKS, "Quest: sequence clicks"},
        {GameCenterID::ACHIEVEMENT_CHAOS_POINTS, "Chaos: points"},
        // Keys of another shape are put in words as they stand.
        {"tessarix.leaderboard", "Leaderboard"},
        {"tessarix.achievementBonus", "Bonus"},
        {"other", "Other"},
        {"", ""},
    };
    for (const auto& [key, title] : cases) EXPECT_EQ(GameCenterCatalogue::titleOf(key), title) << key;
    // Every key has a title of its own.
    std::set<std::string> titles;
    // The set drops duplicates, so equal sizes mean that no two keys share a title.
    for (const auto& key : GameCenterID::ALL_KEYS) titles.insert(GameCenterCatalogue::titleOf(key));
    EXPECT_EQ(titles.size(), GameCenterID::ALL_KEYS.size());
}

TEST(GameCenterCatalogue, DescribesEveryKeyWithAServiceIdInKeyOrder) {
    GameCenterCatalogue::describe(Tessarix_android::gameServiceId);
    const auto& package = platform::GameServicesPackage::instance();
    ASSERT_EQ(package.leaderboards().size(), 8u);
    EXPECT_EQ(package.leaderboards()[0].id, Tessarix_android::gameServiceId(GameCenterID::LEADERBOARD_CLASSIC));
    EXPECT_EQ(package.leaderboards()[0].title, "Classic best score");
    // The seven points achievements have no id at the service.
    ASSERT_EQ(package.achievements().size(), 66u - 8u - 7u);
    // The 51 achievements keep key order: Classic tier 1 follows the leaderboards, and the Line Up
    // click sequence is the last key.
    EXPECT_EQ(package.achievements()[0].title, "Classic: complete, tier 1");
    EXPECT_EQ(package.achievements().back().title, "Line Up: sequence clicks");
}
