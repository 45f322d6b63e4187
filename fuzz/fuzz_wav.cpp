// Arbitrary bytes into the sound decoder: it must refuse or decode, never crash or leak.
#include "platform/audio/WavDecoder.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = platform::WavDecoder::decode({reinterpret_cast<const char*>(data), size});
    if (decoded.ok() && decoded.sound->frames() > 0) (void)decoded.sound->samples().back();
    return 0;
}
