#pragma once
#include "platform/display/BitmapData.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

struct ImageInfo {
    int width = 0;
    int height = 0;
    std::string format; // "png" or "jpeg"
};

// The box an image is decoded into: a larger one is shrunk uniformly to fit it, a smaller one keeps
// its size. A side of 0 bounds nothing.
struct ImageFit {
    int maxWidth = 0;
    int maxHeight = 0;
    bool bounds() const { return maxWidth > 0 || maxHeight > 0; }
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// A decoded image, or why there is none. `info` is the picture as stored (its own size); the bitmap
// may be smaller when the decode had a fit.
struct DecodedImage {
    BitmapDataPtr bitmap;
    ImageInfo info;
    std::string error;
    bool ok() const { return bitmap != nullptr; }
};

// PNG and JPEG from memory into a premultiplied ARGB32 bitmap. The header is read first and an image
// over the size limits is refused before any pixel is decoded. Bytes are only ever decoded as an
// image; anything else, truncated or corrupt data included, comes back as an error.
//
// With a fit, a larger picture is averaged down row by row as it is decoded (a JPEG is first decoded
// at the largest of 1/2, 1/4, 1/8 that still covers the fit), so its full size is never held; only an
// interlaced PNG is decoded whole and then shrunk.
class ImageDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr std::int64_t MAX_PIXELS = std::int64_t(MAX_SIDE) * MAX_SIDE;

    static DecodedImage decode(std::span<const std::uint8_t> bytes, ImageFit fit = {});
    static DecodedImage decode(const std::string& bytes, ImageFit fit = {}) {
        return decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, fit);
    }
    // The size a width x height picture is decoded at within `fit` (at least 1 x 1).
    static PixelSize fittedSize(int width, int height, ImageFit fit);
};

} // namespace platform
