#pragma once
// Whole-buffer steps that every generated clip ends with.
#include "engine/audio/AudioClip.h"
#include <string>
#include <vector>

namespace Synth {
float Peak(const std::vector<float>& samples);
// Scales so the loudest sample is `peak`; silence stays silence.
void Normalize(std::vector<float>& samples, float peak);
// Ramps the first and last samples so a clip starts and ends at exactly zero:
// a sound that begins or stops mid-wave clicks.
void FadeEdges(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples);
// Removes a constant offset that filters and asymmetric voices leave behind.
void RemoveDc(std::vector<float>& samples, float sampleRate);
AudioClipPtr MakeClip(std::string name, int sampleRate, std::vector<float> samples);
inline int SecondsToSamples(float seconds, float sampleRate) {
    return static_cast<int>(seconds * sampleRate + 0.5f);
}
} // namespace Synth
