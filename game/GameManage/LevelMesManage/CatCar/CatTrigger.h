#pragma once
// On the cat of the car course: tells the course which marks the cat passes and
// which balls it bumps into.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CatCarProLevel;

class CatTrigger : public Behaviour {
public:
    Ref<CatCarProLevel> catCar; // scene-set

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
};
