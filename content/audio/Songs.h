#pragma once
// The game's four background tracks as tracker data.
#include "content/audio/Song.h"

namespace Songs {
Music::Song SunnyWindowsill(); // calm, menus: electric piano over a pad
Music::Song AfternoonNap();    // calm, menus: flute over plucked arpeggios
Music::Song ChaseTheDot();     // lively, levels: marimba, plucks, full kit
Music::Song PawsParade();      // lively, levels: soft square lead, piano stabs
} // namespace Songs
