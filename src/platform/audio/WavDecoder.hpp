#pragma once
#include "platform/audio/Sound.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct DecodedSound {
    std::shared_ptr<Sound> sound;
    std::string error;
    bool ok() const { return sound != nullptr; }
};

// Decodes a RIFF WAVE file in memory into a Sound: integer PCM of 8, 16, 24 or 32 bits or 32-bit
// float, mono or stereo, at 8000 to 192000 Hz (resampled to the mixer's rate). Anything else, and
// sounds longer than MAX_SECONDS, are refused with a reason; the bytes are only ever read as samples.
class WavDecoder {
public:
    static constexpr double MAX_SECONDS = 300;

    static DecodedSound decode(std::string_view bytes);
    // The same for bytes that outlive every use of the sound (a file compiled into the program): a
    // 16-bit stereo file at the mixer's rate is played from them where they are, with no copy; any
    // other file is decoded as above.
    static DecodedSound decodeInPlace(std::string_view bytes);
};

} // namespace platform
