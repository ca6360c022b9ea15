#pragma once
// On the cat of the performance: the moves it makes through the scene's trigger
// volumes. Entering the table's volume is the climb; leaving the box's is the
// jump out; leaving the far boundary counts only after the middle mark.
// The cat is felt through several colliders (body, legs, ears): it has entered a
// volume when the first of them comes in and left it when the last one goes, so
// a paw lifted over a line is no move.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <map>

class PerformanceLevel;

class CatPerformance : public Behaviour {
public:
    Ref<PerformanceLevel> performance; // scene-set

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Entered(GameObject* volume);
    void Left(GameObject* volume);

    std::map<const Collider*, int> _inside; // the cat's colliders in each volume
};
