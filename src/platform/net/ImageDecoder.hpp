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

// A decoded image, or why there is none.
struct DecodedImage {
    BitmapDataPtr bitmap;
    ImageInfo info;
    std::string error;
    bool ok() const { return bitmap != nullptr; }
};

// PNG and JPEG from memory into a premultiplied ARGB32 bitmap. The header is read first and an image
// over the size limits is refused before any pixel is decoded. Bytes are only ever decoded as an
// image; anything else, truncated or corrupt data included, comes back as an error.
class ImageDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr std::int64_t MAX_PIXELS = std::int64_t(MAX_SIDE) * MAX_SIDE;

    static DecodedImage decode(std::span<const std::uint8_t> bytes);
    static DecodedImage decode(const std::string& bytes) {
        return decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
};

} // namespace platform
