#pragma once
#include <string>
#include <vector>

namespace art {

// The six sounds of art::GameSounds as the build renders them: short envelopes and oscillators, the
// gameplay music a seamless loop. Only the build-time renderer (and its bench) link this; the game
// plays the rendered files compiled into it.
class Scores {
public:
    // Interleaved stereo samples at 44100 Hz of one symbol; empty for a name that is not one of the six.
    static std::vector<float> render(const std::string& name);

private:
    static std::vector<float> pop();
    static std::vector<float> buttonClick();
    static std::vector<float> winMagicHand();
    static std::vector<float> useMagicHand();
    static std::vector<float> endLevel();
    static std::vector<float> musicGamePlay();
};

} // namespace art
