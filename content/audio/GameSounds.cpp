/*
 * Fills the two clip tables that the header's effect and track numbers index, each a
 * function-local static vector returned by reference.
 */
#include "content/audio/GameSounds.h"
#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"

namespace GameSounds {
const std::vector<AudioClipPtr>& SoundEffects() {
    // Position is the contract: MakeMeow(0) sits at index 6, which is IdleMeowFirst, so a clip
    // inserted mid-list renumbers those after it.
    static const std::vector<AudioClipPtr> list = {
        SoundEffects::MakeClick(),    SoundEffects::MakeShutter(), SoundEffects::MakeLaserOn(),
        SoundEffects::MakeLaserOff(), SoundEffects::MakeJingle(),  SoundEffects::MakePop(),
        SoundEffects::MakeMeow(0),    SoundEffects::MakeMeow(1),   SoundEffects::MakeChirp(0),
        SoundEffects::MakeChirp(1),   SoundEffects::MakeChirp(2),  SoundEffects::MakeChirp(3),
    };
    return list;
}

const std::vector<AudioClipPtr>& Music() {
    static const std::vector<AudioClipPtr> list = {
        Music::RenderOnFirstPlay(Songs::SunnyWindowsill()),
        Music::RenderOnFirstPlay(Songs::AfternoonNap()),
        Music::RenderOnFirstPlay(Songs::ChaseTheDot()),
        Music::RenderOnFirstPlay(Songs::PawsParade()),
    };
    return list;
}
} // namespace GameSounds
