#pragma once
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Geometry.hpp"

#include <memory>

// One rasterised picture and its registration point: where the source's origin lies inside the
// bitmap. Shown at minus that point, the picture stands where its source stood.
class ZOLK_FrameBitmapData {
public:
    ZOLK_FrameBitmapData(platform::BitmapDataPtr bData, platform::Point point)
        : bData_(std::move(bData)), point_(point) {}
    // The pixels of a bitmap display object, such as a snapshot of getBitmapFromDisplayObject; a null
    // bitmap gives a record without pixels.
    ZOLK_FrameBitmapData(const std::shared_ptr<platform::Bitmap>& bitmap, platform::Point point)
        : ZOLK_FrameBitmapData(bitmap ? bitmap->bitmapData() : nullptr, point) {}
    // Dropping it frees nothing by force: whoever still shows the pixels keeps them.
    ~ZOLK_FrameBitmapData() = default;
    ZOLK_FrameBitmapData(const ZOLK_FrameBitmapData&) = delete;
    ZOLK_FrameBitmapData& operator=(const ZOLK_FrameBitmapData&) = delete;

    const platform::BitmapDataPtr& bData() const { return bData_; }
    platform::Point point() const { return point_; }

    // Frees the pixels at once; a second call does nothing.
    void destroy() {
        if (bData_) bData_->dispose();
        bData_.reset();
        point_ = {};
    }

private:
    platform::BitmapDataPtr bData_;
    platform::Point point_;
};

using ZOLK_FrameBitmapDataPtr = std::shared_ptr<ZOLK_FrameBitmapData>;
