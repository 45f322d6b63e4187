// Arbitrary bytes into the sound decoder, both ways: it must refuse or decode, never crash or leak.
#include "platform/audio/WavDecoder.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (auto decode : {platform::WavDecoder::decode, platform::WavDecoder::decodeInPlace}) {
        auto decoded = decode(bytes);
        if (decoded.ok() && decoded.sound->frames() > 0) (void)decoded.sound->samples().back();
    }
    return 0;
}
