#pragma once
// A filled 15-wide board on the stage of a headless runtime at a phone size, laid out as the
// playing screen lays it out, with a screenshot for people to look at and probes of its pixels.
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/matchLibrary/BoardTestSupport.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Random.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <string>

namespace boardtest {

class BoardShot : public testsupport::HeadlessTest {
protected:
    // Pictures are left as <name>_<width>x<height>.png.
    BoardShot(int width, int height, std::string name = "framework_board")
        : HeadlessTest(width, height), width_(width), height_(height), name_(std::move(name)) {
        platform::Random::seed(2026);
        mainClip = std::make_shared<platform::Clip>();
        stage().addChild(mainClip);
        ZOLK_Stage::getInstance()->initStage(mainClip, 640, 960);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    }
    ~BoardShot() override {
        if (board) board->destroy();
        loop.reset();
    }

    // The six animations of the package "balls", one slot square.
    virtual void fileCubeAnimations(int side) { registerCubeAnimations(side); }

    // The playing screen's board as the game lays it out: square slots of a fifteenth of the
    // width, the ring's column 0 and row 0 just outside the screen.
    void shoot() {
        slot = width_ / 15;
        gridX = int(-slot + (width_ - 15 * slot) / 2.0);
        gridY = -slot;
        auto sky = std::make_shared<platform::Sprite>();
        sky->graphics().beginLinearGradientFill({{0, 0x2A1E6B, 1}, {1, 0x07041A, 1}}, 0, 0, 0, height_);
        sky->graphics().drawRect(0, 0, width_, height_);
        sky->graphics().endFill();
        sky->graphics().beginFill(0x000000, 0.28);
        sky->graphics().drawRoundRect(gridX + slot - 3, 0, 15 * slot + 6, 15 * slot + 3, 12, 12);
        sky->graphics().endFill();
        ZOLK_Stage::getInstance()->addElement(sky, ZOLK_StageLayerTypes::BACKGROUND);

        fileCubeAnimations(slot);
        board = ZOLK_Create<ZOLK_MatrixManager>();
        board->createMatrix(17, 17);
        auto templateBall = ZOLK_Create<TestBall>(board, slot, slot, 6, 1, 1, 1, 2);
        board->createBufferBalls(templateBall, 450);
        templateBall->destroy();
        board->fillMatrixFromDown(15, 1000);
        board->setPosition(gridX, gridY);
        ZOLK_Stage::getInstance()->addElement(board, ZOLK_StageLayerTypes::MIDDLE);
        driver.step(2);
        std::string name = name_ + "_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png";
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/" + name));
    }

    // The screen pixel at the centre of a cell.
    std::uint32_t centre(int row, int column) {
        return testsupport::framePixel(*rt, gridX + slot * column + slot / 2, gridY + slot * row + slot / 2) & 0xFFFFFF;
    }

    void expectCubesWhereTheGridHasThem() {
        const auto& grid = *board->getMatrix();
        std::uint32_t seen[6] = {};
        bool have[6] = {};
        for (int r = 1; r <= 15; ++r)
            for (int c = 1; c <= 15; ++c) {
                int colour = grid.ballAt(r, c)->getColor();
                std::uint32_t p = centre(r, c);
                if (!have[colour]) {
                    seen[colour] = p;
                    have[colour] = true;
                }
                EXPECT_EQ(p, seen[colour]) << "cell " << r << "," << c;
            }
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                if (have[a] && have[b]) {
                    EXPECT_NE(seen[a], seen[b]) << a << " " << b;
                }
        // Below the board the backdrop shows.
        EXPECT_EQ(testsupport::framePixel(*rt, width_ / 2, 15 * slot + 8) & 0xFFFFFF,
                  testsupport::framePixel(*rt, 4, 15 * slot + 8) & 0xFFFFFF);
    }

    // A settled board costs no redraw; a cube taken off costs one.
    void expectRedrawsOnlyOnChange() {
        driver.step(1);
        EXPECT_FALSE(rt->renderedLastTick());
        ZOLK_StructControlBalls one;
        one.ballsFree.push_back(board->getMatrix()->ballPtrAt(15, 8));
        board->destroyBalls(one);
        driver.step(1);
        EXPECT_TRUE(rt->renderedLastTick());
        driver.step(1);
        EXPECT_FALSE(rt->renderedLastTick());
    }

    int width_, height_;
    std::string name_;
    int slot = 0, gridX = 0, gridY = 0;
    std::shared_ptr<platform::Clip> mainClip;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_MatrixManager> board;
};

} // namespace boardtest
