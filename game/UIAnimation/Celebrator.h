#pragma once
// The celebration of a won level: confetti and banners, the direct children of
// this object, shown together with the celebration sound.
//
//   if (Celebrator::Instance) Celebrator::Instance->Play();
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <vector>

class GameObject;

class Celebrator : public Behaviour {
public:
    static inline Ref<Celebrator> Instance;

    std::vector<Ref<GameObject>> celes;

    void Awake() override;
    void Play();
};
