/*
 * Turns a Song description into finished samples. LayOut expands the form into a list of bars, and
 * the drum, bass, harmony and melody passes each walk that list and add notes to one of three
 * buses in a Mixer. RenderSamples then puts echo on the lead, reverb on lead and harmony together,
 * and levels and fades the sum. Random choices come from generators seeded by the song, so a song
 * renders the same way each time, provided the passes keep their order.
 */
#include "content/audio/Song.h"
#include "content/audio/Echo.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/SampleOps.h"
#include <algorithm>
#include <cassert>
#include <cstdlib>

using namespace Synth;

namespace Music {
namespace {
constexpr float Rate = static_cast<float>(SampleRate);
constexpr int StepsPerBar = 16;
constexpr int IntroBars = 2;
// Time added after the last bar so that the echo and reverb tails have room to die away.
constexpr float RingOutSeconds = 1.8f;
constexpr int MajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

// Semitones above the key of a scale degree (any integer, octaves included).
int DegreeToSemitones(int degree) {
    // Rounds the octave downwards for negative degrees too, so the table index stays within 0..6.
    // Degree 9 is octave 1, index 2: 4 + 12 = 16 semitones. Degree -1 is octave -1, index 6: 11 -
    // 12 = -1.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return MajorScale[degree - octave * 7] + 12 * octave;
}

// Moves a note by octaves into [low, low + 12).
int Fold(int note, int low) {
    while (note < low)
        note += 12;
    while (note >= low + 12)
        note -= 12;
    return note;
}

struct Bar {
    int chord = 0;  // root degree
    char section{}; // 'I', 'A', 'B' or 'O'
    int indexInSection = 0;
};

// 'I' gives two bars, 'A' and 'B' one bar per chord, and 'O' a single bar on the home chord; other
// letters are skipped. With a four-chord progression "IAO" becomes 2 + 4 + 1 = 7 bars. The intro
// wraps round a progression shorter than itself, which must not be empty.
std::vector<Bar> LayOut(const Song& song) {
    std::vector<Bar> bars;
    for (char c : song.form) {
        if (c == 'I') {
            for (int i = 0; i < IntroBars; ++i)
                bars.push_back({song.progression[static_cast<size_t>(i) % song.progression.size()], 'I', i});
        } else if (c == 'A' || c == 'B') {
            const std::vector<int>& chords =
                (c == 'B' && !song.bridge.empty()) ? song.bridge : song.progression;
            for (size_t i = 0; i < chords.size(); ++i)
                bars.push_back({chords[i], c, static_cast<int>(i)});
        } else if (c == 'O') {
            bars.push_back({0, 'O', 0});
        }
    }
    return bars;
}

struct MelodyNote {
    int step;   // from the start of the phrase
    int length; // in steps
    int degree; // scale degree above the melody's home
};

// One character per sixteenth: 'x' starts a note, '-' holds it and '.' is a rest. Each string must
// be 16 long, because ComposePhrase indexes it without checking.
const char* const CalmRhythms[] = {"x-------x---x---", "x---x---x-------", "x-----x-x---x---",
                                   "x-------x-x-x---", "x---x-x-x-------"};
const char* const LivelyRhythms[] = {"x.x.x-x.x---x.x.", "x---x.x.x.x.x---", "x.xxx.x.x---x---",
                                     "x-x-x-x-x.x.x---", "x..x..x.x-x.x---"};
const char* const CadenceCalm = "x---x---x-------";
const char* const CadenceLively = "x.x.x.x.x-------";

// A phrase over a section's chords: chord tones on the beats, steps between,
// and a final long note on the last chord's root.
std::vector<MelodyNote> ComposePhrase(const Song& song, const std::vector<int>& chords, uint32_t seed) {
    Noise dice(seed);
    std::vector<MelodyNote> notes;
    // Starts on degree 4, 5 or 6, the middle of the allowed 0..11, so the tune can move either
    // way.
    int previous = 4 + dice.Below(3);
    const int lowest = 0, highest = 11;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const bool last = bar + 1 == chords.size();
        const char* rhythm =
            last ? (song.calmMelody ? CadenceCalm : CadenceLively)
                 : (song.calmMelody ? CalmRhythms[dice.Below(5)] : LivelyRhythms[dice.Below(5)]);
        const int chord = chords[bar];
        for (int s = 0; s < StepsPerBar; ++s) {
            if (rhythm[s] != 'x') continue;
            int length = 1;
            while (s + length < StepsPerBar && rhythm[s + length] == '-')
                ++length;
            int degree;
            // Both cadence rhythms start their final held note at step 8; moving it there means
            // changing this number too.
            const bool lastNote = last && s == 8;
            if (s % 4 == 0 || lastNote) {
                // The chord tone (root, third, fifth in any octave) nearest the last note.
                int best = previous, bestDistance = 100;
                // The factor 4 outweighs the dice's 0 to 3, so the nearest chord tone wins and
                // chance only settles ties. From degree 6 over chord 3, degrees 5 and 7 both score
                // 4 plus a roll, while 3 scores at least 12.
                for (int octave = -1; octave <= 2; ++octave) {
                    for (int tone = 0; tone < (lastNote ? 1 : 3); ++tone) {
                        const int d = chord + tone * 2 + octave * 7;
                        if (d < lowest || d > highest) continue;
                        const int distance = std::abs(d - previous) * 4 + dice.Below(4);
                        if (distance < bestDistance) {
                            bestDistance = distance;
                            best = d;
                        }
                    }
                }
                degree = best;
            } else {
                // Four of the seven entries move one degree, two leap two and one repeats the
                // note, so the line mostly walks. Clamping turns a move past either end into a
                // stay at the edge.
                static const int moves[] = {-1, 1, -1, 1, -2, 2, 0};
                degree = std::clamp(previous + moves[dice.Below(7)], lowest, highest);
            }
            notes.push_back({static_cast<int>(bar) * StepsPerBar + s, length, degree});
            previous = degree;
        }
    }
    return notes;
}

// Three buses of equal length, which lets RenderSamples add them index by index. Drums and bass go
// to `dry` and so miss the echo and the reverb.
struct Mixer {
    Buffer lead, harmony, dry;
    explicit Mixer(size_t n) : lead(n, 0.0f), harmony(n, 0.0f), dry(n, 0.0f) {}
};

int StepSample(int bar, int step, float stepSeconds) {
    // Rounds from the absolute step, not from the previous note, so rounding errors do not build
    // up. At 120 bpm, bar 1 step 4 is step 20, or 2.5 s.
    return SecondsToSamples((static_cast<float>(bar * StepsPerBar + step)) * stepSeconds, Rate);
}

char StepOf(const std::string& pattern, int step) {
    // A pattern that is not exactly 16 characters long reads as all rests, so an empty one leaves
    // its part out.
    return pattern.size() == StepsPerBar ? pattern[static_cast<size_t>(step)] : '.';
}

// The chord of a bar voiced close to the key, so changes move by small steps.
std::vector<int> Voicing(const Song& song, int chord) {
    // For key 60 and chord 4 the tones 67, 71 and 74 fold into 55..66 as 55, 59 and 62. Sorting
    // matters because the arpeggio picks notes by position.
    std::vector<int> notes;
    for (int tone = 0; tone < 3; ++tone)
        notes.push_back(Fold(song.key + DegreeToSemitones(chord + tone * 2), song.key - 5));
    std::sort(notes.begin(), notes.end());
    return notes;
}

void AddLeadNote(const Song& song, Mixer& mix, int at, int note, float gate, float velocity, uint32_t seed) {
    const float hz = MidiToHz(static_cast<float>(note));
    // Only the flute uses `seed`. RenderMelody draws one for each note regardless, so changing the
    // lead instrument leaves later rolls as they were.
    switch (song.lead) {
    case Lead::EPiano:
        AddEPiano(mix.lead, Rate, at, hz, gate, velocity);
        break;
    case Lead::Marimba:
        AddMarimba(mix.lead, Rate, at, hz, gate, velocity);
        break;
    case Lead::Flute:
        AddFlute(mix.lead, Rate, at, hz, gate, velocity * 0.8f, seed);
        break;
    case Lead::SoftLead:
        AddSoftLead(mix.lead, Rate, at, hz, gate, velocity * 0.7f);
        break;
    }
}

void RenderDrums(const Song& song, Mixer& mix, const std::vector<Bar>& bars, float stepSeconds, Noise& dice) {
    const float level = song.drumLevel;
    for (size_t b = 0; b < bars.size(); ++b) {
        const int bar = static_cast<int>(b);
        const char section = bars[b].section;
        // The outro is one hit on its first beat. It draws no dice; the hat has a fixed seed.
        if (section == 'O') {
            AddKick(mix.dry, Rate, StepSample(bar, 0, stepSeconds), level);
            if (!song.openHat.empty())
                AddHat(mix.dry, Rate, StepSample(bar, 0, stepSeconds), level * 0.35f, true, 9);
            continue;
        }
        // The intro keeps only the pulse; the first bar of a section gets an open hat lift.
        const bool sparse = section == 'I';
        for (int s = 0; s < StepsPerBar; ++s) {
            const int at = StepSample(bar, s, stepSeconds);
            // Both values are drawn on every step, hit or not, so editing one pattern does not
            // alter the loudness or noise of the other hits.
            const float human = 0.9f + 0.1f * dice.Unit();
            const uint32_t seed = dice.NextBits();
            if (StepOf(song.kick, s) == 'x') AddKick(mix.dry, Rate, at, level * human);
            if (!sparse && StepOf(song.snare, s) == 'x')
                AddSnare(mix.dry, Rate, at, level * 0.6f * human, seed);
            if (StepOf(song.hat, s) == 'x') AddHat(mix.dry, Rate, at, level * 0.3f * human, false, seed);
            if (!sparse && StepOf(song.openHat, s) == 'x')
                AddHat(mix.dry, Rate, at, level * 0.22f * human, true, seed);
            if (StepOf(song.shaker, s) == 'x') AddShaker(mix.dry, Rate, at, level * 0.3f * human, seed);
            if (!sparse && StepOf(song.clave, s) == 'x') AddClave(mix.dry, Rate, at, level * 0.25f * human);
        }
    }
}

void RenderBass(const Song& song, Mixer& mix, const std::vector<Bar>& bars, float stepSeconds) {
    for (size_t b = 0; b < bars.size(); ++b) {
        const int bar = static_cast<int>(b);
        // The root lies in the octave that starts two octaves below the key, whatever the chord.
        const int root = Fold(song.key + DegreeToSemitones(bars[b].chord), song.key - 24);
        if (bars[b].section == 'O') {
            AddBass(mix.dry, Rate, StepSample(bar, 0, stepSeconds), MidiToHz(static_cast<float>(root)),
                    StepsPerBar * stepSeconds * 0.5f, song.bassLevel);
            continue;
        }
        for (int s = 0; s < StepsPerBar; ++s) {
            const char c = StepOf(song.bass, s);
            int note;
            switch (c) {
            case 'R':
                note = root;
                break;
            case '3':
                // Looking the third up in the scale makes it major or minor to suit the chord, and
                // folding from `root` keeps it above the root.
                note = Fold(song.key + DegreeToSemitones(bars[b].chord + 2), root);
                break;
            case '5':
                note = root + 7;
                break;
            case 'O':
                note = root + 12;
                break;
            default:
                // This continues the step loop, not just the switch, so `note` is set whenever the
                // code below runs.
                continue;
            }
            int length = 1;
            while (s + length < StepsPerBar && StepOf(song.bass, s + length) == '-')
                ++length;
            // The gate covers 85% of the written length, so repeated notes get a fresh attack.
            // "R---" holds for 3.4 steps.
            AddBass(mix.dry, Rate, StepSample(bar, s, stepSeconds), MidiToHz(static_cast<float>(note)),
                    static_cast<float>(length) * stepSeconds * 0.85f, song.bassLevel);
        }
    }
}

void RenderHarmony(const Song& song, Mixer& mix, const std::vector<Bar>& bars, float stepSeconds,
                   Noise& dice) {
    const float barSeconds = StepsPerBar * stepSeconds;
    const bool pad = song.harmony == Harmony::Pad || song.harmony == Harmony::PadAndPluck;
    const bool pluck = song.harmony == Harmony::PadAndPluck || song.harmony == Harmony::PluckOnly;
    for (size_t b = 0; b < bars.size(); ++b) {
        const int bar = static_cast<int>(b);
        const std::vector<int> chord = Voicing(song, bars[b].chord);
        const int start = StepSample(bar, 0, stepSeconds);
        const bool closing = bars[b].section == 'O';
        // The closing bar gets a pad chord in every harmony style, quieter where the song has no
        // pad of its own.
        if (pad || closing) {
            const float gate = closing ? barSeconds * 0.6f : barSeconds;
            std::vector<float> hz;
            for (int note : chord)
                hz.push_back(MidiToHz(static_cast<float>(note)));
            AddPad(mix.harmony, Rate, start, hz, gate, song.harmonyLevel * (pad ? 0.6f : 0.35f));
        }
        if (closing) continue;
        if (pluck) {
            for (int s = 0; s < StepsPerBar; ++s) {
                const char c = StepOf(song.arpeggio, s);
                // Digits 0 to 2 pick a chord tone from the bottom up and 3 is the lowest an octave
                // higher. Plucks sound one octave above the voicing, so over 55, 59, 62 a '3'
                // plays 55 + 12 + 12 = 79.
                if (c < '0' || c > '3') continue;
                const int note = c == '3' ? chord[0] + 12 : chord[static_cast<size_t>(c - '0')];
                AddPluck(mix.harmony, Rate, StepSample(bar, s, stepSeconds),
                         MidiToHz(static_cast<float>(note + 12)), stepSeconds * 1.5f,
                         song.harmonyLevel * (0.8f + 0.2f * dice.Unit()), dice.NextBits());
            }
        }
        if (song.harmony == Harmony::EPianoStabs) {
            for (int s = 0; s < StepsPerBar; ++s) {
                if (StepOf(song.stabs, s) != 'x') continue;
                for (int note : chord)
                    AddEPiano(mix.harmony, Rate, StepSample(bar, s, stepSeconds),
                              MidiToHz(static_cast<float>(note)), stepSeconds * 1.2f,
                              song.harmonyLevel * 0.5f);
            }
        }
    }
}

void RenderMelody(const Song& song, Mixer& mix, const std::vector<Bar>& bars, float stepSeconds,
                  Noise& dice) {
    // Falls back to the progression just as LayOut does, so phrase B has as many bars as a 'B'
    // section.
    const std::vector<int> bridge = song.bridge.empty() ? song.progression : song.bridge;
    // Each phrase is composed once from its own seed, so every 'A' repeats the same tune and drum
    // or harmony edits leave it alone.
    const std::vector<MelodyNote> phraseA = ComposePhrase(song, song.progression, song.seed * 7919u + 1u);
    const std::vector<MelodyNote> phraseB = ComposePhrase(song, bridge, song.seed * 7919u + 2u);
    const int home = song.key + song.melodyHome;
    for (size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const int barIndex = static_cast<int>(b);
        if (bar.section == 'O') {
            AddLeadNote(song, mix, StepSample(barIndex, 0, stepSeconds), home,
                        StepsPerBar * stepSeconds * 0.5f, song.leadLevel * 0.8f, dice.NextBits());
            continue;
        }
        if (bar.section != 'A' && bar.section != 'B') continue;
        const std::vector<MelodyNote>& phrase = bar.section == 'A' ? phraseA : phraseB;
        for (const MelodyNote& n : phrase) {
            // Notes count steps from the start of the phrase: step 37 belongs to bar 2 and sounds
            // at step 5.
            if (n.step / StepsPerBar != bar.indexInSection) continue;
            const int step = n.step % StepsPerBar;
            // Beats lean a little harder than the notes between them.
            const float accent = step % 4 == 0 ? 1.0f : 0.8f;
            // Rolled anew for each bar played, so a repeated phrase keeps its notes but varies
            // slightly in loudness.
            const float velocity = song.leadLevel * accent * (0.9f + 0.1f * dice.Unit());
            AddLeadNote(song, mix, StepSample(barIndex, step, stepSeconds),
                        home + DegreeToSemitones(n.degree), static_cast<float>(n.length) * stepSeconds * 0.9f,
                        velocity, dice.NextBits());
        }
    }
}
} // namespace

float Duration(const Song& song) {
    // A step is a quarter of a beat: 0.125 s at 120 bpm. Seven bars then last 14 s, and 15.8 s
    // with the ring-out.
    const float stepSeconds = 60.0f / song.bpm / 4.0f;
    return static_cast<float>(LayOut(song).size()) * StepsPerBar * stepSeconds + RingOutSeconds;
}

size_t SampleCount(const Song& song) {
    return static_cast<size_t>(SecondsToSamples(Duration(song), Rate));
}

std::vector<float> RenderSamples(const Song& song) {
    assert(!song.progression.empty());
    const float stepSeconds = 60.0f / song.bpm / 4.0f;
    const std::vector<Bar> bars = LayOut(song);
    Mixer mix(SampleCount(song));
    // Drums, harmony and melody share this generator, so reordering the passes changes the sound
    // for the same seed.
    Noise dice(song.seed);
    RenderDrums(song, mix, bars, stepSeconds, dice);
    RenderBass(song, mix, bars, stepSeconds);
    RenderHarmony(song, mix, bars, stepSeconds, dice);
    RenderMelody(song, mix, bars, stepSeconds, dice);

    // A dotted-eighth echo on the tune, a shared room on tune and chords.
    ApplyEcho(mix.lead, Rate, stepSeconds * 3.0f, 0.3f, 0.28f, 3000.0f);
    // The lead joins the harmony bus after its echo and before the reverb; merged earlier, the
    // chords would echo too.
    for (size_t i = 0; i < mix.lead.size(); ++i)
        mix.harmony[i] += mix.lead[i];
    ApplyReverb(mix.harmony, Rate, 0.55f, 0.3f);
    for (size_t i = 0; i < mix.dry.size(); ++i)
        mix.dry[i] += mix.harmony[i];

    RemoveDc(mix.dry, Rate);
    Normalize(mix.dry, 0.85f);
    // The fade-out takes 1.44 s of the 1.8 s ring-out, so it begins after the last bar has ended.
    FadeEdges(mix.dry, SecondsToSamples(0.005f, Rate), SecondsToSamples(RingOutSeconds * 0.8f, Rate));
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(mix.dry);
}

AudioClipPtr Render(const Song& song) {
    return MakeClip(song.name, SampleRate, RenderSamples(song));
}

AudioClipPtr RenderOnFirstPlay(const Song& song) {
    // The song is captured by value because rendering happens later, when the caller's object may
    // be gone. The length promised here matches the result, as the Mixer is sized by the same
    // SampleCount.
    return AudioClip::Deferred(song.name, SampleRate, SampleCount(song),
                               [song] { return RenderSamples(song); });
}
} // namespace Music
