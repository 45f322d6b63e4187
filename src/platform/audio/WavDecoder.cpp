/*
 * Turns the bytes of a WAV file into a sound at the mixer's rate, or into an error text. Both
 * entry points start with layoutOf, which walks the chunks and checks the format and sizes that
 * the later arithmetic divides by and indexes with. decode then converts each sample to float and
 * resamples into a new stereo buffer. decodeInPlace points at the file's own bytes when they
 * already suit the mixer, and otherwise falls back to decode.
 */
#include "platform/audio/WavDecoder.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Builds the value byte by byte, so it works for any alignment and host byte order. Each byte is
// widened before the shift, which keeps a high top byte out of an int's sign bit.
std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// One sample as -1..1.
float sampleAt(const unsigned char* p, std::uint16_t format, int bits) {
    if (format == FORMAT_FLOAT) {
        float f;
        // Going through u32 puts the bytes in host order before they are reinterpreted. The value
        // is not limited here, and NaN or infinity becomes 0 later in Sound's constructor.
        std::uint32_t raw = u32(p);
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    switch (bits) {
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 192 gives 0.5.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(std::int16_t(u16(p))) / 32768.0f;
    case 24: {
        // The three bytes go to the top of the word so that the shift back down extends the sign:
        // FF FF FF becomes -256, then -1.
        std::int32_t v = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
        return float(v >> 8) / 8388608.0f;
    }
    default: return float(double(std::int32_t(u32(p))) / 2147483648.0);
    }
}

// The format and the sample bytes of a file, or why it is refused.
struct Layout {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::string error;
    std::size_t frameBytes() const { return std::size_t(channels) * (bits / 8); }
};

// A non-empty error is what marks a layout as unusable; callers test it before touching the other
// fields.
Layout refused(std::string why) {
    Layout l;
    l.error = "WAV: " + std::move(why);
    return l;
}

Layout layoutOf(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return refused("not a RIFF WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t pos = 12;
    // Needs a whole 8-byte chunk header, which also keeps the subtraction for available from
    // wrapping below zero.
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        const std::size_t length = u32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) return refused("broken format chunk");
            format = u16(data + body);
            channels = u16(data + body + 2);
            rate = u32(data + body + 4);
            blockAlign = u16(data + body + 12);
            bits = u16(data + body + 14);
            // The extensible form names the real format in the first two bytes of its sub-format.
            if (format == FORMAT_EXTENSIBLE) {
                // The sub-format starts at offset 24, so its first two bytes need a length of at
                // least 26.
                if (length < 26) return refused("broken format chunk");
                format = u16(data + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The walk stops at the first data chunk, so a format chunk after it would not be
            // seen.
            if (!haveFormat) return refused("samples before the format");
            samples = data + body;
            // Streamed files may announce more than they hold: take what is there.
            sampleBytes = length < available ? length : available;
            break;
        }
        // Checked before moving on, so pos cannot overflow or pass the end by more than the
        // padding byte.
        if (length > available) break;
        // Chunks are padded to an even length: one of 5 bytes with its body at 20 puts the next
        // header at 26.
        pos = body + length + (length & 1);
    }
    if (!haveFormat) return refused("no format chunk");
    if (!samples) return refused("no samples");
    if (format != FORMAT_PCM && format != FORMAT_FLOAT) return refused("compressed samples are not supported");
    if (channels != 1 && channels != 2) return refused("only mono and stereo are supported");
    if (rate < 8000 || rate > 192000) return refused("sample rate out of range");
    const bool bitsOk = format == FORMAT_FLOAT ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return refused("unsupported sample size");
    // Channels and bits are known to be nonzero by now, so a matching blockAlign is too, and the
    // division below relies on that.
    if (blockAlign != std::size_t(channels) * (bits / 8)) return refused("inconsistent block size");
    if (double(sampleBytes / blockAlign) / rate > WavDecoder::MAX_SECONDS) return refused("sound too long");
    Layout l;
    l.format = format;
    l.channels = channels;
    l.bits = bits;
    l.rate = rate;
    l.samples = samples;
    l.sampleBytes = sampleBytes;
    return l;
}

} // namespace

DecodedSound WavDecoder::decode(std::string_view bytes) {
    const Layout l = layoutOf(bytes);
    if (!l.error.empty()) return {nullptr, l.error};
    const std::size_t frameBytes = l.frameBytes();
    // Rounds down, so an incomplete frame at the end of the data is ignored.
    const std::size_t inFrames = l.sampleBytes / frameBytes;
    const double step = double(l.rate) / Sound::SAMPLE_RATE;
    // A 22050 Hz file has a step of 0.5, so 100 input frames become 200. Rounding down keeps the
    // read position inside the input.
    const auto outFrames = std::size_t(std::floor(double(inFrames) / step));
    // The modulo sends both output sides of a mono file to its single channel.
    auto channel = [&](std::size_t frame, int c) {
        return sampleAt(l.samples + frame * frameBytes + std::size_t(c % l.channels) * (l.bits / 8), l.format, l.bits);
    };
    std::vector<float> out;
    out.reserve(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between the two nearest input frames.
        const double at = double(i) * step;
        const auto a = std::size_t(at);
        // With a step of 0.5, output frame 3 reads at 1.5, halfway between input frames 1 and 2.
        // The last input frame has no successor and is paired with itself, which holds its value.
        const std::size_t b = a + 1 < inFrames ? a + 1 : a;
        const auto t = float(at - double(a));
        for (int c = 0; c < 2; ++c) out.push_back(channel(a, c) + (channel(b, c) - channel(a, c)) * t);
    }
    return {Sound::fromSamples(std::move(out)), {}};
}

// On the direct path the sound keeps pointing into bytes, so that memory must outlive the sound
// and every channel playing it; the fallback copies and has no such need.
DecodedSound WavDecoder::decodeInPlace(std::string_view bytes) {
    const Layout l = layoutOf(bytes);
    if (!l.error.empty()) return {nullptr, l.error};
    // The mixer reads 16-bit stereo at its own rate as it is, when the bytes are in host order and
    // aligned for it.
    const bool asItIs = std::endian::native == std::endian::little && l.format == FORMAT_PCM && l.bits == 16 &&
                        l.channels == 2 && l.rate == std::uint32_t(Sound::SAMPLE_RATE) &&
                        reinterpret_cast<std::uintptr_t>(l.samples) % alignof(std::int16_t) == 0;
    if (!asItIs) return decode(bytes);
    // Four bytes make a stereo frame of two samples, so 10 bytes give 4 samples and the incomplete
    // frame is left out.
    return {Sound::inPlace(reinterpret_cast<const std::int16_t*>(l.samples), l.sampleBytes / 4 * 2), {}};
}

} // namespace platform
