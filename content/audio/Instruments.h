#pragma once
// Instruments that add one note or hit into a buffer, starting at a sample.
// Each writes only its own span (its envelope's length, cut at the buffer's
// end), so rendering a song costs the sum of its notes, not notes × length.
//
//   std::vector<float> bus(seconds * rate);
//   Synth::AddMarimba(bus, rate, start, Synth::MidiToHz(67), 0.3f, 0.8f);
//   Synth::AddKick(bus, rate, start, 1.0f);
#include <cstdint>
#include <vector>

namespace Synth {
using Buffer = std::vector<float>;

// Pitched: `hz` the fundamental, `gate` seconds the key is held, `velocity` 0..1.
void AddEPiano(Buffer& out, float rate, int start, float hz, float gate, float velocity);
void AddMarimba(Buffer& out, float rate, int start, float hz, float gate, float velocity);
void AddGlockenspiel(Buffer& out, float rate, int start, float hz, float velocity);
void AddPluck(Buffer& out, float rate, int start, float hz, float gate, float velocity, uint32_t seed);
// A held chord, one frequency per note.
void AddPad(Buffer& out, float rate, int start, const std::vector<float>& chordHz, float gate,
            float velocity);
void AddFlute(Buffer& out, float rate, int start, float hz, float gate, float velocity, uint32_t seed);
void AddSoftLead(Buffer& out, float rate, int start, float hz, float gate, float velocity);
void AddBass(Buffer& out, float rate, int start, float hz, float gate, float velocity);

// Percussion.
void AddKick(Buffer& out, float rate, int start, float velocity);
void AddSnare(Buffer& out, float rate, int start, float velocity, uint32_t seed);
void AddHat(Buffer& out, float rate, int start, float velocity, bool open, uint32_t seed);
void AddShaker(Buffer& out, float rate, int start, float velocity, uint32_t seed);
void AddClave(Buffer& out, float rate, int start, float velocity);
} // namespace Synth
