/*
 * Checks sphere overlap queries and collider bounds against geometry worked out by hand or rebuilt
 * from the transform. Each test lays out a small scene with the fixture's helpers, asks through
 * the static Physics calls and tells colliders apart by object name, so names within a scene must
 * differ. The bounds test runs a list of changes on one scene and compares after each.
 */
#include "engine/physics/Geometry.h"
#include "tests/physics/PhysicsFixture.h"
#include <algorithm>

using namespace physics_test;

namespace {
// Keeps the query's order, so comparing with a literal list checks the order as well as the
// members.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders)
        out.push_back(c->gameObject()->name);
    return out;
}

class OverlapTest : public PhysicsTest {};
} // namespace

TEST_F(OverlapTest, SphereOverlapMeetsEachShapeAtItsTrueSurface) {
    // A box turned 45 degrees: its corner reaches sqrt(2)/2 along x, its face only 0.5 along the diagonal.
    Box("box", {{0, 0, 0}, {0, 45, 0}});
    // Scaled ball: radius 0.5 x 2 = 1 around (10, 0, 0).
    Sphere("ball", {{10, 0, 0}, {}, {2, 1, 1}});
    // Lying capsule along z (direction 2), 4 long, radius 0.5, around (20, 0, 0).
    Capsule("capsule", {{20, 0, 0}}, 0.5f, 4.0f, 2);
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        bool touches;
        const char* what;
    };
    // The turned corner lies at x = 0.707: 0.9 - 0.2 = 0.7 reaches it, 0.93 - 0.2 = 0.73 does not.
    // The point (0.6, 0, 0.6) is 0.849 out, so 0.349 from the face and beyond 0.3. The ball's
    // surface is 0.9 from x = 11.9. The capsule's height includes its caps, so it ends at z = 2,
    // and 2.3 leaves a gap of 0.3 against 0.25. Radius zero still touches at distance zero; a
    // negative one finds nothing, even at the capsule's centre.
    const Case cases[] = {
        {"box corner within reach", {0.9f, 0, 0}, 0.2f, true, "box"},
        {"box corner just out of reach", {0.93f, 0, 0}, 0.2f, false, "box"},
        {"box face along the diagonal, near", {0.5f, 0, 0.5f}, 0.3f, true, "box"},
        {"box face along the diagonal, far", {0.6f, 0, 0.6f}, 0.3f, false, "box"},
        {"centre inside the box", {0.1f, 0.1f, 0}, 0.01f, true, "box"},
        {"ball surface touched", {11.9f, 0, 0}, 0.95f, true, "ball"},
        {"ball surface missed", {11.9f, 0, 0}, 0.85f, false, "ball"},
        {"capsule end cap", {20, 0, 2.2f}, 0.25f, true, "capsule"},
        {"capsule past its end", {20, 0, 2.3f}, 0.25f, false, "capsule"},
        {"capsule side", {20.8f, 0, 1.0f}, 0.35f, true, "capsule"},
        {"zero radius on the surface", {20.5f, 0, 0}, 0.0f, true, "capsule"},
        {"negative radius", {20, 0, 0}, -1.0f, false, "capsule"},
        {"nan centre", {NAN, 0, 0}, 1.0f, false, "capsule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found = Names(Physics::OverlapSphere(c.center, c.radius));
        bool touches = std::find(found.begin(), found.end(), c.what) != found.end();
        EXPECT_EQ(touches, c.touches);
        // CheckSphere does not say what it met, so it can be held to the named shape's answer only
        // because the shapes stand ten apart and no probe reaches two of them.
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius), c.touches);
    }
}

TEST_F(OverlapTest, OverlapListsEveryLayerByDefaultInCreationOrder) {
    // An interest point collects every collider near it, the cat's own included.
    auto* cat = Box("cat", {{0, 0, 0}});
    cat->gameObject()->layer = LayerMask::NameToLayer("Cat");
    auto* ignored = Sphere("ignored", {{0.5f, 0, 0}});
    ignored->gameObject()->layer = LayerMask::NameToLayer("Ignore Raycast");
    Trigger(Sphere("zone", {{-0.5f, 0, 0}}));
    Box("far", {{10, 0, 0}});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)),
              (std::vector<std::string>{"cat", "ignored", "zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"Cat"}))),
              (std::vector<std::string>{"cat"}));
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"cat", "ignored"}));
    // The yes-or-no form leaves out "Ignore Raycast" by default.
    ignored->gameObject()->SetActive(false);
    cat->SetEnabled(false);
    // The probe covers x from 0.55 to 0.65: within the inactive ball, which spans 0 to 1, but past
    // the box's face at 0.5 and the zone's edge at 0.
    EXPECT_FALSE(Physics::CheckSphere({0.6f, 0, 0}, 0.05f));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"zone"}));
}

// A collider's bounds come straight from the world's entry, synced on demand;
// after every kind of change, each made after a query has settled the world,
// they must be what the shape placed afresh gives.
TEST_F(OverlapTest, BoundsFollowEveryKindOfChangeBetweenQueries) {
    GameObject* holder = Place("holder", {{0, 1, 0}});
    BoxCollider* box = Box("box", {{1, 0, 0}}, {1, 2, 3}, holder->transform());
    CapsuleCollider* capsule = Capsule("capsule", {{-3, 0, 0}}, 0.3f, 2.0f);
    SphereCollider* ball = Sphere("ball", {{0, 0, 4}}, 0.5f);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The changes add up, so their order matters: the parent's turn and growth reach the box only
    // while it still hangs under the holder.
    const Step steps[] = {
        {"nothing", [] {}},
        {"the box moves",
         [&] {
             box->transform()->SetLocalPosition({2, 0, 0});
         }},
        {"its parent turns", [&] { holder->transform()->SetRotation(Quaternion::Euler(0, 30, 10)); }},
        {"its parent grows",
         [&] {
             holder->transform()->SetLocalScale({2, 1, 0.5f});
         }},
        {"the box is resized",
         [&] {
             box->SetSize({0.5f, 0.5f, 4});
         }},
        {"its centre moves",
         [&] {
             box->SetCenter({0, 1, 0});
         }},
        {"the box changes parent", [&] { box->transform()->SetParent(nullptr); }},
        {"the capsule gets longer", [&] { capsule->SetHeight(3.5f); }},
        {"thicker", [&] { capsule->SetRadius(0.6f); }},
        {"and lies down", [&] { capsule->SetDirection(0); }},
        {"the ball swells", [&] { ball->SetRadius(1.25f); }},
        {"its centre moves",
         [&] {
             ball->SetCenter({0, 0.5f, 0});
         }},
    };
    const std::pair<const char*, Collider*> colliders[] = {
        {"box", box}, {"capsule", capsule}, {"ball", ball}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Physics::CheckSphere({50, 50, 50}, 0.1f); // a query syncs the world first
        step.change();
        // All three are compared after each step, so a change to one that disturbs another's entry
        // shows up too.
        for (const auto& [name, collider] : colliders) {
            SCOPED_TRACE(name);
            // Built from the collider's shape and transform alone, without the world's stored
            // entry.
            const Bounds fresh =
                PhysicsGeometry::MakeWorldShape(collider->shape(), *collider->transform()).aabb();
            const Bounds seen = collider->bounds();
            EXPECT_LT((seen.min() - fresh.min()).magnitude(), 1e-5f);
            EXPECT_LT((seen.max() - fresh.max()).magnitude(), 1e-5f);
        }
    }
}
