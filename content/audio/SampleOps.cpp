/*
 * Finishes a rendered buffer in place and moves it into a clip. The order of steps matters to
 * callers: removing the offset changes the peak, so it goes before scaling, and the fades go last
 * so that nothing lifts the ends off zero.
 */
#include "content/audio/SampleOps.h"
#include "content/audio/Filter.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace Synth {
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
    const float now = Peak(samples);
    // Silent and empty buffers stop here, before a division by zero.
    if (now <= 0.0f) return;
    const float gain = peak / now;
    for (float& s : samples)
        s *= gain;
}

void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples) {
    const int n = static_cast<int>(samples.size());
    // Clamping keeps short clips in bounds; where the two ramps overlap, their weights multiply.
    fadeInSamples = std::min(fadeInSamples, n);
    fadeOutSamples = std::min(fadeOutSamples, n);
    for (int i = 0; i < fadeInSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fadeInSamples);
        samples[static_cast<size_t>(i)] *= t * t;
    }
    for (int i = 0; i < fadeOutSamples; ++i) {
        // The last sample gets weight 0 exactly.
        const float t = static_cast<float>(i) / static_cast<float>(fadeOutSamples);
        samples[static_cast<size_t>(n - 1 - i)] *= t * t;
    }
}

void RemoveDc(std::vector<float>& samples, float sampleRate) {
    // The filter follows what moves slower than about 20 Hz, and Highpass subtracts it.
    OnePole dc;
    dc.SetCutoff(20.0f, sampleRate);
    for (float& s : samples)
        s = dc.Highpass(s);
}

AudioClipPtr MakeClip(std::string name, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    return clip;
}
} // namespace Synth
