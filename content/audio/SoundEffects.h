#pragma once
// The game's short sound effects, each synthesised from scratch. Every call
// makes a fresh clip whose length is known at once and whose samples are made
// the first time it is heard; GameSounds keeps the shared copies.
#include "engine/audio/AudioClip.h"

namespace SoundEffects {
inline constexpr int SampleRate = 44100;

AudioClipPtr MakeClick();            // a button press
AudioClipPtr MakePop();              // a soft bubble pop for secondary buttons
AudioClipPtr MakeShutter();          // a camera's "ka-chick"
AudioClipPtr MakeLaserOn();          // a rising shimmer
AudioClipPtr MakeLaserOff();         // the same, falling
AudioClipPtr MakeJingle();           // a bright arpeggio for a won level
AudioClipPtr MakeMeow(int variant);  // 0 a short bright meow, 1 a longer plaintive one
AudioClipPtr MakeChirp(int variant); // 0..3 the trills and chirps of a playing cat
} // namespace SoundEffects
