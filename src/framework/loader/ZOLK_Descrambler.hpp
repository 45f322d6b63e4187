#pragma once
#include <cstdint>
#include <string>

// Scrambled remote data: more than four bytes, led by the marker 0x0F 0x0E 0x0D 0x0E; every byte after
// the marker is XORed with the low 8 bits of a linear congruential sequence. The seed only obscures
// the data, it protects nothing, so it is an ordinary setting (SEED_SETTING), not a secret.
class ZOLK_Descrambler {
public:
    static inline const std::string SEED_SETTING = "loaderDescrambleSeed";
    static constexpr std::int32_t DEFAULT_SEED = 417391;

    static bool isScrambled(const std::string& bytes);
    // The bytes after the marker, descrambled with `seed`; the input unchanged when it is not scrambled.
    static std::string descramble(const std::string& bytes, std::int32_t seed);
    // The seed in force: the setting when it holds a 32-bit integer, else DEFAULT_SEED (logged).
    static std::int32_t seed();
    // One step of the sequence. The product is taken in double precision, as the data was made with
    // it, so for large states it is rounded before it wraps; exact integer arithmetic would differ.
    static std::int32_t next(std::int32_t state);
};
