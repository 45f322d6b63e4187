#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// A small synthesiser for the game's sounds: a stereo float buffer at 44100 Hz into which voices are
// mixed, oscillators, envelopes, seeded noise and simple filters. A looping buffer wraps whatever
// runs past its end back to its start, so a loop rendered into it has no seam.
class SoundSynth {
public:
    static constexpr double RATE = 44100.0;
    static constexpr double PI = 3.14159265358979323846;

    SoundSynth(double seconds, bool looping);

    std::size_t frames() const { return left_.size(); }
    // Adds a mono sample at a frame with a pan in [-1, 1] (equal-power).
    void add(std::size_t frame, double sample, double pan = 0);
    // Adds `voice` (mono) from frame `at`.
    void mix(const std::vector<double>& voice, std::size_t at, double gain, double pan = 0);

    // Adds another buffer (of any length) from its first frame.
    void add(const SoundSynth& other, double gain);
    // Fades the last `seconds` to silence, so a one-shot sound ends without a click.
    void fadeOut(double seconds);
    // Circular echoes: each tap `delaySeconds` later at `feedback` times the one before.
    void echo(double delaySeconds, double feedback, int taps, double spread);
    // Scales so that the largest sample is `peak`.
    void normalize(double peak);
    double peak() const;
    // Interleaved stereo samples.
    std::vector<float> interleaved() const;

    // A mono voice of `seconds`: fn(t) for every frame.
    template <class F>
    static std::vector<double> voice(double seconds, F fn) {
        std::vector<double> v(std::size_t(seconds * RATE));
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = fn(double(i) / RATE);
        return v;
    }

    // Attack then exponential decay with time constant `tau`.
    static double pluck(double t, double attack, double tau);
    // Attack, hold at 1, release to 0 (linear ramps, smoothed).
    static double pad(double t, double attack, double length, double release);
    static double noteHz(int midi);

    // Uniform noise in [-1, 1] from a seeded generator, so every build is the same.
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
        double next();

    private:
        std::uint32_t state_;
    };

    // A state-variable filter: low-pass and band-pass outputs of one step.
    class Filter {
    public:
        void step(double input, double cutoffHz, double q);
        double low() const { return low_; }
        double band() const { return band_; }

    private:
        double low_ = 0, band_ = 0;
    };

private:
    std::vector<double> left_, right_;
    bool looping_;
};

} // namespace art
