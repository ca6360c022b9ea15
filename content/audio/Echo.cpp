#include "content/audio/Echo.h"
#include "content/audio/Filter.h"
#include <cmath>

namespace Synth {
void ApplyEcho(std::vector<float>& signal, float sampleRate, float delaySeconds, float feedback, float wet,
               float dampingHz) {
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * sampleRate));
    if (delay == 0 || delay >= signal.size()) return;
    std::vector<float> line(delay, 0.0f);
    OnePole damp;
    damp.SetCutoff(dampingHz, sampleRate);
    size_t pos = 0;
    for (float& s : signal) {
        const float repeated = line[pos];
        line[pos] = damp.Lowpass(s + repeated * feedback);
        s += repeated * wet;
        if (++pos == delay) pos = 0;
    }
}

namespace {
// Lengths tuned for 44.1 kHz, scaled to the actual rate; mutually prime-ish so
// the repeats do not line up into a metallic tone.
constexpr int CombLengths[4] = {1116, 1277, 1422, 1557};
constexpr int AllpassLengths[2] = {556, 341};
} // namespace

void ApplyReverb(std::vector<float>& signal, float sampleRate, float size, float wet) {
    // The tail runs at half the rate: it is dark anyway, and this loop would
    // otherwise be the most expensive part of a song.
    const size_t half = signal.size() / 2;
    const float scale = sampleRate * 0.5f / 44100.0f;
    // One block of memory for all six lines, walked with plain indices: this
    // loop runs over every sample of every song.
    int combLength[4], allpassLength[2];
    int total = 0;
    for (int i = 0; i < 4; ++i)
        total += combLength[i] = static_cast<int>(static_cast<float>(CombLengths[i]) * scale) + 1;
    for (int i = 0; i < 2; ++i)
        total += allpassLength[i] = static_cast<int>(static_cast<float>(AllpassLengths[i]) * scale) + 1;
    std::vector<float> memory(static_cast<size_t>(total), 0.0f);
    float* comb[4];
    float* allpass[2];
    float* next = memory.data();
    for (int i = 0; i < 4; ++i) {
        comb[i] = next;
        next += combLength[i];
    }
    for (int i = 0; i < 2; ++i) {
        allpass[i] = next;
        next += allpassLength[i];
    }
    int combPos[4] = {0, 0, 0, 0}, allpassPos[2] = {0, 0};
    float store[4] = {0, 0, 0, 0};
    const float feedback = 0.7f + 0.28f * size;
    const float damp = 0.3f;
    float previousOut = 0.0f;
    // Back at the full rate the tail would carry mirror images of itself near
    // the top of the band (faint whistles); a gentle lowpass removes them.
    Svf smooth;
    smooth.Set(sampleRate * 0.18f, 0.7f, sampleRate);
    for (size_t i = 0; i < half; ++i) {
        const float in = (signal[2 * i] + signal[2 * i + 1]) * 0.05f;
        float out = 0.0f;
        for (int c = 0; c < 4; ++c) {
            float& cell = comb[c][combPos[c]];
            const float delayed = cell;
            store[c] = delayed * (1.0f - damp) + store[c] * damp;
            cell = in + store[c] * feedback;
            if (++combPos[c] == combLength[c]) combPos[c] = 0;
            out += delayed;
        }
        for (int a = 0; a < 2; ++a) {
            float& cell = allpass[a][allpassPos[a]];
            const float buffered = cell;
            cell = out + buffered * 0.5f;
            if (++allpassPos[a] == allpassLength[a]) allpassPos[a] = 0;
            out = buffered - out;
        }
        signal[2 * i] += smooth.Process((previousOut + out) * 0.5f).low * wet;
        signal[2 * i + 1] += smooth.Process(out).low * wet;
        previousOut = out;
    }
}
} // namespace Synth
