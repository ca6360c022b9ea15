#pragma once
// Filters for shaping generated sound.
#include <cmath>

namespace Synth {
// First-order smoothing: the cheapest way to take the edge off a saw or to
// darken an echo.
struct OnePole {
    float a = 1.0f;
    float z = 0.0f;
    void SetCutoff(float hz, float sampleRate) { a = 1.0f - std::exp(-6.2831853f * hz / sampleRate); }
    float Lowpass(float x) {
        z += a * (x - z);
        return z;
    }
    float Highpass(float x) { return x - Lowpass(x); }
};

// Trapezoidal state-variable filter: stays stable while its cutoff moves every
// sample, which the gliding formants of a meow need.
struct Svf {
    struct Out {
        float low, band, high;
    };
    float a1 = 0, a2 = 0, a3 = 0, k = 1;
    float ic1 = 0, ic2 = 0;

    // q around 0.7 is flat; higher rings at the cutoff (a formant).
    void Set(float hz, float q, float sampleRate) {
        const float limit = 0.49f * sampleRate;
        const float g = std::tan(3.14159265f * (hz < limit ? hz : limit) / sampleRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    Out Process(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, v0 - k * v1 - v2};
    }
};
} // namespace Synth
