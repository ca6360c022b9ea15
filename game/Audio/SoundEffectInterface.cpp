/*
 * Forwards effect numbers to the surviving player; each instance that wakes takes over Instance
 * from the one before.
 */
#include "game/Audio/SoundEffectInterface.h"
#include "game/Audio/SoundEffectManager.h"

namespace Audio {

Ref<SoundEffectInterface> SoundEffectInterface::Instance;

void SoundEffectInterface::Awake() {
    Instance = this;
}

void SoundEffectInterface::Play(int x) {
    SoundEffectManager::PlaySound(x);
}

} // namespace Audio
