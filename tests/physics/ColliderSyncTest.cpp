// The world's copy of each collider follows its transform: after every kind of
// change, a collider is in the tree exactly when its shape, worked out afresh,
// is finite, and then with that shape's box to the bit; one that is not sits
// out where it was last placed.
#include "engine/core/FloatBits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/SphereCollider.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/PoseChanges.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace physics_test;

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return FloatBits(a.x) == FloatBits(b.x) && FloatBits(a.y) == FloatBits(b.y) &&
           FloatBits(a.z) == FloatBits(b.z);
}

struct Shape {
    const char* name;
    Collider* (*make)();
};
const Shape kShapes[] = {
    {"box",
     [] {
         return static_cast<Collider*>(Box("box", {{1, 2, 3}, {10, 20, 30}}, {1, 2, 3}));
     }},
    {"sphere",
     [] {
         return static_cast<Collider*>(Sphere("sphere", {{1, 2, 3}, {10, 20, 30}}, 0.5f));
     }},
    {"capsule along z",
     [] {
         return static_cast<Collider*>(Capsule("capsule", {{1, 2, 3}, {10, 20, 30}}, 0.25f, 1.5f, 2));
     }},
    {"upright mover",
     [] {
         auto* mover = Place("mover", {{1, 2, 3}, {10, 20, 30}})->AddComponent<CharacterController>();
         mover->SetRadius(0.3f);
         mover->SetHeight(1.2f);
         return static_cast<Collider*>(mover);
     }},
};

class ColliderSyncTest : public PhysicsTest {
protected:
    // Near its box's centre, allowing for the rounding of huge coordinates.
    bool FoundAt(Collider* c, const Vector3& point) {
        const float reach =
            1e-3f + 1e-6f * std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
        const std::vector<Collider*> near = Physics::OverlapSphere(point, reach);
        return std::find(near.begin(), near.end(), c) != near.end();
    }

    // A finite shape is placed with its box; a broken one sits out, keeping
    // the box it last had.
    void ExpectAsComputedAfresh(Collider* c, const char* change, Bounds& last) {
        SCOPED_TRACE(change);
        const PhysicsGeometry::WorldShape fresh =
            PhysicsGeometry::MakeWorldShape(c->shape(), *c->transform());
        const Bounds box = fresh.aabb();
        const bool finite = Finite(box.min()) && Finite(box.max()) && Finite(fresh.axis[0]) &&
                            Finite(fresh.axis[1]) && Finite(fresh.axis[2]);
        // The world's bounds are made from the box's corners. Asked first, they
        // sync the collider themselves; a query syncs every collider.
        const Bounds expected = finite ? Bounds::FromMinMax(box.min(), box.max()) : last;
        const Bounds kept = c->bounds();
        EXPECT_TRUE(SameBits(kept.center, expected.center));
        EXPECT_TRUE(SameBits(kept.extents, expected.extents));
        EXPECT_EQ(FoundAt(c, expected.center), finite);
        EXPECT_TRUE(SameBits(c->bounds().center, expected.center));
        last = expected;
    }
};

TEST_F(ColliderSyncTest, EachShapeIsPlacedAsComputedAfreshAfterEveryChange) {
    // Far out, a scaled box reaches past the largest float on one side only
    // (a round shape's box, made from its corners, on both).
    constexpr float kHuge = 3.2e38f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Collider* c = shape.make();
        Transform* self = c->transform();
        Transform* carrier = Place("carrier", {{0, 1, 0}, {0, 30, 0}})->transform();
        Bounds last = c->bounds();
        for (const PoseChange& change : PoseChanges(self, carrier))
            change.apply(), ExpectAsComputedAfresh(c, change.name, last);
        const auto backAndUnscaled = [self] {
            self->SetPosition({1, 2, 3});
            self->SetLocalScale({1, 1, 1});
        };
        const PoseChange breaks[] = {
            {"nan position",
             [&] {
                 self->SetPosition({nan, 0, 0});
             }},
            {"back",
             [&] {
                 self->SetPosition({1, 2, 3});
             }},
            {"infinite position",
             [&] {
                 self->SetPosition({0, -inf, 0});
             }},
            {"far out on the plus side, scaled past the largest float there",
             [&] {
                 self->SetPosition({kHuge, 0, 0});
                 self->SetLocalScale({5e37f, 5e37f, 5e37f});
             }},
            {"back and unscaled", backAndUnscaled},
            {"far out on the minus side, scaled past the largest float there",
             [&] {
                 self->SetPosition({0, 0, -kHuge});
                 self->SetLocalScale({5e37f, 5e37f, 5e37f});
             }},
            {"back and unscaled again", backAndUnscaled},
            {"a nan turn", [&] { self->SetLocalRotation(Quaternion(nan, 0, 0, 1)); }},
            {"turned sanely", [&] { self->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
            {"hung on an infinitely scaled carrier",
             [&] {
                 self->SetParent(carrier);
                 carrier->SetLocalScale({1, inf, 1});
             }},
            {"the carrier shrinks to nothing",
             [&] {
                 carrier->SetLocalScale({0, 0, 0});
             }},
            {"the carrier takes a nan turn",
             [&] {
                 carrier->SetLocalScale({1, 1, 1});
                 carrier->SetLocalRotation(Quaternion(0, nan, 0, 1));
             }},
            {"the carrier turns sanely", [&] { carrier->SetLocalRotation(Quaternion::Euler(5, 0, 0)); }},
            {"taken off", [&] { self->SetParent(nullptr); }},
        };
        for (const PoseChange& change : breaks)
            change.apply(), ExpectAsComputedAfresh(c, change.name, last);
        DestroyImmediate(c->gameObject());
        DestroyImmediate(carrier->gameObject());
    }
}

// The world reads a collider's shape again only after a setter ran: each edit,
// made while the collider is live or while it is off, holds through the moves
// after it.
TEST_F(ColliderSyncTest, EachShapeEditHoldsThroughTheMovesAfterIt) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Collider* c = shape.make();
        Transform* self = c->transform();
        std::vector<PoseChange> edits = {
            {"centre moved",
             [c] {
                 c->SetCenter({0.1f, -0.2f, 0.3f});
             }},
            {"centre moved and moved again before any sync",
             [c] {
                 c->SetCenter({5, 5, 5});
                 c->SetCenter({0, -0.1f, 0.2f});
             }},
            {"edited while off",
             [c] {
                 c->SetEnabled(false);
                 c->SetCenter({0, 0.4f, 0});
                 c->SetEnabled(true);
             }},
        };
        if (auto* box = dynamic_cast<BoxCollider*>(c))
            edits.push_back({"resized", [box] { box->SetSize({2, 0.5f, 1}); }});
        if (auto* ball = dynamic_cast<SphereCollider*>(c))
            edits.push_back({"radius", [ball] { ball->SetRadius(0.8f); }});
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            edits.push_back({"radius", [capsule] { capsule->SetRadius(0.1f); }});
            edits.push_back({"height", [capsule] { capsule->SetHeight(3.0f); }});
            edits.push_back({"direction", [capsule] { capsule->SetDirection(0); }});
        }
        if (auto* mover = dynamic_cast<CharacterController*>(c)) {
            edits.push_back({"radius", [mover] { mover->SetRadius(0.2f); }});
            edits.push_back({"height", [mover] { mover->SetHeight(0.9f); }});
        }
        const PoseChange moves[] = {
            {"placed at zeros of the other sign, unturned",
             [self] {
                 self->SetPositionAndRotation({-0.0f, -0.0f, -0.0f}, Quaternion::identity());
             }},
            {"moved",
             [self] {
                 self->SetPosition({1, 2, 3});
             }},
            {"turned", [self] { self->SetRotation(Quaternion::Euler(0, 40, 0)); }},
        };
        Bounds last = c->bounds();
        for (const PoseChange& edit : edits) {
            SCOPED_TRACE(edit.name);
            edit.apply();
            Physics::SyncTransforms(); // a query sees the edit before the moves
            for (const PoseChange& move : moves)
                move.apply(), ExpectAsComputedAfresh(c, move.name, last);
        }
        DestroyImmediate(c->gameObject());
    }
}

// However the moves between two steps are ordered, the world syncs the moved
// colliders in slot order (the lower slots kept as bits, the rest in a list),
// so its tree, and with it the order a trigger first meets what it overlaps in
// a large world, comes out as if each had been synced as it moved, in slot order.
TEST_F(ColliderSyncTest, MovesInAnyOrderShapeTheTreeAlike) {
    constexpr int kBoxes = 100; // past the bits, and a world large enough to ask its tree
    enum class Order { Forward, Reversed, OneAtATime };
    auto enters = [&](Order order) {
        Engine fresh; // each order in a world of its own, built alike
        std::vector<Collider*> boxes;
        for (int i = 0; i < kBoxes; ++i)
            boxes.push_back(
                Box("box" + std::to_string(i), {{0.3f * static_cast<float>(i), 0, 0}}, {0.2f, 0.2f, 0.2f}));
        Collider* zone = Trigger(Box("zone", {{0, 50, 0}}, {40, 1, 1}));
        Listen(zone->gameObject());
        fresh.Frame(Time::fixedDeltaTime);
        Take();
        for (int k = 0; k < kBoxes; ++k) {
            const int i = order == Order::Reversed ? kBoxes - 1 - k : k;
            // Shuffled far enough for each box to leave its fat box and go back into the tree.
            boxes[static_cast<size_t>(i)]->transform()->SetPosition(
                {0.3f * static_cast<float>((i * 37) % kBoxes), 0.5f, 0});
            // Synced there and then: the slot order itself.
            if (order == Order::OneAtATime) Physics::SyncTransforms();
        }
        zone->transform()->SetPosition({15, 0.5f, 0});
        fresh.Frame(Time::fixedDeltaTime);
        return Take();
    };
    const std::vector<std::string> inSlotOrder = enters(Order::OneAtATime);
    EXPECT_GT(inSlotOrder.size(), 50u);
    EXPECT_EQ(enters(Order::Forward), inSlotOrder);
    EXPECT_EQ(enters(Order::Reversed), inSlotOrder);
}

// A world shape written in place over another (the sync's way) is the one made
// afresh, to the bit in every field, whatever shape was there before.
TEST_F(ColliderSyncTest, AShapeWrittenOverAnotherIsTheFreshOne) {
    std::vector<Collider*> colliders;
    for (const Shape& shape : kShapes)
        colliders.push_back(shape.make());
    for (Collider* before : colliders)
        for (Collider* after : colliders) {
            SCOPED_TRACE(before->gameObject()->name + " overwritten by " + after->gameObject()->name);
            PhysicsGeometry::WorldShape into =
                PhysicsGeometry::MakeWorldShape(before->shape(), *before->transform());
            PhysicsGeometry::MakeWorldShape(after->shape(), *after->transform(), into);
            const PhysicsGeometry::WorldShape fresh =
                PhysicsGeometry::MakeWorldShape(after->shape(), *after->transform());
            EXPECT_EQ(into.kind, fresh.kind);
            EXPECT_TRUE(SameBits(into.center, fresh.center));
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(SameBits(into.axis[i], fresh.axis[i])) << "axis " << i;
            EXPECT_TRUE(SameBits(into.halfExtents, fresh.halfExtents));
            EXPECT_TRUE(SameBits(into.p0, fresh.p0));
            EXPECT_TRUE(SameBits(into.p1, fresh.p1));
            EXPECT_EQ(FloatBits(into.radius), FloatBits(fresh.radius));
        }
}
} // namespace
