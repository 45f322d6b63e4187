// Leaves a picture of the cubes close up for people to look at, also as players with red-green colour
// blindness see them, and the explosion frame by frame: build/<preset>/screens/art_cubes.png. (The
// sheet of every symbol is made with the asset factory's sizes, in the game's tests.)
#include "art/symbols/Symbols.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::uint32_t BOARD = 0x1B1D4C;

const char* const COLOURS[] = {"Blue", "Red", "Yellow", "Green", "Pink", "White"};


// Machado, Oliveira and Fernandes (2009), severity 1: how the colour looks without working L or M cones.
std::uint32_t simulate(std::uint32_t argb, const std::array<double, 9>& m) {
    auto lin = [](double c) { c /= 255; return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto enc = [](double c) {
        c = std::clamp(c, 0.0, 1.0);
        return std::uint32_t(std::lround(255 * (c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055)));
    };
    const double r = lin((argb >> 16) & 0xFF), g = lin((argb >> 8) & 0xFF), b = lin(argb & 0xFF);
    return (argb & 0xFF000000) | enc(m[0] * r + m[1] * g + m[2] * b) << 16 | enc(m[3] * r + m[4] * g + m[5] * b) << 8 |
           enc(m[6] * r + m[7] * g + m[8] * b);
}
const std::array<double, 9> PROTAN{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998};
const std::array<double, 9> DEUTAN{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};

} // namespace

TEST(ContactSheet, CubesCloseUpAndAsColourBlindPlayersSeeThem) {
    art::registerSymbols();
    // Rows: a slot of a 720-wide screen (48 px), the HUD's 0.7 of it, and the first row again as
    // players without red or without green cones see it.
    constexpr int CELL = 64, W = CELL * 11 + 2 * 24 + 140, H = 5 * CELL + 48;
    platform::Runtime rt(W, H, true);
    platform::HeadlessDriver driver(rt);
    auto board = std::make_shared<platform::Shape>();
    board->graphics().beginFill(BOARD);
    board->graphics().drawRect(0, 0, W, H);
    rt.stage().addChild(board);
    const double sizes[] = {48, 34, 48, 48};
    const char* rows[] = {"48 px", "34 px", "protan", "deutan"};
    for (int r = 0; r < 4; ++r) {
        rt.stage().addChild(testsupport::caption(rows[r], 4, 24 + r * CELL + CELL / 2 - 11, 120));
        for (int i = 0; i < 6; ++i) {
            auto cube = platform::Library::create(std::string("assetBrick") + COLOURS[i] + "_50x50");
            cube->setScaleX(sizes[r] / 50);
            cube->setScaleY(sizes[r] / 50);
            cube->setPosition(140 + 24 + i * CELL + CELL / 2, 24 + r * CELL + CELL / 2);
            rt.stage().addChild(cube);
        }
    }
    // The explosion frame by frame, over a cube as it bursts in a 48-px slot.
    rt.stage().addChild(testsupport::caption("explosion", 4, 24 + 4 * CELL + CELL / 2 - 11, 120));
    for (int f = 1; f <= 11; ++f) {
        auto boom = std::dynamic_pointer_cast<platform::Clip>(platform::Library::create("assetExplosion"));
        auto inner = std::dynamic_pointer_cast<platform::Clip>(boom->getChildByName("mcContainerExplosion"));
        boom->gotoAndStop(f);
        inner->gotoAndStop(f);
        inner->setScaleX(48.0 / 40);
        inner->setScaleY(48.0 / 40);
        boom->setPosition(140 + 24 + (f - 1) * CELL + CELL / 2, 24 + 4 * CELL + CELL / 2);
        rt.stage().addChild(boom);
    }
    driver.step();
    // Take the frame as pixels and recolour the two simulated rows.
    auto frame = platform::BitmapData::create(W, H, false);
    frame->draw(rt.stage());
    for (int r = 2; r < 4; ++r)
        for (int y = 24 + r * CELL; y < 24 + (r + 1) * CELL; ++y)
            for (int x = 140; x < W; ++x) frame->setPixel32(x, y, simulate(frame->getPixel32(x, y), r == 2 ? PROTAN : DEUTAN));
    auto shown = std::make_shared<platform::Bitmap>(frame);
    rt.stage().addChild(shown);
    driver.step();
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/art_cubes.png"));
}
