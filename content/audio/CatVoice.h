#pragma once
// A small cat voice: a buzzing source at a gliding pitch shaped by three
// formant resonances that move between vowel colours ("i", "a", "u"), with
// breath noise and an optional rolled-"r" flutter for trills.
#include "content/audio/Envelope.h"
#include <cstdint>
#include <vector>

namespace Synth {
struct VoiceShape {
    float duration = 0.5f;
    Curve pitch;          // fundamental in Hz
    Curve vowel;          // 0 "i", 1 "a", 2 "u" (closed, nasal-ish)
    Curve loudness;       // 0..1
    float trillHz = 0.0f; // flutter rate of a rolled "rr"; 0 for none
    Curve trillDepth;     // 0..1 of the loudness taken by the flutter
    float breath = 0.06f; // share of aspiration noise
    float vibratoHz = 6.0f;
    float vibratoDepth = 0.012f; // fraction of the pitch
};

// Samples SingVoice makes for `shape`.
int VoiceSampleCount(const VoiceShape& shape, float sampleRate);
std::vector<float> SingVoice(const VoiceShape& shape, float sampleRate, uint32_t seed);
} // namespace Synth
