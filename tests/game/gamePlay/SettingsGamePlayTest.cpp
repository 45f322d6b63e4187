/*
 * Tests the record that carries the state of a run from screen to screen: mode, level, score and a
 * picture. getInstance hands out the same object each time, so values written through one pointer
 * are read through another. The score is the special case, as it is stored as a token and
 * converted on each read and write. The last test fixes the mode ids and colour names that serve
 * as indices and library keys.
 */
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/TypeGameModes.hpp"

#include "framework/utils/ZOLK_UtilsConverter.hpp"
#include "platform/display/Bitmap.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace game;

namespace {
// Widens byte by byte, which is correct for the ASCII digits and minus sign used here but not for
// UTF-8 text in general.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::shared_ptr<ZOLK_FrameBitmapData> snapshot(int w, int h) {
    return std::make_shared<ZOLK_FrameBitmapData>(platform::BitmapData::create(w, h), platform::Point{3, 3});
}
} // namespace

// The first checks read the defaults, so they need a record that nothing has written to yet.
TEST(SettingsGamePlay, OneRecordThatStartsEmpty) {
    auto run = SettingsGamePlay::getInstance();
    EXPECT_EQ(run, SettingsGamePlay::getInstance());
    EXPECT_EQ(run->sessionNumber(), 0);
    EXPECT_EQ(run->currentModeGame(), TypeGameModes::CLASSIC);
    EXPECT_EQ(run->currentLevel(), 0);
    EXPECT_EQ(run->totalLevels(), 0);
    EXPECT_EQ(run->magicHands(), 0);
    EXPECT_FALSE(run->image());

    // No token until the score is first touched; reading it makes the token of "0".
    EXPECT_FALSE(run->currentScoreToken());
    EXPECT_EQ(run->currentScore(), 0);
    ASSERT_TRUE(run->currentScoreToken());
    // The default score is held as a real token of the text "0", not as a special empty state.
    EXPECT_EQ(*run->currentScoreToken(), ZOLK_UtilsConverter::createToken(u"0", SettingsGamePlay::alg()));

    // What one screen writes, the next one reads through the same record.
    run->currentModeGame(TypeGameModes::LINE_UP);
    run->currentLevel(38);
    run->totalLevels(40);
    // Adds one to the current level: 38 becomes 39 here, and the second call makes it 40, equal to
    // totalLevels. Both calls succeed without stopping at the last level.
    run->addLevel();
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentModeGame(), TypeGameModes::LINE_UP);
    EXPECT_EQ(SettingsGamePlay::getInstance()->currentLevel(), 39);
    run->addLevel();
    EXPECT_EQ(run->currentLevel(), run->totalLevels());
}

TEST(SettingsGamePlay, ScoreIsHeldOnlyAsItsTokenAndReadsBackExactly) {
    const auto& key = SettingsGamePlay::alg();
    ASSERT_EQ(key.size(), 32u);
    // Each of the 32 entries must lie between -16 and 16 and must not be 0. The sign is removed by
    // hand before the upper bound is compared.
    for (int k : key) {
        EXPECT_NE(k, 0);
        EXPECT_LE(k < 0 ? -k : k, 16);
    }

    auto run = SettingsGamePlay::getInstance();
    // Covers both signs, the int limits and lengths from one to eleven characters. INT_MIN is the
    // hard one, since its digits without the minus sign do not fit in an int.
    for (int score : {0, 1, -1, 9, 120, 10000, 987654321, INT_MAX, INT_MIN}) {
        run->currentScore(score);
        const std::string digits = std::to_string(score);
        ASSERT_TRUE(run->currentScoreToken());
        const std::u16string& token = *run->currentScoreToken();
        // The token depends on the digits and the key alone, so building it again gives the same
        // text. The next check makes sure the plain digits are not what is stored.
        EXPECT_EQ(token, ZOLK_UtilsConverter::createToken(wide(digits), key)) << score;
        EXPECT_NE(token, wide(digits)) << score;
        EXPECT_EQ(run->currentScore(), score);
    }
}

TEST(SettingsGamePlay, ANewSnapshotLetsGoOfTheOld) {
    auto run = SettingsGamePlay::getInstance();
    auto first = snapshot(64, 96);
    // Weak pointers observe the record and its pixels without keeping them alive, so expired()
    // tells whether the run has let go.
    std::weak_ptr<ZOLK_FrameBitmapData> firstRecord = first;
    std::weak_ptr<platform::BitmapData> firstPixels = first->bData();
    // The test must give up its own pointer here, or the record would outlive its replacement and
    // the expired() checks would fail.
    run->image(std::move(first));

    // A backdrop still showing the second snapshot keeps its pixels when the third replaces it.
    run->image(snapshot(32, 48));
    EXPECT_TRUE(firstRecord.expired());
    EXPECT_TRUE(firstPixels.expired());
    auto backdrop = std::make_shared<platform::Bitmap>(run->image()->bData());
    run->image(snapshot(16, 24));
    ASSERT_TRUE(backdrop->bitmapData());
    // Replacing a picture drops the reference but does not dispose the pixels, since a bitmap on
    // the screen may share them. The backdrop still has its width of 32 while the run already
    // holds the one of 16.
    EXPECT_FALSE(backdrop->bitmapData()->disposed());
    EXPECT_EQ(backdrop->bitmapData()->width(), 32);
    EXPECT_EQ(run->image()->bData()->width(), 16);
    EXPECT_EQ(run->image()->point().x, 3);
}

TEST(GameConstants, ModeIdsAndColourOrder) {
    const int modes[] = {TypeGameModes::CLASSIC, TypeGameModes::PUZZLE, TypeGameModes::ACTION,
                         TypeGameModes::ACTION_PLUS, TypeGameModes::QUEST, TypeGameModes::CHAOS,
                         TypeGameModes::LINE_UP, TypeGameModes::ARCADE};
    // The ids must run from 0 without gaps because lists are indexed by them.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(modes[i], i);
        EXPECT_EQ(TypeGameModes::MODES[i], i);
    }
    // Colour index order is not the order of the constants: yellow comes before green.
    const std::vector<std::string> colours(TypeAnimations::ColorsAnimations.begin(),
                                           TypeAnimations::ColorsAnimations.end());
    EXPECT_EQ(colours, (std::vector<std::string>{"blue", "red", "yellow", "green", "pink", "white"}));
    // These strings are keys of the animation library; the explosion is filed under the "balls"
    // package.
    EXPECT_EQ(TypeAnimations::PACKAGE_BALLS, "balls");
    EXPECT_EQ(TypeAnimations::EXPLOSION, "explosion");
    EXPECT_EQ(TypeAnimations::PACKAGE_INTERFACE, "interface");
    EXPECT_EQ(TypeAnimations::MAGIC_HAND, "magicHand");
}
