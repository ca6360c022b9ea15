/*
 * Describes four background tracks as plain data: each function starts from a default Music::Song,
 * overrides the fields its style needs and returns the result by value. No audio is rendered here,
 * and the functions share no state, so one track can be retuned without touching the others. A
 * field that is not set keeps its default from Song.h.
 */
#include "content/audio/Songs.h"

namespace Songs {
Music::Song SunnyWindowsill() {
    Music::Song s;
    s.name = "sunny_windowsill";
    s.bpm = 88.0f;
    s.key = 65; // F
    // In F major, degrees 0, 5, 3 and 4 put the roots on F, D, B flat and C, one bar each.
    s.progression = {0, 5, 3, 4};
    s.bridge = {3, 4, 2, 5};
    // Two intro bars, five sections of four bars and one closing bar make 23 bars. A section is
    // one pass through its progression, so adding a chord lengthens every section that uses it.
    s.form = "IAABABO";
    s.lead = Music::Lead::EPiano;
    s.harmony = Music::Harmony::Pad;
    s.calmMelody = true;
    s.melodyHome = 0;
    s.kick = "x.......x.......";
    s.shaker = "..x...x...x...x.";
    s.clave = "............x...";
    s.bass = "R-------5---R---";
    s.leadLevel = 0.55f;
    s.harmonyLevel = 0.35f;
    s.bassLevel = 0.45f;
    s.drumLevel = 0.4f;
    s.seed = 11;
    return s;
}

Music::Song AfternoonNap() {
    Music::Song s;
    s.name = "afternoon_nap";
    s.bpm = 76.0f;
    s.key = 62; // D
    s.progression = {0, 4, 5, 3};
    s.bridge = {5, 3, 0, 4};
    s.form = "IAABAO";
    s.lead = Music::Lead::Flute;
    s.harmony = Music::Harmony::PadAndPluck;
    s.calmMelody = true;
    s.kick = "x.........x.....";
    s.shaker = "....x.......x...";
    s.bass = "R-------5-------";
    s.arpeggio = "0...1...2...1...";
    s.leadLevel = 0.5f;
    s.harmonyLevel = 0.3f;
    s.bassLevel = 0.45f;
    s.drumLevel = 0.35f;
    s.seed = 23;
    return s;
}

Music::Song ChaseTheDot() {
    Music::Song s;
    s.name = "chase_the_dot";
    s.bpm = 120.0f;
    s.key = 67; // G
    s.progression = {0, 4, 5, 3};
    s.bridge = {1, 4, 0, 5};
    s.form = "IAABABAAO";
    s.lead = Music::Lead::Marimba;
    s.harmony = Music::Harmony::PluckOnly;
    s.calmMelody = false;
    // Puts the tune's lowest degree on the key itself, MIDI note 67; the default of 12 would lift
    // it to 79.
    s.melodyHome = 0;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.openHat = "..............x.";
    s.bass = "R.R.5.R.R.R.5.O.";
    s.arpeggio = "0.1.2.1.3.2.1.2.";
    s.leadLevel = 0.6f;
    s.harmonyLevel = 0.3f;
    s.bassLevel = 0.5f;
    s.drumLevel = 0.5f;
    s.seed = 37;
    return s;
}

Music::Song PawsParade() {
    Music::Song s;
    s.name = "paws_parade";
    s.bpm = 124.0f;
    s.key = 60; // C
    s.progression = {5, 3, 0, 4};
    s.bridge = {3, 0, 4, 5};
    s.form = "IAABABAAO";
    s.lead = Music::Lead::SoftLead;
    s.harmony = Music::Harmony::EPianoStabs;
    s.calmMelody = false;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.openHat = "..x...x...x...x.";
    s.shaker = "xxxxxxxxxxxxxxxx";
    // Onsets on steps 0, 3, 6, 8, 11 and 14 pull against the kick, which lands on 0, 4, 8 and 12.
    s.bass = "R..R..R.5..5..O.";
    s.stabs = "..x...x...x...x.";
    s.leadLevel = 0.5f;
    s.harmonyLevel = 0.35f;
    s.bassLevel = 0.5f;
    s.drumLevel = 0.45f;
    s.seed = 53;
    return s;
}
} // namespace Songs
