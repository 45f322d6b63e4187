// Arbitrary fetched data through the descrambler: never crashes, and scrambled data loses exactly
// its four marker bytes.
#include "framework/loader/ZOLK_Descrambler.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t seed = ZOLK_Descrambler::DEFAULT_SEED;
    if (size >= 4) {
        std::memcpy(&seed, data, 4);
        data += 4;
        size -= 4;
    }
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string out = ZOLK_Descrambler::descramble(bytes, seed);
    if (ZOLK_Descrambler::isScrambled(bytes) ? out.size() != bytes.size() - 4 : out != bytes) std::abort();
    return 0;
}
