/*
 * Draws short effects as sums of simple layers: noise bursts, decaying sines, gliding tones,
 * instrument notes and a synthesised cat voice. A Make function settles only the name, the length
 * and a drawing function; the drawing runs later, when the clip is first heard, on a buffer of
 * that length. Layers go in first, echo or reverb follows where there is one, and Finish comes
 * last because it sets the final peak and edges. Noise and voices take fixed seeds, and the
 * effects share no mutable state.
 */
#include "content/audio/SoundEffects.h"
#include "content/audio/CatVoice.h"
#include "content/audio/Echo.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/SampleOps.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace Synth;

namespace SoundEffects {
namespace {
constexpr float Rate = static_cast<float>(SampleRate);

// Both the length a clip announces and the buffer drawn for it go through this conversion, so the
// two agree; 0.1 s gives 4410 either way. Times must not be negative, since the result is
// unsigned.
size_t Samples(float seconds) {
    return static_cast<size_t>(SecondsToSamples(seconds, Rate));
}

Buffer Silence(float seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

// Every effect ends the same way: no offset, no edge clicks, a common loudness.
Buffer Finish(Buffer samples, float peak, float fadeInSeconds = 0.002f, float fadeOutSeconds = 0.01f) {
    // The order matters: removing the offset can change the peak, so it precedes Normalize, and
    // the fades come last so nothing lifts the ends off zero again. A peak that falls inside a
    // fade ends up below `peak`, which is why sharp sounds pass a very short fade-in.
    RemoveDc(samples, Rate);
    Normalize(samples, peak);
    FadeEdges(samples, SecondsToSamples(fadeInSeconds, Rate), SecondsToSamples(fadeOutSeconds, Rate));
    return samples;
}

// An effect of a set length, drawn into silence of that length the first time it is heard.
AudioClipPtr Later(std::string name, float seconds, std::function<Buffer(Buffer silence)> draw) {
    // `draw` must return as many samples as it was given, because the clip's length is already
    // fixed here.
    return AudioClip::Deferred(std::move(name), SampleRate, Samples(seconds),
                               [seconds, draw = std::move(draw)] { return draw(Silence(seconds)); });
}

// A cat sound: the voice and `tailSeconds` of room for its echo, finished by
// `finish` the first time it is heard.
AudioClipPtr Voiced(std::string name, const VoiceShape& voice, uint32_t seed, float tailSeconds,
                    std::function<Buffer(Buffer)> finish) {
    // The length is promised before anything is sung, so it relies on SingVoice returning exactly
    // VoiceSampleCount samples.
    const size_t count = static_cast<size_t>(VoiceSampleCount(voice, Rate)) + Samples(tailSeconds);
    // The voice is captured by copy: the caller's VoiceShape is a local that is gone by the time
    // this runs.
    return AudioClip::Deferred(std::move(name), SampleRate, count,
                               [voice, seed, tailSeconds, finish = std::move(finish)] {
                                   Buffer out = SingVoice(voice, Rate, seed);
                                   // Zeros after the voice give the reverb in `finish` somewhere
                                   // to ring; without them it would be cut off with the last sung
                                   // sample.
                                   out.resize(out.size() + Samples(tailSeconds), 0.0f);
                                   return finish(std::move(out));
                               });
}

// A burst of coloured noise: the mechanical part of clicks and shutters.
void AddNoiseBurst(Buffer& out, int start, float centreHz, float q, float tau, float level, uint32_t seed) {
    Noise noise(seed);
    Svf band;
    band.Set(centreHz, q, Rate);
    Decay d(tau, Rate);
    // Stops after eight time constants, where an exponential decay is down to about 0.0003 of its
    // start, or at the end of the buffer if that is sooner. A `start` past the end makes n
    // negative and adds nothing; a negative `start` is not allowed.
    const int n = std::min(static_cast<int>(out.size()) - start, SecondsToSamples(tau * 8.0f, Rate));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(start + i)] += band.Process(noise.Next()).band * d.Next() * level;
}

// Adds a decaying sine of fixed pitch on top of what the buffer holds, so pings and bursts may
// overlap in any order. It has the same limits on `start` and length as AddNoiseBurst.
void AddPing(Buffer& out, int start, float hz, float tau, float level) {
    Phasor p;
    Decay d(tau, Rate);
    const int n = std::min(static_cast<int>(out.size()) - start, SecondsToSamples(tau * 8.0f, Rate));
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(start + i)] += Sine(p.Advance(hz, Rate)) * d.Next() * level;
}

// A tone over the whole buffer whose pitch glides along `pitch`, with a faint fifth above for shimmer.
Buffer Sweep(Buffer out, const Curve& pitch, const Curve& loudness, float brightness) {
    // Each phasor carries its phase from sample to sample, so the tone stays continuous while its
    // frequency glides.
    Phasor a, b, wobble;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        // The wobble moves the pitch by 1 percent either way, 18 times a second: 520 Hz swings
        // between about 515 and 525.
        const float hz = pitch.At(t) * (1.0f + 0.01f * Sine(wobble.Advance(18.0f, Rate)));
        const float v = Sine(a.Advance(hz, Rate)) + brightness * Sine(b.Advance(hz * 1.5f, Rate));
        // Overwrites instead of adding, so a sweep has to be the first layer. The sum can exceed
        // 1, up to 1.25 at brightness 0.25, and Finish scales it back.
        out[i] = v * loudness.At(t);
    }
    return out;
}
} // namespace

AudioClipPtr MakeClick() {
    return Later("click", 0.045f, [](Buffer out) {
        AddPing(out, 0, 2300.0f, 0.004f, 0.7f);
        AddNoiseBurst(out, 0, 5000.0f, 1.0f, 0.002f, 0.8f, 11);
        // Eight time constants would last 0.048 s, longer than the 0.045 s clip, so this ping runs
        // to the buffer's end and relies on the fade-out.
        AddPing(out, 0, 900.0f, 0.006f, 0.3f);
        // The default 2 ms fade-in would last as long as the noise burst's whole time constant and
        // blunt the attack, so this one takes 0.3 ms.
        return Finish(std::move(out), 0.7f, 0.0003f, 0.005f);
    });
}

AudioClipPtr MakePop() {
    return Later("pop", 0.1f, [](Buffer out) {
        Phasor p;
        Decay amp(0.025f, Rate);
        for (size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            // Rises from 300 Hz towards 1100 Hz, quickly at first: after 0.015 s it has covered 63
            // percent of the way, about 806 Hz.
            const float hz = 300.0f + 800.0f * (1.0f - std::exp(-t / 0.015f));
            out[i] = Sine(p.Advance(hz, Rate)) * amp.Next();
        }
        return Finish(std::move(out), 0.6f, 0.001f, 0.01f);
    });
}

AudioClipPtr MakeShutter() {
    return Later("shutter", 0.24f, [](Buffer out) {
        // First the mirror flips up, then the curtain snaps shut.
        AddNoiseBurst(out, 0, 2400.0f, 1.4f, 0.010f, 1.0f, 21);
        AddPing(out, 0, 170.0f, 0.02f, 0.5f);
        // The second hit starts at 75 ms, while the 170 Hz ping of the first is still fading, so
        // the two overlap.
        const int second = SecondsToSamples(0.075f, Rate);
        // This burst and the 1400 Hz one start on the same sample; separate seeds keep them from
        // being one noise filtered twice.
        AddNoiseBurst(out, second, 4200.0f, 2.0f, 0.007f, 0.9f, 22);
        AddPing(out, second, 3100.0f, 0.008f, 0.25f);
        // Would run for 0.24 s, but only 0.165 s of the clip is left after `second`; the 20 ms
        // fade-out hides the cut.
        AddNoiseBurst(out, second, 1400.0f, 3.0f, 0.03f, 0.2f, 23);
        return Finish(std::move(out), 0.8f, 0.0005f, 0.02f);
    });
}

AudioClipPtr MakeLaserOn() {
    return Later("laser_on", 0.3f, [](Buffer out) {
        const Curve pitch{{0.0f, 520.0f}, {0.16f, 1500.0f}, {0.3f, 1560.0f}};
        // Already down to half at 0.22 s, which leaves the end of the clip for the echo to be
        // heard.
        const Curve loud{{0.0f, 0.0f}, {0.01f, 0.8f}, {0.12f, 1.0f}, {0.22f, 0.5f}, {0.3f, 0.0f}};
        out = Sweep(std::move(out), pitch, loud, 0.25f);
        ApplyEcho(out, Rate, 0.045f, 0.3f, 0.3f, 5000.0f);
        return Finish(std::move(out), 0.6f);
    });
}

AudioClipPtr MakeLaserOff() {
    return Later("laser_off", 0.26f, [](Buffer out) {
        const Curve pitch{{0.0f, 1400.0f}, {0.18f, 380.0f}, {0.26f, 340.0f}};
        const Curve loud{{0.0f, 0.0f}, {0.01f, 1.0f}, {0.1f, 0.8f}, {0.26f, 0.0f}};
        out = Sweep(std::move(out), pitch, loud, 0.12f);
        return Finish(std::move(out), 0.55f);
    });
}

AudioClipPtr MakeJingle() {
    return Later("jingle", 1.9f, [](Buffer out) {
        // C major, up the chord and a bright landing with a sparkle on top.
        const int notes[] = {72, 76, 79, 84};
        // The notes start at 0, 0.085, 0.17 and 0.255 s; the landing at 0.38 s comes after a
        // slightly longer gap, which sets it apart from the run.
        for (int i = 0; i < 4; ++i)
            AddGlockenspiel(out, Rate, SecondsToSamples(0.085f * static_cast<float>(i), Rate),
                            MidiToHz(static_cast<float>(notes[i])), 0.8f);
        const int landing = SecondsToSamples(0.38f, Rate);
        for (int n : {84, 88, 91})
            AddGlockenspiel(out, Rate, landing, MidiToHz(static_cast<float>(n)), 0.55f);
        AddEPiano(out, Rate, landing, MidiToHz(60), 0.8f, 0.35f);
        AddEPiano(out, Rate, landing, MidiToHz(48), 0.8f, 0.3f);
        Noise sparkle(5);
        const int sparkleNotes[] = {96, 100, 103, 108};
        // Six quiet notes follow the landing chord at 60 ms intervals, from 0.44 s to 0.74 s into
        // the clip.
        for (int i = 0; i < 6; ++i) {
            const int at = landing + SecondsToSamples(0.06f * static_cast<float>(i + 1), Rate);
            AddGlockenspiel(out, Rate, at, MidiToHz(static_cast<float>(sparkleNotes[sparkle.Below(4)])),
                            0.18f + 0.1f * sparkle.Unit());
        }
        ApplyEcho(out, Rate, 0.16f, 0.35f, 0.3f, 4000.0f);
        ApplyReverb(out, Rate, 0.5f, 0.35f);
        // The long 0.3 s fade-out lets the echo and reverb die away before the fixed length ends
        // them.
        return Finish(std::move(out), 0.75f, 0.001f, 0.3f);
    });
}

AudioClipPtr MakeMeow(int variant) {
    VoiceShape v;
    if (variant == 0) {
        v.duration = 0.72f;
        // Points pair seconds with Hz. The last one sits at `duration`, so changing the duration
        // means retiming all three curves.
        v.pitch = {{0.0f, 600.0f}, {0.14f, 820.0f}, {0.32f, 880.0f}, {0.55f, 720.0f}, {0.72f, 520.0f}};
        v.vowel = {{0.0f, 2.0f}, {0.08f, 0.2f}, {0.26f, 1.0f}, {0.5f, 1.0f}, {0.7f, 2.0f}};
        v.loudness = {{0.0f, 0.0f},  {0.05f, 0.55f}, {0.14f, 1.0f},
                      {0.45f, 0.9f}, {0.64f, 0.45f}, {0.72f, 0.0f}};
    } else {
        // Any variant other than 0 lands here and is named meow_b, though its seed still follows
        // the number passed in.
        v.duration = 1.0f;
        v.pitch = {{0.0f, 470.0f}, {0.2f, 640.0f}, {0.45f, 700.0f}, {0.75f, 560.0f}, {1.0f, 420.0f}};
        v.vowel = {{0.0f, 2.0f}, {0.16f, 1.0f}, {0.6f, 0.9f}, {0.95f, 2.0f}};
        v.loudness = {{0.0f, 0.0f},  {0.08f, 0.6f},  {0.22f, 1.0f},
                      {0.6f, 0.85f}, {0.88f, 0.35f}, {1.0f, 0.0f}};
        // A little "mrr" at the start of the plaintive one.
        v.trillHz = 26.0f;
        // Falls to zero by 0.25 s, so the roll colours only the first quarter of the cry.
        v.trillDepth = {{0.0f, 0.7f}, {0.15f, 0.6f}, {0.25f, 0.0f}};
        v.vibratoDepth = 0.018f;
    }
    return Voiced(variant == 0 ? "meow_a" : "meow_b", v, static_cast<uint32_t>(100 + variant), 0.15f,
                  [](Buffer out) {
                      ApplyReverb(out, Rate, 0.2f, 0.15f);
                      return Finish(std::move(out), 0.8f, 0.003f, 0.03f);
                  });
}

AudioClipPtr MakeChirp(int variant) {
    VoiceShape v;
    v.breath = 0.04f;
    switch (variant) {
    case 0: // "mrrp?" rising
        v.duration = 0.3f;
        v.pitch = {{0.0f, 520.0f}, {0.22f, 880.0f}, {0.3f, 900.0f}};
        v.vowel = {{0.0f, 2.0f}, {0.18f, 1.0f}, {0.3f, 0.6f}};
        v.loudness = {{0.0f, 0.0f}, {0.03f, 0.8f}, {0.2f, 1.0f}, {0.3f, 0.0f}};
        v.trillHz = 28.0f;
        v.trillDepth = {{0.0f, 0.7f}, {0.16f, 0.5f}, {0.2f, 0.0f}};
        break;
    case 1: // two quick chirps
        v.duration = 0.3f;
        v.pitch = {{0.0f, 640.0f}, {0.1f, 980.0f}, {0.13f, 700.0f}, {0.26f, 1050.0f}};
        v.vowel = {{0.0f, 1.6f}, {0.08f, 0.5f}, {0.13f, 1.6f}, {0.24f, 0.4f}};
        // The dip to 0.03 at 0.125 s, just as the pitch drops back from 980 to 700 Hz, splits one
        // continuous voice into two chirps.
        v.loudness = {{0.0f, 0.0f},  {0.02f, 1.0f}, {0.09f, 0.7f}, {0.125f, 0.03f},
                      {0.15f, 1.0f}, {0.24f, 0.6f}, {0.3f, 0.0f}};
        break;
    case 2: // a long rolled trill
        v.duration = 0.5f;
        v.pitch = {{0.0f, 540.0f}, {0.25f, 680.0f}, {0.45f, 900.0f}, {0.5f, 880.0f}};
        v.vowel = {{0.0f, 2.0f}, {0.3f, 1.6f}, {0.5f, 0.8f}};
        v.loudness = {{0.0f, 0.0f}, {0.04f, 0.8f}, {0.4f, 1.0f}, {0.5f, 0.0f}};
        v.trillHz = 30.0f;
        v.trillDepth = {{0.0f, 0.85f}, {0.38f, 0.75f}, {0.46f, 0.0f}};
        break;
    // Takes variant 3 and any number outside 0 to 2; the clip's name and seed still use the number
    // as given.
    default: // "mrr-ow?" down then up
        v.duration = 0.38f;
        v.pitch = {{0.0f, 820.0f}, {0.14f, 600.0f}, {0.32f, 980.0f}, {0.38f, 960.0f}};
        v.vowel = {{0.0f, 0.4f}, {0.14f, 1.0f}, {0.3f, 0.3f}, {0.38f, 0.8f}};
        v.loudness = {{0.0f, 0.0f}, {0.03f, 1.0f}, {0.14f, 0.7f}, {0.3f, 1.0f}, {0.38f, 0.0f}};
        break;
    }
    return Voiced("chirp_" + std::to_string(variant), v, static_cast<uint32_t>(200 + variant), 0.1f,
                  [](Buffer out) {
                      ApplyReverb(out, Rate, 0.15f, 0.12f);
                      return Finish(std::move(out), 0.75f, 0.003f, 0.02f);
                  });
}
} // namespace SoundEffects
