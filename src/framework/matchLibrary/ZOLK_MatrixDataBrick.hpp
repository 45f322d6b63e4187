#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"

// A fixed brick inside the playable area: a falling cube stops on it, a row pushed from below passes over it.
class ZOLK_MatrixDataBrick : public ZOLK_AbstractMatrixData {
public:
    explicit ZOLK_MatrixDataBrick(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr)
        : ZOLK_AbstractMatrixData(key, Kind::BRICK, std::move(endAnimationCallback)) {}
};

using ZOLK_MatrixDataBrickPtr = std::shared_ptr<ZOLK_MatrixDataBrick>;
