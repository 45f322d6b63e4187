#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"

// In a template grid only: the cell is to get a cube.
class ZOLK_MatrixDataToFillWithBall : public ZOLK_AbstractMatrixData {
public:
    explicit ZOLK_MatrixDataToFillWithBall(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr)
        : ZOLK_AbstractMatrixData(key, Kind::TO_FILL_WITH_BALL, std::move(endAnimationCallback)) {}
};

using ZOLK_MatrixDataToFillWithBallPtr = std::shared_ptr<ZOLK_MatrixDataToFillWithBall>;
