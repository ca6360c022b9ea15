/*
 * Renders a voice into a buffer one sample at a time. The curves of the shape are read at the
 * current time, a sawtooth and filtered noise are summed into one source, and three bandpass
 * filters side by side colour it before the loudness is applied. Filters and phases carry state
 * from sample to sample, so the loop has to run in order.
 */
#include "content/audio/CatVoice.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include <algorithm>

namespace Synth {
namespace {
struct Formants {
    float f1, f2, f3;
};
// A cat's short vocal tract puts its resonances well above a person's.
constexpr Formants Vowels[3] = {
    {520.0f, 2600.0f, 3700.0f}, {1150.0f, 1850.0f, 3400.0f}, {560.0f, 1150.0f, 3000.0f}};

Formants VowelAt(float v) {
    v = std::clamp(v, 0.0f, 2.0f);
    // The index stops at 1 so that v = 2 still has an upper neighbour, reached with t = 1. At 1.5,
    // f1 is halfway from 1150 to 560, or 855.
    const int i = std::min(static_cast<int>(v), 1);
    const float t = v - static_cast<float>(i);
    const Formants& a = Vowels[i];
    const Formants& b = Vowels[i + 1];
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}
} // namespace

int VoiceSampleCount(const VoiceShape& shape, float sampleRate) {
    return std::max(static_cast<int>(shape.duration * sampleRate), 0);
}

std::vector<float> SingVoice(const VoiceShape& shape, float sampleRate, uint32_t seed) {
    const int count = VoiceSampleCount(shape, sampleRate);
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    Noise noise(seed);
    Phasor voicePhase, vibratoPhase, trillPhase;
    Svf f1, f2, f3;
    OnePole tilt, breathTone;
    breathTone.SetCutoff(4000.0f, sampleRate);
    // Slow random wander of the pitch: a real voice is never perfectly steady.
    float jitter = 0.0f;
    // Filter coefficients cost a tan each; refreshing them every few samples
    // is inaudible and keeps a meow cheap.
    constexpr int ControlEvery = 16;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // Sample 0 passes this test, so the filters are set before their first use.
        if (i % ControlEvery == 0) {
            const Formants f = VowelAt(shape.vowel.At(t));
            f1.Set(f.f1, 5.0f, sampleRate);
            f2.Set(f.f2, 7.0f, sampleRate);
            f3.Set(f.f3, 8.0f, sampleRate);
            // The pull toward zero keeps the random walk from drifting off pitch.
            jitter += (noise.Next() * 0.004f - jitter * 0.05f);
        }
        // Vibrato fades in over the first quarter second.
        const float vibrato = Sine(vibratoPhase.Advance(shape.vibratoHz, sampleRate)) * shape.vibratoDepth *
                              std::min(1.0f, t * 4.0f);
        const float hz = shape.pitch.At(t) * (1.0f + vibrato + jitter);
        tilt.SetCutoff(hz * 2.5f, sampleRate);
        const float dt = hz / sampleRate;
        const float buzz = tilt.Lowpass(Saw(voicePhase.Advance(hz, sampleRate), dt));
        const float breath = breathTone.Lowpass(noise.Next()) * shape.breath * 4.0f;
        const float source = buzz + breath;
        const float shaped = f1.Process(source).band * 1.0f + f2.Process(source).band * 0.55f +
                             f3.Process(source).band * 0.25f;
        float gain = shape.loudness.At(t);
        if (shape.trillHz > 0.0f) {
            const float flutter = 0.5f + 0.5f * Sine(trillPhase.Advance(shape.trillHz, sampleRate));
            // With a depth of 0.8 the gain swings between full and a fifth.
            gain *= 1.0f - shape.trillDepth.At(t) * flutter;
        }
        out[static_cast<size_t>(i)] = shaped * gain;
    }
    return out;
}
} // namespace Synth
