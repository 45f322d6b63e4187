#pragma once
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Clip.hpp"

#include <functional>
#include <memory>
#include <string>

// Small display helpers.
class ZOLK_DisplayObjectTools {
public:
    // A new object of the same platform kind (clip, sprite, container, shape, text field, bitmap),
    // built empty, with the original's transform and filters. Null (logged) for any other kind.
    static platform::DisplayObjectPtr duplicateDisplayObject(const platform::DisplayObjectPtr& object);
    // Stops (or starts) every timeline clip below the container, depth first.
    static void stopAllChildClips(const platform::DisplayObjectPtr& container);
    static void playAllChildClips(const platform::DisplayObjectPtr& container);
    // A transparent bitmap of the object's width by height (fractions dropped) with the object drawn
    // at its own origin, untransformed. Null (logged) for an object without area.
    static platform::BitmapDataPtr getBitmapDataFromDisplayObject(const platform::DisplayObjectPtr& object);
    static std::shared_ptr<platform::Bitmap> getBitmapFromDisplayObject(const platform::DisplayObjectPtr& object);
    // The frame of the first label with that name, 0 when there is none.
    static int getFrameNumberFromLabel(const platform::ClipPtr& clip, const std::string& label);
    // The function runs each time the clip shows that frame (counted from 0).
    static void injectFrame(const platform::ClipPtr& clip, int frameIndex, std::function<void()> function);
};
