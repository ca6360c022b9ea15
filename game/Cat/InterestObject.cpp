/*
 * Starts a record at its base interest with its focus budget full; a null thing gets zero as last
 * position.
 */
#include "game/Cat/InterestObject.h"
#include "engine/core/Transform.h"

namespace Cat {

InterestObject::InterestObject(Transform* obj, float interest, float focus)
    : objTransform(obj), baseInterestLevel(interest), currentInterestLevel(interest), maxFocusLevel(focus),
      currentFocusLevel(focus), lastPosition(obj ? obj->position() : Vector3::zero()) {}

} // namespace Cat
