/*
 * Awake collects the direct children as they stand then, and Play activates those still alive, so
 * children added later are not shown.
 */
#include "game/UIAnimation/Celebrator.h"
#include "engine/core/GameObject.h"
#include "game/Audio/SoundEffectManager.h"

void Celebrator::Awake() {
    Instance = this;
    for (Transform* child : transform()->children())
        celes.emplace_back(child->gameObject());
}

void Celebrator::Play() {
    for (const Ref<GameObject>& piece : celes) {
        if (!piece) continue;
        SoundEffectManager::PlaySound(4);
        piece->SetActive(true);
    }
}
