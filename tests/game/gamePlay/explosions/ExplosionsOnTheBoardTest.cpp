/*
 * Runs ManagerExplosions against a real board, with the real explosion art, to check that
 * explosions appear where the removed cubes stood. A board is built from a text picture and lifted
 * 15 rows, a group is found and destroyed, and the list of removed cubes goes to the pool along
 * with the same offsets that moved the board. The driver then advances the frames. The second test
 * runs the same path with cube art and a backdrop, and takes pictures while the explosions play.
 */
#include "game/gamePlay/explosions/ManagerExplosions.hpp"

#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/display/Library.hpp"

#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "game/GameTestSupport.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The explosion art filed as the game's start-up files it: its inner clip scaled to the slot.
void fileExplosionArt() {
    // The ASSERT leaves just this helper when it fails, not the test that called it, because gtest
    // returns from the current function.
    auto clip = GetAssets::getInstance()->getAssetExplosion();
    ASSERT_TRUE(clip);
    if (auto inner = clip->getChildByName("mcContainerExplosion")) {
        // The divisor is a floating-point value, which keeps the fraction of the scale;
        // whole-number division would cut it off.
        inner->setScaleX(ScreenReferences::PLYING_WIDTH_SLOT / 40.0);
        inner->setScaleY(ScreenReferences::PLYING_WIDTH_SLOT / 40.0);
    }
    ZOLK_AnimationLibrary::getInstance()->addAnimationToKey(TypeAnimations::PACKAGE_BALLS, clip,
                                                            TypeAnimations::EXPLOSION);
}

// The lower rows of a tall board; rows 16 and 17 are the top of the screen once it is lifted 15 rows.
std::string liftedBoard() {
    // Each line has 17 characters: a wall on both sides and 15 cells between. Row 0 is wall, rows
    // 1 to 15 are empty, and the character position is the column, so "#..RRR" puts red at 3, 4
    // and 5.
    std::string text;
    const std::string wall(17, '#'), empty = "#" + std::string(15, '.') + "#";
    text += wall + "\n";
    for (int r = 1; r < 16; ++r) text += empty + "\n";
    // Row 16: red at columns 3 to 5; row 17: red at column 5, blue at 7 and 8.
    text += "#..RRR" + std::string(10, '.') + "#\n";
    text += "#....R.BB" + std::string(7, '.') + "#\n";
    text += wall + "\n";
    return text;
}

class ExplosionsOnTheBoard : public ::testing::Test {
protected:
    // The members are built in declaration order, and driver needs the runtime of screen, so
    // screen must stay declared first. In the body, the symbols are registered before the
    // explosion art is requested, and the cube animations before the board is built from them.
    ExplosionsOnTheBoard() : screen(540, 960), driver(screen.runtime()) {
        art::registerSymbols();
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        boardtest::registerCubeAnimations(ScreenReferences::PLYING_WIDTH_SLOT);
        fileExplosionArt();
        board = boardtest::boardFromPicture(liftedBoard(), {ScreenReferences::PLYING_WIDTH_SLOT});
    }
    ~ExplosionsOnTheBoard() override {
        // The board is taken down while the loop, the driver and the screen still exist.
        board->destroy();
        loop.reset();
    }
    gametest::Screen screen;
    platform::HeadlessDriver driver;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_MatrixManager> board;
};

} // namespace

TEST_F(ExplosionsOnTheBoard, ARemovedGroupExplodesWhereItsCubesStoodOnTheScreen) {
    const int slot = ScreenReferences::PLYING_WIDTH_SLOT;
    // The lift moves the board up by 15 slots. The pool must receive the same offsets as the
    // board, or the explosions would appear 15 rows away from the cubes.
    const int offsetX = 0, offsetY = -15 * slot;
    board->setPosition(ScreenReferences::PLYING_INIT_GRIDX + offsetX, ScreenReferences::PLYING_INIT_GRIDY + offsetY);
    ZOLK_Stage::getInstance()->addElement(board, ZOLK_StageLayerTypes::MIDDLE);
    // Starts at the red cube in row 16, column 3. The group is that cube, its two neighbours to
    // the right and the one below column 5, four in total; the blue pair stays.
    auto record = board->getMatchBallsFreeMode(board->getMatrix(), 16, 3, board->getMatrix()->ballAt(16, 3)->getColor());
    auto removed = board->destroyBalls(record);
    ASSERT_EQ(removed.size(), 4u);

    ManagerExplosions pool;
    pool.addBrickFromStruct(&removed, offsetX, offsetY);
    for (std::size_t i = 0; i < removed.size(); ++i) {
        // The pool fills its lowest free slots in list order, so explosion i belongs to removed
        // cube i.
        auto& e = pool.explosions()[i];
        ASSERT_TRUE(e->inUse()) << i;
        // The cube's centre on the stage, as the board drew it.
        const auto stagePoint = board->localToGlobal({removed[i]->x(), removed[i]->y()});
        EXPECT_DOUBLE_EQ(e->x(), stagePoint.x) << i;
        EXPECT_DOUBLE_EQ(e->y(), stagePoint.y) << i;
        // Rows 16 and 17 lifted by 15 land within the first three slots of the screen. This
        // catches a lost offset even if both sides of the comparison above were wrong in the same
        // way.
        EXPECT_GT(e->y(), 0);
        EXPECT_LT(e->y(), 3 * slot);
    }
    // Four cubes take slots 0 to 3 and no more.
    EXPECT_FALSE(pool.explosions()[4]->inUse());
    // A cube removed alone, and an absent list, which does nothing.
    pool.addBrick(int(removed[0]->x()), int(removed[0]->y()), offsetX, offsetY);
    EXPECT_TRUE(pool.explosions()[4]->inUse());
    pool.addBrickFromStruct(nullptr, offsetX, offsetY);
    // Slot 5 would be the next one taken, so finding it idle shows that the null list started
    // nothing.
    EXPECT_FALSE(pool.explosions()[5]->inUse());

    // Far more ticks than the animation needs, so the check holds without knowing its exact
    // length.
    driver.step(100);
    for (auto& e : pool.explosions()) EXPECT_FALSE(e->inUse());
}

namespace {

// The art's cubes as the board's animations, one slot square, as the game's start-up files them.
void fileCubeArt(int side) {
    // The order has to match boardtest::colourNames(), because the same index picks the symbol
    // here and the name it is filed under below.
    const char* symbols[] = {"assetBrickBlue_50x50", "assetBrickRed_50x50",  "assetBrickYellow_50x50",
                             "assetBrickGreen_50x50", "assetBrickPink_50x50", "assetBrickWhite_50x50"};
    for (int c = 0; c < 6; ++c) {
        auto picture = platform::Library::create(symbols[c]);
        ASSERT_TRUE(picture) << symbols[c];
        // The art is 50 by 50, so side / 50.0 brings it to one slot. The scale is set on the
        // picture inside the clip, which leaves the clip itself unscaled.
        picture->setScaleX(side / 50.0);
        picture->setScaleY(side / 50.0);
        auto clip = std::make_shared<platform::Clip>();
        clip->placeChild(picture);
        ZOLK_AnimationLibrary::getInstance()->addAnimationToKey("balls", clip, boardtest::colourNames()[std::size_t(c)]);
    }
}

} // namespace

TEST_F(ExplosionsOnTheBoard, ScreenshotOfAGroupExploding) {
    const int slot = ScreenReferences::PLYING_WIDTH_SLOT;
    fileCubeArt(slot);
    // A tall board lifted 15 rows, its visible rows 16 to 30 filled in a fixed pattern of four colours.
    std::string text = std::string(17, '#') + "\n";
    for (int r = 1; r < 16; ++r) text += "#" + std::string(15, '.') + "#\n";
    const std::string colours = "BRYG";
    // Fills 15 rows of 15 cells from a formula, so each run gets the same picture. For row 16,
    // column 1 it is (112 + 3 + 1) % 4 = 0, a B; at column 5 it is (112 + 15 + 0) % 4 = 3, a G.
    // The closing wall becomes row 31.
    for (int r = 16; r <= 30; ++r) {
        text += "#";
        for (int c = 1; c <= 15; ++c) text += colours[std::size_t((r * 7 + c * 3 + (c * r) % 5) % 4)];
        text += "#\n";
    }
    text += std::string(17, '#') + "\n";
    // The fixture's board was built before the cube art was filed, so it is replaced by a new one.
    board->destroy();
    board = boardtest::boardFromPicture(text, {slot});
    const int offsetY = -15 * slot;
    board->setPosition(ScreenReferences::PLYING_INIT_GRIDX, ScreenReferences::PLYING_INIT_GRIDY + offsetY);
    auto backdrop = GetAssets::getInstance()->getPlayingBackgound("ACTION", "LEVEL 1", "SCORE 0");
    ZOLK_Stage::getInstance()->addElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
    ZOLK_Stage::getInstance()->addElement(board, ZOLK_StageLayerTypes::MIDDLE);

    // The largest group near the middle of the screen.
    ZOLK_MatrixManager::Balls removed;
    for (int r = 20; r <= 26 && removed.size() < 4; ++r)
        for (int c = 5; c <= 11 && removed.size() < 4; ++c) {
            auto record = board->getMatchBallsFreeMode(board->getMatrix(), r, c, board->getMatrix()->ballAt(r, c)->getColor());
            // Takes the first group of at least four cubes met while scanning from row 20, column
            // 5. The size tests in both loop headers then stop the scan, so no cell is looked up
            // after cubes are gone.
            if (record.ballsFree.size() >= 4) removed = board->destroyBalls(record);
        }
    ASSERT_GE(removed.size(), 4u);
    ManagerExplosions pool;
    pool.addBrickFromStruct(&removed, 0, offsetY);
    // The two steps add up: the first picture is taken after 3 ticks, the second after 6.
    driver.step(3);
    screen.shoot("explosion_running_tick3");
    driver.step(3);
    screen.shoot("explosion_running_tick6");
    ZOLK_Stage::getInstance()->removeElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
}
