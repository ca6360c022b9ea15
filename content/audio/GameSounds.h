#pragma once
// The game's sounds in the order its code plays them. Scenes fill the
// sound-effect player's `soundEffectsList` with SoundEffects() and the music
// player's `musicList` with Music(); the numbers below are the ones the cat,
// the laser, the cameras and the celebration ask for.
//
//   effects.soundEffectsList = GameSounds::SoundEffects();
//   music.musicList = GameSounds::Music();
//
// The lists are made on first use and shared afterwards; each clip knows its
// length at once and synthesises its samples the first time it is heard.
#include "engine/audio/AudioClip.h"
#include <vector>

namespace GameSounds {
enum Effect : int {
    ButtonClick = 0,   // played by buttons that scenes wire up
    CameraSwitch = 1,  // next or previous camera
    LaserOn = 2,       //
    LaserOff = 3,      //
    Celebration = 4,   // each celebration piece as it appears
    SoftPop = 5,       // played by secondary buttons that scenes wire up
    IdleMeowFirst = 6, // 6 or 7 while the cat idles
    IdleMeowLast = 7,
    PlaySoundFirst = 8, // 8 to 11 while the cat plays
    PlaySoundLast = 11,
    EffectCount = 12
};

// Track indices: 0 and 1 the calm pair of the menus, 2 and 3 the lively pair of the levels.
enum Track : int { MenuFirst = 0, MenuSecond = 1, LevelFirst = 2, LevelSecond = 3, TrackCount = 4 };

const std::vector<AudioClipPtr>& SoundEffects();
const std::vector<AudioClipPtr>& Music();
} // namespace GameSounds
