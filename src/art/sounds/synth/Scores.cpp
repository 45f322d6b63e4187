#include "art/sounds/synth/Scores.hpp"

#include "art/sounds/GameSounds.hpp"
#include "art/sounds/synth/SoundSynth.hpp"

#include <array>
#include <cmath>

namespace art {

namespace {

using S = SoundSynth;
constexpr double TAU = 2 * S::PI;

// A bell-like note: a few slightly stretched partials, the high ones dying first; the last quarter
// fades to silence, so a note cut at its length does not click.
std::vector<double> bell(double hz, double seconds, double tau) {
    constexpr std::array<std::array<double, 3>, 4> partials{{{1.0, 1.0, 1.0}, {2.01, 0.32, 0.55}, {3.02, 0.14, 0.3}, {4.23, 0.06, 0.18}}};
    return S::voice(seconds, [=](double t) {
        double s = 0;
        for (const auto& p : partials) s += p[1] * std::sin(TAU * hz * p[0] * t) * S::pluck(t, 0.002, tau * p[2]);
        return s * S::pad(t, 1e-4, seconds, seconds / 4);
    });
}

// A soft brass-like tone: harmonics whose brightness opens with the attack, a late gentle vibrato.
std::vector<double> horn(double hz, double length, double release) {
    return S::voice(length, [=, phase = 0.0](double t) mutable {
        double vibrato = t > 0.15 ? 1 + 0.003 * std::sin(TAU * 5.2 * t) : 1;
        phase += TAU * hz * vibrato / S::RATE;
        double bright = std::min(1.0, t / 0.05);
        double s = 0;
        for (int h = 1; h <= 6; ++h) s += std::sin(phase * h) / std::pow(h, 1.6 - 0.5 * bright);
        return s * S::pad(t, 0.018, length, release);
    });
}

} // namespace

// A soft bubble pop: a sine whose pitch drops fast, with a breath of filtered noise on the attack.
std::vector<float> Scores::pop() {
    S out(0.14, false);
    S::Noise noise(7);
    S::Filter filter;
    auto body = S::voice(0.14, [phase = 0.0](double t) mutable {
        double hz = 260 + 620 * std::exp(-t / 0.016);
        phase += TAU * hz / S::RATE;
        return (std::sin(phase) + 0.18 * std::sin(2 * phase)) * S::pluck(t, 0.0015, 0.028);
    });
    auto air = S::voice(0.03, [&](double t) {
        filter.step(noise.next(), 2500, 0.7);
        return filter.low() * std::exp(-t / 0.004);
    });
    out.mix(body, 0, 1.0);
    out.mix(air, 0, 0.35);
    out.fadeOut(0.02);
    out.normalize(0.7);
    return out.interleaved();
}

// A subtle tick: a short high partial over a small wooden body.
std::vector<float> Scores::buttonClick() {
    S out(0.05, false);
    S::Noise noise(11);
    S::Filter filter;
    auto tick = S::voice(0.05, [](double t) {
        return std::sin(TAU * 1750 * t) * S::pluck(t, 0.0004, 0.0045) +
               0.55 * std::sin(TAU * 620 * t) * S::pluck(t, 0.0008, 0.011);
    });
    auto snap = S::voice(0.01, [&](double t) {
        filter.step(noise.next(), 5000, 0.8);
        return filter.band() * std::exp(-t / 0.0015);
    });
    out.mix(tick, 0, 1.0);
    out.mix(snap, 0, 0.5);
    out.fadeOut(0.01);
    out.normalize(0.45);
    return out.interleaved();
}

// A bright rising chime: C E G C in bells, spread across the stereo field, with a short echo.
std::vector<float> Scores::winMagicHand() {
    S out(1.1, false);
    constexpr std::array<int, 4> notes{84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        double tail = i + 1 == notes.size() ? 0.42 : 0.28;
        out.mix(bell(S::noteHz(notes[i]), 1.1 - 0.075 * double(i), tail), std::size_t(0.075 * double(i) * S::RATE),
                0.8, -0.45 + 0.3 * double(i));
    }
    // A faint sparkle above the last note.
    out.mix(bell(S::noteHz(103), 0.4, 0.08), std::size_t(0.3 * S::RATE), 0.18, 0.3);
    out.echo(0.11, 0.28, 3, 0.5);
    out.fadeOut(0.15);
    out.normalize(0.75);
    return out.interleaved();
}

// A short airy whoosh sweeping left to right, rising in pitch, with a soft glint at its end.
std::vector<float> Scores::useMagicHand() {
    constexpr double LENGTH = 0.5;
    S out(LENGTH + 0.15, false);
    S::Noise noise(23);
    S::Filter filter, soften;
    auto whoosh = S::voice(LENGTH, [&](double t) {
        double x = t / LENGTH;
        double cutoff = 400 + 2400 * std::sin(S::PI / 2 * std::min(1.0, x * 1.2));
        filter.step(noise.next(), cutoff, 2.5);
        // A second pole pair above the band keeps the hiss out.
        soften.step(filter.band(), cutoff * 1.5, 0.7);
        double rise = std::min(1.0, t / 0.17);
        double env = x < 0.34 ? rise * rise : std::pow(std::cos(S::PI / 2 * (x - 0.34) / 0.66), 2);
        return soften.low() * env;
    });
    // Mixed in slices so that the pan follows the sweep.
    constexpr std::size_t SLICE = 512;
    for (std::size_t at = 0; at < whoosh.size(); at += SLICE) {
        std::vector<double> piece(whoosh.begin() + std::ptrdiff_t(at),
                                  whoosh.begin() + std::ptrdiff_t(std::min(whoosh.size(), at + SLICE)));
        double x = double(at) / double(whoosh.size());
        out.mix(piece, at, 1.0, -0.6 + 1.2 * x);
    }
    out.mix(bell(S::noteHz(93), 0.3, 0.07), std::size_t(0.36 * S::RATE), 0.12, 0.5);
    out.fadeOut(0.05);
    out.normalize(0.6);
    return out.interleaved();
}

// A small fanfare: G C E G, a step back to E, then a held C major chord over a low C.
std::vector<float> Scores::endLevel() {
    S out(2.0, false);
    struct Note {
        double at, length;
        int midi;
        double pan;
    };
    constexpr std::array<Note, 5> lead{{{0.00, 0.14, 67, -0.2}, {0.14, 0.14, 72, -0.1}, {0.28, 0.14, 76, 0.0},
                                        {0.42, 0.30, 79, 0.1}, {0.74, 0.13, 76, 0.0}}};
    for (const auto& n : lead) out.mix(horn(S::noteHz(n.midi), n.length, 0.05), std::size_t(n.at * S::RATE), 0.55, n.pan);
    constexpr std::array<int, 4> chord{72, 76, 79, 84};
    for (std::size_t i = 0; i < chord.size(); ++i)
        out.mix(horn(S::noteHz(chord[i]), 1.05, 0.6), std::size_t(0.88 * S::RATE), 0.34, -0.3 + 0.2 * double(i));
    out.mix(horn(S::noteHz(48), 1.05, 0.6), std::size_t(0.88 * S::RATE), 0.4);
    out.mix(bell(S::noteHz(96), 0.8, 0.25), std::size_t(0.88 * S::RATE), 0.22, 0.35);
    out.echo(0.13, 0.2, 2, 0.5);
    out.fadeOut(0.12);
    out.normalize(0.75);
    return out.interleaved();
}

// A calm loop in C: pads on a four-chord progression, a soft bass, a bell arpeggio with echoes, a
// light shaker. Everything is rendered into a looping buffer, so the tails of the last bar run on
// into the first and the loop has no seam.
std::vector<float> Scores::musicGamePlay() {
    constexpr double BEAT = 60.0 / 84.0;
    constexpr double BAR = 4 * BEAT;
    S out(GameSounds::MUSIC_SECONDS, true);
    S arp(GameSounds::MUSIC_SECONDS, true);

    struct Chord {
        int bass;
        std::array<int, 4> pad;
        std::array<int, 5> arp;
    };
    constexpr std::array<Chord, 8> bars{{
        {36, {60, 64, 67, 71}, {72, 76, 79, 83, 86}}, // Cmaj7
        {45, {57, 60, 64, 67}, {69, 72, 76, 79, 81}}, // Am7
        {41, {57, 60, 64, 65}, {69, 72, 76, 77, 81}}, // Fmaj7
        {43, {55, 59, 62, 64}, {67, 71, 74, 76, 79}}, // G6
        {36, {60, 64, 67, 71}, {72, 76, 79, 83, 84}}, // Cmaj7
        {40, {55, 59, 62, 64}, {67, 71, 74, 76, 79}}, // Em7
        {41, {57, 60, 64, 65}, {69, 72, 76, 77, 81}}, // Fmaj7
        {43, {55, 60, 62, 67}, {67, 72, 74, 79, 74}}, // Gsus4
    }};
    constexpr std::array<int, 8> pattern{0, 2, 1, 3, 2, 4, 3, 1};

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const auto& chord = bars[b];
        double start = double(b) * BAR;
        // Pads overlap the next bar a little and fade slowly.
        for (std::size_t k = 0; k < chord.pad.size(); ++k) {
            double hz = S::noteHz(chord.pad[k]);
            double pan = -0.5 + double(k) / 3.0;
            auto pad = S::voice(BAR + 0.8, [hz](double t) {
                double wobble = 1 + 0.25 * std::sin(TAU * 0.35 * t);
                return (std::sin(TAU * hz * t) + 0.6 * std::sin(TAU * hz * 1.004 * t) +
                        0.12 * std::sin(TAU * hz * 2 * t)) *
                       wobble * S::pad(t, 0.9, BAR + 0.8, 1.2);
            });
            out.mix(pad, std::size_t(start * S::RATE), 0.05, pan);
        }
        // Bass on beats one and three, a passing note before the next bar.
        std::array<std::pair<double, int>, 3> bass{{{0, chord.bass}, {2 * BEAT, chord.bass + 7}, {3.5 * BEAT, chord.bass + 12}}};
        for (const auto& [at, midi] : bass) {
            double hz = S::noteHz(midi);
            auto voice = S::voice(1.6, [hz](double t) {
                return (std::sin(TAU * hz * t) + 0.25 * std::sin(TAU * 2 * hz * t)) * S::pluck(t, 0.01, 0.38) *
                       S::pad(t, 0.005, 1.6, 0.3);
            });
            out.mix(voice, std::size_t((start + at) * S::RATE), midi == chord.bass ? 0.2 : 0.13);
        }
        // Bells in eighths through the chord's tones.
        for (std::size_t e = 0; e < pattern.size(); ++e) {
            int midi = chord.arp[std::size_t(pattern[e])];
            double pan = e % 2 ? 0.35 : -0.35;
            arp.mix(bell(S::noteHz(midi), 0.9, 0.22), std::size_t((start + double(e) * BEAT / 2) * S::RATE),
                    e == 0 ? 0.11 : 0.08, pan);
        }
    }
    // A dotted-eighth echo on the bells, wrapped around the loop like everything else.
    arp.echo(0.75 * BEAT, 0.35, 4, 0.6);
    out.add(arp, 1.0);

    // A soft shaker on the off-beats.
    S::Noise noise(5);
    S::Filter filter;
    for (int e = 0; e < 64; ++e) {
        if (e % 2 == 0) continue;
        auto shake = S::voice(0.06, [&](double t) {
            double n = noise.next();
            filter.step(n, 7000, 0.7);
            return (n - filter.low()) * S::pluck(t, 0.004, 0.012);
        });
        out.mix(shake, std::size_t(double(e) * BEAT / 2 * S::RATE), e % 4 == 3 ? 0.045 : 0.03, e % 4 == 3 ? 0.4 : -0.4);
    }
    out.normalize(0.8);
    return out.interleaved();
}

std::vector<float> Scores::render(const std::string& name) {
    if (name == GameSounds::POP) return pop();
    if (name == GameSounds::BUTTON_CLICK) return buttonClick();
    if (name == GameSounds::WIN_MAGIC_HAND) return winMagicHand();
    if (name == GameSounds::USE_MAGIC_HAND) return useMagicHand();
    if (name == GameSounds::END_LEVEL) return endLevel();
    if (name == GameSounds::MUSIC_GAMEPLAY) return musicGamePlay();
    return {};
}

} // namespace art
