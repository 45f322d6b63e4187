#pragma once
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"

#include <memory>

// What a cell of a board's grid refers to: a marker (empty, wall, brick, to-fill) or a cube. The
// kinds are told apart by their class; each class states its kind once, in its constructor, so
// that the searches read it without a cast.
class ZOLK_AbstractMatrixData : public ZOLK_AnimatedSprite {
public:
    enum class Kind { OTHER, EMPTY, BLOQUED, BRICK, TO_FILL_WITH_BALL, BALL };

    explicit ZOLK_AbstractMatrixData(const ZOLK_CreateKey& key, Callback endAnimationCallback = nullptr)
        : ZOLK_AnimatedSprite(key, std::move(endAnimationCallback)) {}

    Kind matrixKind() const { return kind_; }

protected:
    ZOLK_AbstractMatrixData(const ZOLK_CreateKey& key, Kind kind, Callback endAnimationCallback)
        : ZOLK_AnimatedSprite(key, std::move(endAnimationCallback)), kind_(kind) {}

private:
    Kind kind_ = Kind::OTHER;
};

using ZOLK_AbstractMatrixDataPtr = std::shared_ptr<ZOLK_AbstractMatrixData>;
