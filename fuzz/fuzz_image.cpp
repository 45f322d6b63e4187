// Arbitrary bytes into the in-memory image decoder: it must refuse or decode, never crash or leak.
#include "platform/net/ImageDecoder.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::DecodedImage img = platform::ImageDecoder::decode({data, size});
    if (img.ok()) {
        // Touch the corners so a short surface would show up under ASan.
        auto& b = *img.bitmap;
        (void)b.getPixel32(0, 0);
        (void)b.getPixel32(b.width() - 1, b.height() - 1);
    }
    return 0;
}
