#pragma once
// The chase: the cat goes after what it picked by sight, choosing slow walk, walk
// or run from the distance and from how long the target has kept moving, until it
// stands close enough to wait in front of it or loses sight of it.
#include "engine/core/Ref.h"
#include "game/Cat/CatState.h"
#include <utility>
#include <vector>

namespace Cat::States {

class FocusingState : public CatState {
public:
    using CatState::CatState;

    void Enter() override;
    void Update() override;
    void Exit() override;
    std::string Judge() override;

private:
    int CalculateMaxSpeedBasedOnDistance(float distance) const;
    static int IncreaseCatSpeed(int currentSpeed);
    Vector3* RecordedPosition(Transform* target);

    float distanceThresholdClose = 0.2f;  // up to here the chase starts at a slow walk
    float distanceThresholdMedium = 0.4f; // up to here at a walk, beyond at a run
    float movementThreshold = 0.05f;      // a target displaced more than this in a step is moving
    int movementFrameCounter = 0;         // consecutive steps in which the target moved
    float distanceToObject = 0.0f;        // 3D in Update, over x and z in Judge
    // Kept for the cat's lifetime: a target chased once is steered at from its first step back.
    std::vector<Ref<Transform>> seenObjects;
    std::vector<std::pair<Ref<Transform>, Vector3>> objectLastPositionList;
};

} // namespace Cat::States
