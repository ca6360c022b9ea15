/*
 * Hands the point to the CatAttention on the object of each collider its sphere touches, so a cat
 * with several colliders there is told several times.
 */
#include "game/Cat/InterestPoint.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAttention.h"

namespace Cat {

void InterestPoint::TriggerCatsWithinRange() {
    for (Collider* collider : Physics::OverlapSphere(transform()->position(), triggerRadius))
        if (CatAttention* attention = collider->gameObject()->GetComponent<CatAttention>())
            attention->TriggerInterestPoint(this);
}

} // namespace Cat
