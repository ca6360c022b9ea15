#pragma once
// A place that can call the cat, as if it heard something there: a triggered
// point becomes the cat's focus regardless of sight, the cat walks over, and it
// stays with the point for a while after arriving.
//
//   point->TriggerCatsWithinRange(); // every cat within triggerRadius heads here
#include "engine/core/Behaviour.h"

namespace Cat {

class InterestPoint : public Behaviour {
public:
    // 兴趣点参数
    float interestLevel = 20.0f;       // 兴趣点的兴趣度
    float triggerRadius = 15.0f;       // 触发范围
    bool visualizeTriggerRange = true; // 是否可视化范围

    // Alerts every cat whose collider lies within triggerRadius.
    void TriggerCatsWithinRange();
};

} // namespace Cat
