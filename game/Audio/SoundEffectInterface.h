#pragma once
// The scene's entry point to the sound-effect player, which lives in the scene
// that survives loads: code and controls authored with the scene play effects
// through the newest instance.
//
//   Audio::SoundEffectInterface::Instance->Play(2); // laser on
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Audio {

class SoundEffectInterface : public Behaviour {
public:
    static Ref<SoundEffectInterface> Instance;

    // Plays effect x on the surviving player; nothing when there is none.
    void Play(int x);

    void Awake() override;
};

} // namespace Audio
