#pragma once
#include "framework/matchLibrary/ZOLK_Ball.hpp"

#include <memory>

class ZOLK_MatrixManager;

namespace game {

// The game's cube: the six colour animations of the library package "balls" and a colour type
// over them, among the level's colours. Built with ZOLK_Create after the board's grid exists; a new
// cube has a random colour.
class Ball : public ZOLK_Ball {
public:
    Ball(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slotW, int slotH,
         int colours, int gridx = 1, int gridy = 1, double velx = 1, double vely = 1,
         Callback endAnimationCallback = nullptr);

    // Same board, slot, colours, cell, speeds and end callback; the colour is drawn anew, so every
    // user of a copy sets or redraws it before it is shown.
    std::shared_ptr<ZOLK_Ball> duplicate() override;
};

using BallPtr = std::shared_ptr<Ball>;

} // namespace game
