#include "platform/audio/WavDecoder.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

DecodedSound refuse(std::string why) { return {nullptr, "WAV: " + std::move(why)}; }

// One sample as -1..1.
float sampleAt(const unsigned char* p, std::uint16_t format, int bits) {
    if (format == FORMAT_FLOAT) {
        float f;
        std::uint32_t raw = u32(p);
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    switch (bits) {
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(std::int16_t(u16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
        return float(v >> 8) / 8388608.0f;
    }
    default: return float(double(std::int32_t(u32(p))) / 2147483648.0);
    }
}

} // namespace

DecodedSound WavDecoder::decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return refuse("not a RIFF WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const std::size_t length = u32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) return refuse("broken format chunk");
            format = u16(data + body);
            channels = u16(data + body + 2);
            rate = u32(data + body + 4);
            blockAlign = u16(data + body + 12);
            bits = u16(data + body + 14);
            // The extensible form names the real format in the first two bytes of its sub-format.
            if (format == FORMAT_EXTENSIBLE) {
                if (length < 26) return refuse("broken format chunk");
                format = u16(data + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return refuse("samples before the format");
            samples = data + body;
            // Streamed files may announce more than they hold: take what is there.
            sampleBytes = length < available ? length : available;
            break;
        }
        if (length > available) break;
        pos = body + length + (length & 1);
    }
    if (!haveFormat) return refuse("no format chunk");
    if (!samples) return refuse("no samples");
    if (format != FORMAT_PCM && format != FORMAT_FLOAT) return refuse("compressed samples are not supported");
    if (channels != 1 && channels != 2) return refuse("only mono and stereo are supported");
    if (rate < 8000 || rate > 192000) return refuse("sample rate out of range");
    const bool bitsOk = format == FORMAT_FLOAT ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return refuse("unsupported sample size");
    const std::size_t frameBytes = std::size_t(channels) * (bits / 8);
    if (blockAlign != frameBytes) return refuse("inconsistent block size");

    const std::size_t inFrames = sampleBytes / frameBytes;
    if (double(inFrames) / rate > MAX_SECONDS) return refuse("sound too long");
    const double step = double(rate) / Sound::SAMPLE_RATE;
    const auto outFrames = std::size_t(std::floor(double(inFrames) / step));
    auto channel = [&](std::size_t frame, int c) {
        return sampleAt(samples + frame * frameBytes + std::size_t(c % channels) * (bits / 8), format, bits);
    };
    std::vector<float> out;
    out.reserve(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between the two nearest input frames.
        const double at = double(i) * step;
        const auto a = std::size_t(at);
        const std::size_t b = a + 1 < inFrames ? a + 1 : a;
        const auto t = float(at - double(a));
        for (int c = 0; c < 2; ++c) out.push_back(channel(a, c) + (channel(b, c) - channel(a, c)) * t);
    }
    return {Sound::fromSamples(std::move(out)), {}};
}

} // namespace platform
