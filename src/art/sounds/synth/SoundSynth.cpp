/*
 * Sums mono voices into two double-precision channels that start silent, so overlapping voices may
 * exceed 1 until normalize scales them. Envelopes, noise and the filter shape a voice before mix
 * places it by frame, gain and pan. Past the end, a looping buffer wraps by modulo while a
 * one-shot one drops the rest. fadeOut, echo and normalize work on what is already mixed, so they
 * follow the mixing, with normalize last for its peak to hold.
 */
#include "art/sounds/synth/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

namespace art {

// right_ takes its size from left_, which relies on left_ being declared first.
SoundSynth::SoundSynth(double seconds, bool looping)
    : left_(std::size_t(std::max(0.0, seconds) * RATE)), right_(left_.size()), looping_(looping) {}

void SoundSynth::add(std::size_t frame, double sample, double pan) {
    if (left_.empty()) return;
    if (frame >= left_.size()) {
        if (!looping_) return;
        frame %= left_.size();
    }
    // Pan 0 gives an angle of PI/4, where cosine times root 2 is 1, so a centred sample keeps its
    // level; a hard pan gives about 1.414 on one side and 0 on the other.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4.0;
    left_[frame] += sample * std::cos(angle) * std::sqrt(2.0);
    right_[frame] += sample * std::sin(angle) * std::sqrt(2.0);
}

void SoundSynth::mix(const std::vector<double>& voice, std::size_t at, double gain, double pan) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4.0;
    double gl = gain * std::cos(angle) * std::sqrt(2.0), gr = gain * std::sin(angle) * std::sqrt(2.0);
    std::size_t n = left_.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t f = at + i;
        if (f >= n) {
            if (!looping_) break;
            f %= n;
        }
        left_[f] += voice[i] * gl;
        right_[f] += voice[i] * gr;
    }
}

void SoundSynth::add(const SoundSynth& other, double gain) {
    for (std::size_t i = 0; i < other.left_.size(); ++i) {
        std::size_t f = i;
        if (f >= left_.size()) {
            if (!looping_ || left_.empty()) break;
            f %= left_.size();
        }
        left_[f] += other.left_[i] * gain;
        right_[f] += other.right_[i] * gain;
    }
}

void SoundSynth::fadeOut(double seconds) {
    std::size_t n = left_.size(), len = std::min(n, std::size_t(seconds * RATE));
    for (std::size_t i = 0; i < len; ++i) {
        // i counts back from the end, so the very last frame is multiplied by 0.
        double k = double(i) / double(len);
        left_[n - 1 - i] *= k;
        right_[n - 1 - i] *= k;
    }
}

void SoundSynth::echo(double delaySeconds, double feedback, int taps, double spread) {
    std::size_t n = left_.size();
    auto delay = std::size_t(delaySeconds * RATE);
    if (n == 0 || delay == 0) return;
    // Taps read this dry copy; reading the live channels would echo the echoes. With feedback 0.35
    // the gains run 0.35, 0.1225 and so on.
    const std::vector<double> dryL = left_, dryR = right_;
    double gain = 1;
    for (int k = 1; k <= taps; ++k) {
        gain *= feedback;
        std::size_t shift = delay * std::size_t(k);
        // Alternate taps lean to either side, for width.
        double toL = k % 2 ? 1 - spread : 1, toR = k % 2 ? 1 : 1 - spread;
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t to = i + shift;
            if (to >= n) {
                if (!looping_) break;
                to %= n;
            }
            left_[to] += dryL[i] * gain * toL;
            right_[to] += dryR[i] * gain * toR;
        }
    }
}

double SoundSynth::peak() const {
    double top = 0;
    for (std::size_t i = 0; i < left_.size(); ++i) top = std::max({top, std::abs(left_[i]), std::abs(right_[i])});
    return top;
}

void SoundSynth::normalize(double peak) {
    double top = this->peak();
    // A silent or empty buffer would divide by zero below.
    if (top <= 0) return;
    double k = peak / top;
    for (auto& s : left_) s *= k;
    for (auto& s : right_) s *= k;
}

std::vector<float> SoundSynth::interleaved() const {
    std::vector<float> out(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        out[2 * i] = float(left_[i]);
        out[2 * i + 1] = float(right_[i]);
    }
    return out;
}

double SoundSynth::pluck(double t, double attack, double tau) {
    if (t < 0) return 0;
    // The quarter sine reaches 1 just where the decay starts from 1, so the envelope has no jump.
    if (t < attack) return std::sin(PI / 2 * t / attack);
    return std::exp(-(t - attack) / tau);
}

double SoundSynth::pad(double t, double attack, double length, double release) {
    if (t < 0 || t >= length) return 0;
    double a = t < attack ? t / attack : 1.0;
    double r = t > length - release ? (length - t) / release : 1.0;
    // The smaller ramp wins when attack and release overlap.
    double e = std::min(a, r);
    return e * e * (3 - 2 * e); // smoothstep: no corner at either end
}

double SoundSynth::noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double SoundSynth::Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A non-zero state never becomes 0, so the largest value, 4294967295, maps to 1 and the
    // smallest to just above -1.
    return double(state_) / 2147483647.5 - 1.0;
}

void SoundSynth::Filter::step(double input, double cutoffHz, double q) {
    // The cutoff stops at 7350 Hz, where f reaches 1.
    double f = 2 * std::sin(PI * std::clamp(cutoffHz, 10.0, RATE / 6) / RATE);
    double high = input - low_ - band_ / std::max(q, 0.5);
    band_ += f * high;
    // Uses the band value just updated, so the order of these two lines matters.
    low_ += f * band_;
}

} // namespace art
