#pragma once
// One thing that can catch the cat's eye, with its interest and focus budget.
// Records are shared: the attention's list and its focus refer to the same record,
// and a level script may change the focused record's interest in place.
//
//   attention->interestedObjects.push_back(std::make_shared<Cat::InterestObject>(t, 10, 10));
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Transform;

namespace Cat {

class InterestObject {
public:
    InterestObject() = default;
    InterestObject(Transform* obj, float interest, float focus);

    Ref<Transform> objTransform;       // the thing itself
    float baseInterestLevel = 0.0f;    // interest while it stands still
    float currentInterestLevel = 0.0f; // base, or base times the movement factor while it moves
    float maxFocusLevel = 0.0f;        // the full focus budget
    float currentFocusLevel = 0.0f;    // budget left: spent while focused, refilled otherwise
    Vector3 lastPosition;              // where it last counted as moving
    int stationaryCounter = 0;         // frames since it last counted as moving
    bool isHidden = false;             // the last visibility pass did not see it
    bool isRecharging = false;         // spent out and not yet back above half; cannot be chosen
};

} // namespace Cat
