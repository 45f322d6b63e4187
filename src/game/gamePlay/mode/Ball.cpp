/*
 * Builds a cube by registering every colour animation and then a colour type over the same names,
 * limited to the level's colours; a duplicate goes through the same constructor.
 */
#include "game/gamePlay/mode/Ball.hpp"

#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"
#include "game/gamePlay/TypeAnimations.hpp"

#include <string>
#include <vector>

namespace game {

Ball::Ball(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slotW, int slotH,
           int colours, int gridx, int gridy, double velx, double vely, Callback endAnimationCallback)
    : ZOLK_Ball(key, board, slotW, slotH, colours, gridx, gridy, velx, vely, std::move(endAnimationCallback)) {
    const std::vector<std::string> names(TypeAnimations::ColorsAnimations.begin(),
                                         TypeAnimations::ColorsAnimations.end());
    // The colour type below works on these names, so their animations are registered first.
    for (const auto& name : names) addAnimationFromLibrary(name, TypeAnimations::PACKAGE_BALLS, name);
    setTypeBall(ZOLK_Create<ZOLK_TypeColorBall>(this, names, false, colours));
}

std::shared_ptr<ZOLK_Ball> Ball::duplicate() {
    // The board is held weakly, so it must still be alive for the copy to get one.
    return ZOLK_Create<Ball>(_matrixManager.lock(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy, _velx,
                             _vely, _endAnimationCallback);
}

} // namespace game
