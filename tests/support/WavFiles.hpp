#pragma once
#include <cstdint>
#include <string>

namespace wavtest {

inline void put16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A RIFF WAVE file with one format chunk and the given sample bytes; `declared` overrides the data
// chunk's announced size.
inline std::string wavFile(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                           const std::string& samples, std::int64_t declared = -1) {
    std::string fmt;
    put16(fmt, format);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, rate * channels * bits / 8);
    put16(fmt, channels * bits / 8);
    put16(fmt, bits);
    std::string body = "WAVE";
    body += "fmt ";
    put32(body, std::uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, declared < 0 ? std::uint32_t(samples.size()) : std::uint32_t(declared));
    body += samples;
    std::string out = "RIFF";
    put32(out, std::uint32_t(body.size()));
    return out + body;
}

// 16-bit samples in file order.
inline std::string pcm16(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) put16(s, unsigned(v) & 0xFFFF);
    return s;
}

} // namespace wavtest
