#include "framework/loader/ZOLK_Descrambler.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "platform/system/Settings.hpp"

#include <charconv>

namespace {

constexpr double MULTIPLIER = 1103515245.0; // the ISO C example rand()
constexpr std::int64_t INCREMENT = 12345;
constexpr unsigned char MARKER[4] = {0x0F, 0x0E, 0x0D, 0x0E};

// Truncated, reduced modulo 2^32 and read as signed.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

} // namespace

std::int32_t ZOLK_Descrambler::next(std::int32_t state) {
    // |state * MULTIPLIER| < 2^62, and a double that large is integral, so the cast is exact.
    double product = static_cast<double>(state) * MULTIPLIER;
    std::int32_t wrapped = wrap32(static_cast<std::int64_t>(product));
    return wrap32(static_cast<std::int64_t>(wrapped) + INCREMENT);
}

bool ZOLK_Descrambler::isScrambled(const std::string& bytes) {
    if (bytes.size() <= 4) return false;
    for (int i = 0; i < 4; ++i)
        if (static_cast<unsigned char>(bytes[std::size_t(i)]) != MARKER[i]) return false;
    return true;
}

std::string ZOLK_Descrambler::descramble(const std::string& bytes, std::int32_t seed) {
    if (!isScrambled(bytes)) return bytes;
    std::string out(bytes.size() - 4, '\0');
    std::int32_t s = next(seed);
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = static_cast<char>(static_cast<unsigned char>(bytes[k + 4]) ^ static_cast<unsigned char>(s & 0xFF));
        s = next(s);
    }
    return out;
}

std::int32_t ZOLK_Descrambler::seed() {
    std::string text = platform::Settings::get(SEED_SETTING, std::to_string(DEFAULT_SEED));
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        // The value itself stays out of the log, like every setting.
        ZOLK_LogSink::log("ZOLK_Descrambler::seed", "the seed setting is not a 32-bit integer",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return DEFAULT_SEED;
    }
    return value;
}
