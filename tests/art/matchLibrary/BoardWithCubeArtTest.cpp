// The board with the art's own cubes: the six cube symbols as the board's animations, on a filled
// 15-wide board at phone sizes, left as pictures for people to look at.
#include "art/symbols/Symbols.hpp"

#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/matchLibrary/BoardShotSupport.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Library.hpp"

#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// The symbols are drawn 50 pixels square, centred: a clip scales one to the slot.
class BoardWithCubeArt : public BoardShot {
protected:
    BoardWithCubeArt(int width, int height) : BoardShot(width, height, "art_board") {}
    void fileCubeAnimations(int side) override {
        art::registerSymbols();
        const char* symbols[] = {"assetBrickBlue_50x50", "assetBrickRed_50x50",  "assetBrickYellow_50x50",
                                 "assetBrickGreen_50x50", "assetBrickPink_50x50", "assetBrickWhite_50x50"};
        for (int c = 0; c < 6; ++c) {
            auto picture = platform::Library::create(symbols[c]);
            ASSERT_TRUE(picture) << symbols[c];
            picture->setScaleX(side / 50.0);
            picture->setScaleY(side / 50.0);
            auto clip = std::make_shared<platform::Clip>();
            clip->placeChild(picture);
            ZOLK_AnimationLibrary::getInstance()->addAnimationToKey("balls", clip, colourNames()[std::size_t(c)]);
        }
    }
};

class BoardWithCubeArt540 : public BoardWithCubeArt {
protected:
    BoardWithCubeArt540() : BoardWithCubeArt(540, 960) {}
};
class BoardWithCubeArt720 : public BoardWithCubeArt {
protected:
    BoardWithCubeArt720() : BoardWithCubeArt(720, 1280) {}
};

} // namespace

TEST_F(BoardWithCubeArt540, AFilledBoardShowsEveryCubeInItsCell) {
    shoot();
    expectCubesWhereTheGridHasThem();
}

TEST_F(BoardWithCubeArt720, AFilledBoardShowsEveryCubeInItsCell) {
    shoot();
    expectCubesWhereTheGridHasThem();
}
