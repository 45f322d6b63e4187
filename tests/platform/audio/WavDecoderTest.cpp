/*
 * Builds small WAV files in memory and checks what the decoder makes of them: interleaved stereo
 * floats on success, an exact error text on refusal. The tables cover sample formats, chunk layout
 * and broken headers, and a separate test covers resampling. The in-place variant is compared with
 * the ordinary decode, then told apart from it by overwriting the file's bytes while the sound is
 * alive.
 */
#include "platform/audio/WavDecoder.hpp"

#include "support/WavFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace wavtest;
using platform::WavDecoder;

namespace {

std::string float32(std::initializer_list<float> values) {
    std::string s;
    for (float f : values) {
        std::uint32_t raw;
        // Copies the bit pattern; assigning the float to the integer would convert its value and
        // turn 0.25 into 0.
        std::memcpy(&raw, &f, sizeof raw);
        put32(s, raw);
    }
    return s;
}

} // namespace

TEST(WavDecoder, SampleFormatsBecomeStereoFloatAtTheMixerRate) {
    // Full scale is the format's negative limit, so 16-bit 16384 gives 16384 / 32768 = 0.5 and
    // -32768 gives -1. Unsigned 8-bit is centred on 128 first: 192 gives (192 - 128) / 128 = 0.5.
    // Byte strings holding zeros carry an explicit length, since a zero would otherwise end the
    // literal.
    struct Case {
        const char* label;
        std::string file;
        std::vector<float> expected; // interleaved stereo
    } cases[] = {
        {"16-bit mono is doubled", wavFile(1, 1, 44100, 16, pcm16({16384, -32768})), {0.5f, 0.5f, -1, -1}},
        {"16-bit stereo", wavFile(1, 2, 44100, 16, pcm16({16384, -16384})), {0.5f, -0.5f}},
        {"8-bit is unsigned", wavFile(1, 1, 44100, 8, std::string("\x80\xC0\x00", 3)), {0, 0, 0.5f, 0.5f, -1, -1}},
        {"24-bit", wavFile(1, 1, 44100, 24, std::string("\x00\x00\x40\x00\x00\xC0", 6)), {0.5f, 0.5f, -0.5f, -0.5f}},
        {"32-bit", wavFile(1, 1, 44100, 32, std::string("\x00\x00\x00\x40", 4)), {0.5f, 0.5f}},
        {"float", wavFile(3, 2, 44100, 32, float32({0.25f, -0.75f})), {0.25f, -0.75f}},
        {"an odd chunk before the samples is skipped with its pad byte", {}, {0.5f, 0.5f}},
        {"announced samples beyond the end: what is there", wavFile(1, 1, 44100, 16, pcm16({16384}), 1000), {0.5f, 0.5f}},
    };
    // A "LIST" chunk of odd length between the format and the samples.
    {
        std::string f = wavFile(1, 1, 44100, 16, pcm16({16384}));
        std::string list = "LIST";
        put32(list, 3);
        list += "abc";
        list += '\0';
        // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, then a format chunk
        // of 8 + 16. The length field says 3 without the pad, so a reader that ignored the pad
        // would look for the next chunk one byte early. The index 6 ties this to the case's place
        // in the table.
        cases[6].file = f.insert(36, list);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto decoded = WavDecoder::decode(c.file);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        const auto& s = decoded.sound->samples();
        // Stops the test on a mismatch, because the loop below indexes both vectors by the same
        // count.
        ASSERT_EQ(s.size(), c.expected.size());
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], c.expected[i], 1e-6) << i;
    }
}

TEST(WavDecoder, OtherRatesAreResampled) {
    std::string samples;
    for (int i = 0; i < 11025; ++i) samples += pcm16({i % 2 ? 16384 : 0});
    auto decoded = WavDecoder::decode(wavFile(1, 1, 11025, 16, samples));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.sound->frames(), 44100u) << "one second stays one second";
    // Between two input samples the line between them.
    EXPECT_NEAR(decoded.sound->samples()[2], 0.125f, 1e-6);
}

// For bytes that outlive the sound, 16-bit stereo at the mixer's rate is played from them where
// they are (a change to the bytes is heard); every other file is decoded as decode does.
TEST(WavDecoder, InPlaceReadsSixteenBitStereoWhereItIsAndDecodesTheRest) {
    struct Case {
        const char* label;
        std::string file;
        bool inPlace;
    } cases[] = {
        {"16-bit stereo at 44100 Hz", wavFile(1, 2, 44100, 16, pcm16({16384, -16384, 8192, 0})), true},
        {"16-bit mono", wavFile(1, 1, 44100, 16, pcm16({16384, -16384})), false},
        {"16-bit stereo at another rate", wavFile(1, 2, 22050, 16, pcm16({16384, -16384, 8192, 0})), false},
        {"float stereo", wavFile(3, 2, 44100, 32, float32({0.25f, -0.75f})), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto decoded = WavDecoder::decodeInPlace(c.file);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        // A copy, so overwriting the file below cannot change it. Each case has a sample that is
        // not zero, which lets the silence show.
        const auto before = decoded.sound->samples();
        EXPECT_EQ(before, WavDecoder::decode(c.file).sound->samples());
        // The header is 44 bytes: silence every sample after it.
        std::fill(c.file.begin() + 44, c.file.end(), '\0');
        const auto after = decoded.sound->samples();
        EXPECT_EQ(after == before, !c.inPlace);
        if (c.inPlace) {
            EXPECT_EQ(after, std::vector<float>(before.size(), 0.0f));
        }
    }
    EXPECT_EQ(WavDecoder::decodeInPlace("").error, "WAV: not a RIFF WAVE file");
}

TEST(WavDecoder, RefusesWhatItCannotRead) {
    std::string noFormat = "RIFF";
    put32(noFormat, 4);
    noFormat += "WAVE";
    std::string dataFirst = "RIFF";
    // Counts what follows the size field: "WAVE", "data" and the data chunk's own four-byte
    // length.
    put32(dataFirst, 12);
    dataFirst += "WAVEdata";
    put32(dataFirst, 0);
    // One byte per sample at 8000 Hz makes this 301 seconds.
    std::string longSound = wavFile(1, 1, 8000, 8, std::string(8000 * 301, '\x80'));
    struct Case {
        const char* label;
        std::string file;
        const char* error;
    } cases[] = {
        {"empty", "", "WAV: not a RIFF WAVE file"},
        {"another format", std::string("\x89PNG\r\n\x1A\n....", 12), "WAV: not a RIFF WAVE file"},
        {"no format", noFormat, "WAV: no format chunk"},
        {"samples first", dataFirst, "WAV: samples before the format"},
        {"no samples", wavFile(1, 1, 44100, 16, "").substr(0, 36), "WAV: no samples"},
        {"compressed", wavFile(2, 1, 44100, 4, "ab"), "WAV: compressed samples are not supported"},
        {"three channels", wavFile(1, 3, 44100, 16, pcm16({1, 2, 3})), "WAV: only mono and stereo are supported"},
        {"rate zero", wavFile(1, 1, 0, 16, pcm16({1})), "WAV: sample rate out of range"},
        {"rate too high", wavFile(1, 1, 400000, 16, pcm16({1})), "WAV: sample rate out of range"},
        {"12-bit", wavFile(1, 1, 44100, 12, "ab"), "WAV: unsupported sample size"},
        {"64-bit float", wavFile(3, 1, 44100, 64, std::string(8, '\0')), "WAV: unsupported sample size"},
        {"too long", longSound, "WAV: sound too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto decoded = WavDecoder::decode(c.file);
        EXPECT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error, c.error);
    }
    // A format chunk that claims more than the file holds.
    std::string cut = wavFile(1, 1, 44100, 16, pcm16({1})).substr(0, 30);
    // Of the 30 bytes kept, 12 are the RIFF header and 8 the chunk's own header, leaving 10 of the
    // 16 format bytes it announces.
    EXPECT_EQ(WavDecoder::decode(cut).error, "WAV: broken format chunk");
}
