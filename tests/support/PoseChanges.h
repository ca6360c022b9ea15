#pragma once
// Every kind of change of an object's world pose, for tests of values that are
// kept between changes: each change is applied in turn, and after each the kept
// value must equal a fresh computation.
//
//   for (const PoseChange& c : PoseChanges(box->transform(), shelf->transform())) {
//       c.apply();
//       EXPECT_TRUE(SameBits(renderer->bounds().center, fresh...)) << c.name;
//   }
#include "engine/core/Transform.h"
#include <functional>
#include <vector>

struct PoseChange {
    const char* name;
    std::function<void()> apply;
};

// The object moved, turned and scaled; hung under `carrier` (which must not be
// above it), the carrier moved, turned and scaled; taken off again. The first
// change is none at all.
inline std::vector<PoseChange> PoseChanges(Transform* self, Transform* carrier) {
    return {
        {"nothing", [] {}},
        {"moved",
         [self] {
             self->SetPosition({0.3f, 0.5f, -0.4f});
         }},
        {"turned", [self] { self->SetRotation(Quaternion::Euler(10, 70, -5)); }},
        {"moved and turned",
         [self] {
             self->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, -90, 0));
         }},
        {"scaled",
         [self] {
             self->SetLocalScale({2, 1, 0.5f});
         }},
        {"hung on a carrier", [self, carrier] { self->SetParent(carrier); }},
        {"the carrier moves",
         [carrier] {
             carrier->SetPosition({-1, 0.5f, 2});
         }},
        {"the carrier turns", [carrier] { carrier->SetRotation(Quaternion::Euler(0, -40, 15)); }},
        {"the carrier is scaled",
         [carrier] {
             carrier->SetLocalScale({2, 2, 2});
         }},
        {"taken off", [self] { self->SetParent(nullptr); }},
    };
}
