#pragma once
// A tiny tracker for the background music. A song is a tempo, a key, a chord
// progression and patterns written as 16 steps per bar; the melody is composed
// from a seed (chord tones on strong beats, steps between them, phrases that
// come home to the root), so each song is a few lines of data and renders the
// same every time.
//
//   Music::Song song;
//   song.bpm = 120; song.key = 67; song.progression = {0, 4, 5, 3};
//   song.kick = "x...x...x...x...";
//   AudioClipPtr clip = Music::Render(song);
//
// Pattern steps: 'x' a hit (or a melody onset), '-' hold the note, '.' rest.
// Bass steps: 'R' root, '3' third, '5' fifth, 'O' octave, '-' hold, '.' rest.
// Arpeggio steps: '0'..'3' the chord tone (3 the octave), '.' rest.
// Form letters: 'I' intro (two bars, no melody), 'A' and 'B' sections of one
// pass through `progression` / `bridge` with melody A / B, 'O' a closing bar
// that rings out to silence, so the track ends as cleanly as it starts.
#include "engine/audio/AudioClip.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Music {
inline constexpr int SampleRate = 22050;

enum class Lead { EPiano, Marimba, Flute, SoftLead };
enum class Harmony { Pad, PadAndPluck, PluckOnly, EPianoStabs };

struct Song {
    std::string name;
    float bpm = 90.0f;
    int key = 60;                 // MIDI note of the tonic; the scale is major
    std::vector<int> progression; // chord roots as scale degrees 0..6, one per bar
    std::vector<int> bridge;      // the B sections' progression
    std::string form = "IAABAO";
    Lead lead = Lead::EPiano;
    Harmony harmony = Harmony::Pad;
    bool calmMelody = true; // longer notes, fewer onsets
    int melodyHome = 12;    // semitones above the key where the tune's lowest degree sits
    std::string kick, snare, hat, openHat, shaker, clave;
    std::string bass = "R.......5.......";
    std::string arpeggio;   // for the pluck harmonies
    std::string stabs;      // for EPianoStabs
    float leadLevel = 0.5f; // mix levels, 0..1
    float harmonyLevel = 0.3f;
    float bassLevel = 0.5f;
    float drumLevel = 0.5f;
    uint32_t seed = 1;
};

// Seconds of music the song's form makes, closing ring-out included.
float Duration(const Song& song);
size_t SampleCount(const Song& song); // at SampleRate
std::vector<float> RenderSamples(const Song& song);
AudioClipPtr Render(const Song& song); // rendered now
// The song's clip, its length known at once, rendered the first time it is heard.
AudioClipPtr RenderOnFirstPlay(const Song& song);
} // namespace Music
