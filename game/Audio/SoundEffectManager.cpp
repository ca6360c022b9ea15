/*
 * The first player to wake claims Instance and survives loads; the static PlaySound forwards to
 * it, and PlaySoundEffect reuses one source for every effect.
 */
#include "game/Audio/SoundEffectManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

Ref<SoundEffectManager> SoundEffectManager::Instance;

void SoundEffectManager::Awake() {
    if (Instance && Instance.get() != this) {
        // The first player keeps its list and source; a later scene's copy goes, its object stays.
        Destroy(this);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void SoundEffectManager::PlaySoundEffect(int index) {
    if (index < 0 || static_cast<size_t>(index) >= soundEffectsList.size()) return;
    AudioSource* source = audioSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->SetClip(soundEffectsList[static_cast<size_t>(index)]);
    source->Play();
}

void SoundEffectManager::PlaySound(int index) {
    // Before a player has woken, or after it is destroyed, the request is dropped without a
    // message.
    if (SoundEffectManager* manager = Instance.get()) manager->PlaySoundEffect(index);
}
