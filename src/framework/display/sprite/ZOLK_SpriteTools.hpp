#pragma once
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"
#include "framework/display/sprite/ZOLK_SmartLabelStruct.hpp"
#include "framework/display/sprite/ZOLK_SpriteChildrenUpdateStruct.hpp"
#include "framework/display/sprite/ZOLK_StructSecuence.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Clip.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Turns display objects and whole timelines into cached bitmaps. Drawing ignores the object's own
// position, scale and rotation; its children's transforms apply.
class ZOLK_SpriteTools {
public:
    static constexpr int DEPTH_SEARCH = 3;
    // Largest side of a rasterised bitmap; bigger requests are cut to it (and logged).
    static constexpr int MAX_BITMAP_SIDE = 4096;

    // A snapshot at the object's width x height, its origin at the top-left, transparent black.
    static std::shared_ptr<platform::Bitmap> getBitmapFromDisplayObject(const platform::DisplayObjectPtr& object);
    static std::shared_ptr<ZOLK_FrameBitmapData> getBitmapFromSource(const platform::DisplayObjectPtr& object,
                                                                     std::optional<platform::Point> margin = std::nullopt,
                                                                     bool transparent = true,
                                                                     std::uint32_t fill = 0xFFFFFF);
    static std::shared_ptr<ZOLK_StructSecuence> createSecuence(const platform::ClipPtr& clip, int depth = DEPTH_SEARCH,
                                                               bool smartLabels = true);
    // The object with a margin around its bounds; a null margin means (3, 3).
    static std::shared_ptr<ZOLK_FrameBitmapData> processBitmap(const platform::DisplayObjectPtr& object,
                                                               std::optional<platform::Point> margin,
                                                               bool transparent = true, std::uint32_t fill = 0xFFFFFF);
    // Orders children by y, smallest first; equal y keeps the order.
    static void deepSort(const std::shared_ptr<platform::DisplayContainer>& container);
    static void cleanChildsClip(const std::shared_ptr<platform::DisplayContainer>& clip);

private:
    using Followed = std::vector<std::shared_ptr<ZOLK_SpriteChildrenUpdateStruct>>;
    static ZOLK_SmartLabelStruct parseLabel(const std::string& label);
    static void driveChildren(const platform::DisplayContainer& container, int frame, int depth, Followed& followed);
    static int bitmapSide(double size, const char* origin);
};
