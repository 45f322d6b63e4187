#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"

// A free cell: a falling cube may enter it, new cubes are placed in it.
class ZOLK_MatrixDataEmpty : public ZOLK_AbstractMatrixData {
public:
    explicit ZOLK_MatrixDataEmpty(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr)
        : ZOLK_AbstractMatrixData(key, Kind::EMPTY, std::move(endAnimationCallback)) {}
};

using ZOLK_MatrixDataEmptyPtr = std::shared_ptr<ZOLK_MatrixDataEmpty>;
