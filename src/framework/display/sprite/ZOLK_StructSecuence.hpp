#pragma once
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"

#include <memory>
#include <vector>

// A frame list addressed from 1; several positions may share one frame.
class ZOLK_StructSecuence {
public:
    ZOLK_StructSecuence() = default;
    ~ZOLK_StructSecuence() = default;
    ZOLK_StructSecuence(const ZOLK_StructSecuence&) = delete;
    ZOLK_StructSecuence& operator=(const ZOLK_StructSecuence&) = delete;

    void addFrame(const std::shared_ptr<ZOLK_FrameBitmapData>& frame);
    // Null for a position outside 1..length.
    std::shared_ptr<ZOLK_FrameBitmapData> getFrame(long long position) const;
    const std::vector<std::shared_ptr<ZOLK_FrameBitmapData>>& frameSecuence() const { return frames_; }
    void destroy();

private:
    std::vector<std::shared_ptr<ZOLK_FrameBitmapData>> frames_;
};

using ZOLK_StructSecuencePtr = std::shared_ptr<ZOLK_StructSecuence>;
