#pragma once
// On the cat of the performance: the moves it makes through the scene's trigger
// volumes. Entering the table's volume is the climb; leaving the box's is the
// jump out; leaving the far boundary counts only after the middle mark.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PerformanceLevel;

class CatPerformance : public Behaviour {
public:
    Ref<PerformanceLevel> performance; // scene-set

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};
