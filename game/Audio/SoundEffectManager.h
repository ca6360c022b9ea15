#pragma once
// The one sound-effect player of the game. It survives scene loads and plays the
// numbered effects one at a time: a new effect cuts the one still sounding.
//
//   SoundEffectManager::PlaySound(1); // the camera-switch click
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <vector>

class AudioSource;

class SoundEffectManager : public Behaviour {
public:
    static Ref<SoundEffectManager> Instance;

    std::vector<AudioClipPtr> soundEffectsList; // the effects by number
    Ref<AudioSource> audioSource;               // the one source that plays them

    // Numbers outside the list are ignored.
    void PlaySoundEffect(int index);
    static void PlaySound(int index);

    void Awake() override;
};
