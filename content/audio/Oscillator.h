#pragma once
// Oscillators over a phase measured in cycles (0..1). The sine comes from a
// table so that a minute of music costs a lookup per voice and sample, not a
// libm call; saw and square are band-limited with polyBLEP so high notes at a
// 22 kHz rate do not alias into harsh whistles.
#include <array>
#include <cmath>

namespace Synth {
inline constexpr float TwoPi = 6.28318530717958647692f;

namespace detail {
inline constexpr int SineTableSize = 4096;
std::array<float, SineTableSize + 1> MakeSineTable();
inline const std::array<float, SineTableSize + 1> sineTable = MakeSineTable();

// Correction of a naive step at the discontinuity, t in cycles, dt the
// phase increment per sample.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
} // namespace detail

// Truncation is one instruction everywhere; std::floor is a library call on
// baseline x86-64, and this runs several times per voice and sample.
inline float FastFloor(float x) {
    const float t = static_cast<float>(static_cast<int>(x));
    return t > x ? t - 1.0f : t;
}

inline float Wrap01(float phase) {
    return phase - FastFloor(phase);
}

inline float Sine(float phase) {
    const float x = Wrap01(phase) * detail::SineTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const float a = detail::sineTable[static_cast<size_t>(i)];
    return a + (detail::sineTable[static_cast<size_t>(i) + 1] - a) * f;
}

inline float Triangle(float phase) {
    const float p = Wrap01(phase);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

inline float Saw(float phase, float dt) {
    const float p = Wrap01(phase);
    return 2.0f * p - 1.0f - detail::PolyBlep(p, dt);
}

// For a phase already in 0..1, as a Phasor gives it.
inline float SawWrapped(float p, float dt) {
    return 2.0f * p - 1.0f - detail::PolyBlep(p, dt);
}

inline float Square(float phase, float dt) {
    const float p = Wrap01(phase);
    float v = p < 0.5f ? 1.0f : -1.0f;
    v += detail::PolyBlep(p, dt);
    v -= detail::PolyBlep(Wrap01(p + 0.5f), dt);
    return v;
}

// A running phase. Keeping it in 0..1 keeps float precision over long notes.
struct Phasor {
    float phase = 0.0f;
    float Advance(float frequency, float sampleRate) {
        const float now = phase;
        phase += frequency / sampleRate;
        if (phase >= 1.0f) phase -= FastFloor(phase);
        return now;
    }
};

inline float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
} // namespace Synth
