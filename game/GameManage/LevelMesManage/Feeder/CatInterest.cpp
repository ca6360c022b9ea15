/*
 * Lookups shared by the feeder levels that answer a missing cat, interest or object with an empty
 * name or an infinite distance.
 */
#include "game/GameManage/LevelMesManage/Feeder/CatInterest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/Cat/CatAttention.h"

namespace FeederRules {

std::string InterestName(const Cat::CatAttention* attention) {
    if (!attention) return {};
    const Transform* interest = attention->CurrentMostInterestedObject.get();
    return interest ? interest->gameObject()->name : std::string();
}

float Distance(const GameObject* a, const GameObject* b) {
    // Infinity fails a caller's reach test, so callers can pass null references straight in.
    if (!a || !b) return Mathf::Infinity;
    return Vector3::Distance(a->transform()->position(), b->transform()->position());
}

} // namespace FeederRules
