// The build step that renders the game's sounds: one 16-bit stereo WAV file at 44100 Hz per symbol,
// named after it, in the directory given. The game compiles these files in (src/art/sounds).
#include "art/sounds/GameSounds.hpp"
#include "art/sounds/synth/Scores.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void put16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The canonical form: a 16-byte format chunk, then the data chunk, 44 bytes of header in all.
std::string wavFile(const std::vector<float>& interleaved) {
    constexpr std::uint32_t RATE = 44100, CHANNELS = 2, BYTES = 2;
    std::string out = "RIFF";
    put32(out, std::uint32_t(36 + interleaved.size() * BYTES));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, CHANNELS);
    put32(out, RATE);
    put32(out, RATE * CHANNELS * BYTES);
    put16(out, CHANNELS * BYTES);
    put16(out, 8 * BYTES);
    out += "data";
    put32(out, std::uint32_t(interleaved.size() * BYTES));
    out.reserve(out.size() + interleaved.size() * BYTES);
    // The scale the decoder reads 16 bits with, so that a sample comes back within half a step.
    for (float s : interleaved) put16(out, unsigned(std::clamp(std::lround(double(s) * 32768), -32768L, 32767L)) & 0xFFFF);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    for (const auto& name : art::GameSounds::names()) {
        const std::string path = std::string(argv[1]) + "/" + name + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << wavFile(art::Scores::render(name));
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
