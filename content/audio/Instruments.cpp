/*
 * Synthesises single notes and drum hits and adds them to what the buffer already holds, so
 * overlapping notes simply sum. Each function bounds its work with Span, sets up oscillators,
 * filters and envelopes that live for that one call, then writes sample by sample from `start`. No
 * state passes between calls, so the same arguments give the same sound. `start` has to be zero or
 * more, because only the buffer's end is checked.
 */
#include "content/audio/Instruments.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include <algorithm>
#include <cmath>

namespace Synth {
namespace {
// Number of samples from `start` to write: the sound's length, cut at the end.
int Span(const Buffer& out, int start, float seconds, float rate) {
    // Half a second at a rate of 22000 wants 11000 samples; with 4000 left in the buffer it gets
    // 4000. A start past the end makes `room` negative, which becomes 0, so the caller's loop does
    // not run.
    const int wanted = static_cast<int>(seconds * rate);
    const int room = static_cast<int>(out.size()) - start;
    return std::max(0, std::min(wanted, room));
}

} // namespace

void AddEPiano(Buffer& out, float rate, int start, float hz, float gate, float velocity) {
    const float release = 0.2f;
    const int n = Span(out, start, gate + release, rate);
    // At least one sample, so the ramp makes the first sample zero at any rate.
    const int attack = std::max(1, static_cast<int>(0.004f * rate));
    const int held = static_cast<int>(gate * rate);
    Phasor carrier, modulator;
    // `fall` has a fifth of the release as its time constant, so it is down to e^-5, about 0.7%,
    // where the note is cut off.
    Decay index(0.35f, rate), ring(1.4f, rate), fall(release / 5.0f, rate);
    // The bell-like overtones of a high key would fold back from above the
    // rate's limit as whistles; high notes get a gentler modulation.
    const float depth = std::min(1.0f, 700.0f / hz);
    for (int i = 0; i < n; ++i) {
        // Phase modulation at the carrier's own frequency. The swing starts at 0.27 cycles and
        // settles towards 0.05, so the note opens bright and mellows; at 1400 Hz `depth` halves
        // both.
        const float mod = Sine(modulator.Advance(hz, rate)) * (0.05f + 0.22f * index.Next()) * depth;
        float env = ring.Next();
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        // `fall` is stepped only after the key lets go and its first value is 1, so the release
        // joins the ring without a jump.
        if (i >= held) env *= fall.Next();
        out[static_cast<size_t>(start + i)] += Sine(carrier.Advance(hz, rate) + mod) * velocity * env;
    }
}

void AddMarimba(Buffer& out, float rate, int start, float hz, float gate, float velocity) {
    const float release = 0.12f;
    // The gate is capped at 0.9 s, two time constants of the ring, where only about 14% of the
    // level is left. Longer notes would add work but little sound.
    const int n = Span(out, start, std::min(gate, 0.9f) + release, rate);
    const int held = static_cast<int>(std::min(gate, 0.9f) * rate);
    const int attack = std::max(1, static_cast<int>(0.002f * rate));
    Phasor p1, p4, p10;
    Decay ring(0.45f, rate), d4(0.06f, rate), d10(0.012f, rate), fall(release / 5.0f, rate);
    // The bar's high ping only where it stays below the rate's limit.
    const float ping = hz * 10.0f < rate * 0.45f ? 0.12f : 0.0f;
    for (int i = 0; i < n; ++i) {
        // The partials at 4 and 10 times the pitch fade with time constants of 60 ms and 12 ms
        // against 450 ms for the fundamental: a bright strike, then a nearly pure tone.
        const float v = Sine(p1.Advance(hz, rate)) + 0.3f * d4.Next() * Sine(p4.Advance(hz * 4.0f, rate)) +
                        ping * d10.Next() * Sine(p10.Advance(hz * 10.0f, rate));
        float env = ring.Next();
        if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
        if (i >= held) env *= fall.Next();
        out[static_cast<size_t>(start + i)] += v * velocity * env;
    }
}

void AddGlockenspiel(Buffer& out, float rate, int start, float hz, float velocity) {
    const int n = Span(out, start, 1.6f, rate);
    // A struck bar's overtones are not whole multiples; that is what makes it a bell.
    const float ratios[3] = {1.0f, 2.76f, 5.40f};
    const float levels[3] = {1.0f, 0.35f, 0.15f};
    const float taus[3] = {0.55f, 0.22f, 0.08f};
    for (int k = 0; k < 3; ++k) {
        const float f = hz * ratios[k];
        // Partials too near half the rate are dropped, as they could fold back. At a rate of 22000
        // the limit is 9900 Hz, so a 2000 Hz note loses its 10800 Hz partial.
        if (f > rate * 0.45f) continue;
        Phasor p;
        Decay d(taus[k], rate);
        for (int i = 0; i < n; ++i) {
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.001f * rate));
            out[static_cast<size_t>(start + i)] +=
                Sine(p.Advance(f, rate)) * levels[k] * d.Next() * attack * velocity;
        }
    }
}

void AddPluck(Buffer& out, float rate, int start, float hz, float gate, float velocity, uint32_t seed) {
    const float release = 0.1f;
    const int n = Span(out, start, gate + release, rate);
    if (n <= 0) return;
    // Karplus-Strong: a burst of noise circulating in a delay line one period
    // long, softened on every pass, decays into a plucked string.
    const float period = rate / hz;
    // Two slots more than the whole period, so the sample `whole` steps back and the one before it
    // are both still stored.
    const size_t length = static_cast<size_t>(period) + 2;
    std::vector<float> line(length, 0.0f);
    Noise noise(seed);
    OnePole soften;
    soften.SetCutoff(hz * 3.0f, rate);
    for (float& s : line)
        s = soften.Lowpass(noise.Next());
    const float frac = period - std::floor(period);
    const size_t whole = static_cast<size_t>(period);
    size_t write = 0;
    float last = 0.0f;
    const float loss = 0.996f;
    for (int i = 0; i < n; ++i) {
        // Adding `length` first keeps the unsigned subtraction from wrapping. With a period of
        // 100.25, `length` is 102 and `write` 0 reads slots 2 and 1; the blend takes a quarter of
        // the older one, which tunes the string between whole samples.
        const size_t r0 = (write + length - whole) % length;
        const size_t r1 = (r0 + length - 1) % length;
        const float delayed = line[r0] + (line[r1] - line[r0]) * frac;
        // Averaging neighbours wears the high overtones away first, and `loss` makes even the
        // lowest ones die out.
        const float y = 0.5f * (delayed + last) * loss;
        last = delayed;
        line[write] = y;
        write = (write + 1) % length;
        const float t = static_cast<float>(i) / rate;
        const float env = t <= gate ? 1.0f : std::max(0.0f, 1.0f - (t - gate) / release);
        out[static_cast<size_t>(start + i)] += y * velocity * env;
    }
}

void AddPad(Buffer& out, float rate, int start, const std::vector<float>& chordHz, float gate,
            float velocity) {
    const Adsr env{0.7f, 0.6f, 0.8f, 1.0f};
    const int n = Span(out, start, env.Length(gate), rate);
    constexpr size_t MaxVoices = 8;
    // The phase arrays are fixed, so only the first four notes of a chord sound. A triad uses six
    // voices; an empty chord adds silence.
    const size_t voices = std::min(chordHz.size() * 2, MaxVoices);
    // Two voices per note a few cents apart beat slowly against each other: a
    // warm chorus. One filter and one envelope serve the whole chord.
    const float detune = 1.0035f;
    float phase[MaxVoices], step[MaxVoices];
    for (size_t v = 0; v < voices; ++v) {
        // `v / 2` picks the note and `v % 2` the side it is detuned to. A 440 Hz note becomes
        // about 438.5 and 441.5 Hz, which beat three times a second.
        const float hz = chordHz[v / 2] * (v % 2 ? detune : 1.0f / detune);
        step[v] = hz / rate;
        // Spread starting phases (0.13, 0.50, 0.87, 0.24 and so on) keep the saws' jumps from
        // piling up on the first samples.
        phase[v] = 0.13f + 0.37f * static_cast<float>(v);
        phase[v] -= FastFloor(phase[v]);
    }
    Svf filter;
    Phasor wobble;
    const float level = 0.5f * velocity;
    for (int i = 0; i < n; ++i) {
        // Set() needs a tangent, so the cutoff moves only every 32 samples. The wobble therefore
        // advances 32 steps at once, sweeping between 450 and 950 Hz every four seconds.
        if (i % 32 == 0) {
            filter.Set(700.0f + 250.0f * Sine(wobble.phase), 0.8f, rate);
            wobble.Advance(0.25f * 32.0f, rate);
        }
        float sum = 0.0f;
        for (size_t v = 0; v < voices; ++v) {
            sum += SawWrapped(phase[v], step[v]);
            phase[v] += step[v];
            // SawWrapped needs a phase within 0..1; one subtraction is enough while the pitch is
            // below the sample rate.
            if (phase[v] >= 1.0f) phase[v] -= 1.0f;
        }
        const float t = static_cast<float>(i) / rate;
        out[static_cast<size_t>(start + i)] += filter.Process(sum).low * level * env.At(t, gate);
    }
}

void AddFlute(Buffer& out, float rate, int start, float hz, float gate, float velocity, uint32_t seed) {
    const Adsr env{0.06f, 0.12f, 0.85f, 0.15f};
    const int n = Span(out, start, env.Length(gate), rate);
    Phasor p, vib;
    Noise noise(seed);
    Svf breath;
    breath.Set(std::min(hz * 2.0f, rate * 0.4f), 2.0f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Vibrato creeps in after the note has settled, as a player's does.
        const float depth = 0.006f * std::clamp((t - 0.25f) * 3.0f, 0.0f, 1.0f);
        const float f = hz * (1.0f + depth * Sine(vib.Advance(5.0f, rate)));
        // The overtones reuse this one phase, so they follow the vibrato and stay locked to the
        // fundamental.
        const float ph = p.Advance(f, rate);
        const float v = Sine(ph) + 0.18f * Sine(2.0f * ph) + 0.06f * Sine(3.0f * ph) +
                        0.12f * breath.Process(noise.Next()).band;
        out[static_cast<size_t>(start + i)] += v * velocity * env.At(t, gate);
    }
}

void AddSoftLead(Buffer& out, float rate, int start, float hz, float gate, float velocity) {
    const Adsr env{0.01f, 0.18f, 0.6f, 0.1f};
    const int n = Span(out, start, env.Length(gate), rate);
    Phasor p, vib;
    OnePole tone;
    tone.SetCutoff(2200.0f, rate);
    // The edge correction uses the steady pitch; vibrato moves the real step by at most 0.4%.
    const float dt = hz / rate;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float f = hz * (1.0f + 0.004f * Sine(vib.Advance(5.5f, rate)) * std::min(1.0f, t * 3.0f));
        const float ph = p.Advance(f, rate);
        // Only the square needs `dt`: a triangle has corners but no jumps to smooth.
        const float v = 0.45f * Square(ph, dt) + 0.55f * Triangle(ph);
        out[static_cast<size_t>(start + i)] += tone.Lowpass(v) * velocity * env.At(t, gate);
    }
}

void AddBass(Buffer& out, float rate, int start, float hz, float gate, float velocity) {
    const Adsr env{0.006f, 0.25f, 0.55f, 0.08f};
    const int n = Span(out, start, env.Length(gate), rate);
    Phasor p;
    OnePole tone;
    tone.SetCutoff(600.0f, rate);
    const float dt = hz / rate;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float ph = p.Advance(hz, rate);
        // Only the saw goes through the low-pass; the sine and triangle keep the low end at full
        // weight.
        const float v = Sine(ph) + 0.3f * Triangle(ph) + 0.25f * tone.Lowpass(Saw(ph, dt));
        out[static_cast<size_t>(start + i)] += v * velocity * env.At(t, gate);
    }
}

void AddKick(Buffer& out, float rate, int start, float velocity) {
    const int n = Span(out, start, 0.45f, rate);
    Phasor p;
    Decay amp(0.16f, rate), sweep(0.035f, rate);
    for (int i = 0; i < n; ++i) {
        // The pitch drops from 155 Hz towards 45 Hz and is near 85 Hz after 35 ms; that fall is
        // the thump.
        const float f = 45.0f + 110.0f * sweep.Next();
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.002f * rate));
        out[static_cast<size_t>(start + i)] += Sine(p.Advance(f, rate)) * amp.Next() * attack * velocity;
    }
}

void AddSnare(Buffer& out, float rate, int start, float velocity, uint32_t seed) {
    const int n = Span(out, start, 0.3f, rate);
    Phasor p;
    Noise noise(seed);
    Decay body(0.05f, rate), rattle(0.075f, rate);
    Svf colour;
    colour.Set(3200.0f, 0.9f, rate);
    for (int i = 0; i < n; ++i) {
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.001f * rate));
        // The 190 Hz drum body fades faster than the noise, so the rattle outlasts the knock.
        const float v = 0.5f * Sine(p.Advance(190.0f, rate)) * body.Next() +
                        0.6f * colour.Process(noise.Next()).band * rattle.Next();
        out[static_cast<size_t>(start + i)] += v * attack * velocity;
    }
}

void AddHat(Buffer& out, float rate, int start, float velocity, bool open, uint32_t seed) {
    const int n = Span(out, start, open ? 0.35f : 0.08f, rate);
    Noise noise(seed);
    OnePole h1, h2;
    h1.SetCutoff(6000.0f, rate);
    h2.SetCutoff(6000.0f, rate);
    Decay amp(open ? 0.12f : 0.018f, rate);
    for (int i = 0; i < n; ++i) {
        // Two first-order high-passes in series cut the lows twice as steeply as one.
        const float v = h2.Highpass(h1.Highpass(noise.Next()));
        out[static_cast<size_t>(start + i)] += v * amp.Next() * velocity;
    }
}

void AddShaker(Buffer& out, float rate, int start, float velocity, uint32_t seed) {
    const int n = Span(out, start, 0.09f, rate);
    Noise noise(seed);
    Svf band;
    band.Set(std::min(6500.0f, rate * 0.4f), 1.2f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Beads swing up to the hit and rattle off: a rise, not a crack.
        const float env = t < 0.015f ? t / 0.015f : std::exp(-(t - 0.015f) / 0.025f);
        out[static_cast<size_t>(start + i)] += band.Process(noise.Next()).band * env * velocity;
    }
}

void AddClave(Buffer& out, float rate, int start, float velocity) {
    const int n = Span(out, start, 0.12f, rate);
    Phasor a, b;
    Decay d(0.025f, rate);
    for (int i = 0; i < n; ++i) {
        // A ramp under a millisecond avoids a click yet keeps the knock hard.
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.0008f * rate));
        const float v = Sine(a.Advance(1750.0f, rate)) + 0.4f * Sine(b.Advance(2650.0f, rate));
        out[static_cast<size_t>(start + i)] += v * d.Next() * attack * velocity;
    }
}
} // namespace Synth
