#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"

// A wall cell of the ring: no cube enters it.
class ZOLK_MatrixDataBloqued : public ZOLK_AbstractMatrixData {
public:
    explicit ZOLK_MatrixDataBloqued(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr)
        : ZOLK_AbstractMatrixData(key, Kind::BLOQUED, std::move(endAnimationCallback)) {}
};

using ZOLK_MatrixDataBloquedPtr = std::shared_ptr<ZOLK_MatrixDataBloqued>;
