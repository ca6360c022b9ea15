#include "engine/core/FloatBits.h"
#include "engine/physics/RayMemory.h"
#include "engine/render/Camera.h"
#include "tests/physics/PhysicsFixture.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace physics_test;

namespace {
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    const char* expected; // object name, or nullptr for a miss
    float distance;
    Vector3 normal;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class RaycastTest : public PhysicsTest {
protected:
    // Three shapes far apart, each turned and scaled so that a wrong order of
    // rotation and scale, or a wrong scale rule, moves its surfaces.
    void SetUp() override {
        // Local x of 2 and z of 4 swap under the quarter turn; y doubles: world half extents (2, 1, 1).
        Box("box", {{0, 0, 0}, {0, 90, 0}, {1, 2, 1}}, {2, 1, 4});
        // The largest scale axis (3) wins: world radius 1.5 around (20, 3, 0).
        Sphere("ball", {{20, 0, 0}, {0, 0, 0}, {1, 3, 2}}, 0.5f)->SetCenter({0, 1, 0});
        // An x capsule stood upright by 90 degrees about z; its axis scale 2 doubles the height:
        // ends at y -3 and 3 around (40, 0, 0), radius 0.5.
        auto* cap = Capsule("capsule", {{40, 0, 0}, {0, 0, 90}, {2, 1, 1}}, 0.5f, 3.0f, 0);
        (void)cap;
    }
};
} // namespace

TEST_F(RaycastTest, HitsEachShapeUnderRotationAndScale) {
    const float inf = Mathf::Infinity;
    const RayCase cases[] = {
        {"box from -x", {-5, 0, 0}, {1, 0, 0}, inf, "box", 3.0f, {-1, 0, 0}},
        {"box from above", {0, 5, 0}, {0, -1, 0}, inf, "box", 4.0f, {0, 1, 0}},
        {"box from -z", {0, 0, -5}, {0, 0, 1}, inf, "box", 4.0f, {0, 0, -1}},
        {"box, unnormalised direction", {-5, 0, 0}, {7, 0, 0}, inf, "box", 3.0f, {-1, 0, 0}},
        {"box, diagonal onto the top", {-4, 4, 0}, {1, -1, 0}, inf, "box", std::sqrt(18.0f), {0, 1, 0}},
        {"box grazing just outside the top", {-5, 1.001f, 0}, {1, 0, 0}, 10.0f, nullptr, 0, {}},
        {"box grazing just inside the top", {-5, 0.999f, 0}, {1, 0, 0}, 10.0f, "box", 3.0f, {-1, 0, 0}},
        {"box from inside", {0.5f, 0.2f, 0.1f}, {1, 0, 0}, 10.0f, nullptr, 0, {}},
        {"box out of reach", {-5, 0, 0}, {1, 0, 0}, 2.9f, nullptr, 0, {}},
        {"box pointing away", {-5, 0, 0}, {-1, 0, 0}, inf, nullptr, 0, {}},
        {"ball from above", {20, 10, 0}, {0, -1, 0}, inf, "ball", 5.5f, {0, 1, 0}},
        {"ball from the side", {10, 3, 0}, {1, 0, 0}, inf, "ball", 8.5f, {-1, 0, 0}},
        {"ball grazing just outside", {10, 4.501f, 0}, {1, 0, 0}, 20.0f, nullptr, 0, {}},
        {"ball grazing just inside",
         {10, 4.499f, 0},
         {1, 0, 0},
         inf,
         "ball",
         10.0f - std::sqrt(1.5f * 1.5f - 1.499f * 1.499f),
         {-0.0365f, 0.9993f, 0}},
        {"ball from its centre", {20, 3, 0}, {0, 1, 0}, inf, nullptr, 0, {}},
        {"capsule top cap", {40, 10, 0}, {0, -1, 0}, inf, "capsule", 7.0f, {0, 1, 0}},
        {"capsule bottom cap along the axis", {40, -10, 0}, {0, 1, 0}, inf, "capsule", 7.0f, {0, -1, 0}},
        {"capsule side", {35, 1, 0}, {1, 0, 0}, inf, "capsule", 4.5f, {-1, 0, 0}},
        {"capsule cap off the axis",
         {40.3f, 10, 0},
         {0, -1, 0},
         inf,
         "capsule",
         10.0f - (2.5f + std::sqrt(0.25f - 0.09f)),
         {0.6f, 0.8f, 0}},
        {"capsule grazing the side outside", {35, 0, 0.501f}, {1, 0, 0}, inf, nullptr, 0, {}},
        {"capsule grazing the side inside",
         {35, 0, 0.499f},
         {1, 0, 0},
         inf,
         "capsule",
         5.0f - std::sqrt(0.25f - 0.499f * 0.499f),
         {-0.0632f, 0, 0.998f}},
        {"capsule from inside the cap", {40, 2.8f, 0}, {0, 1, 0}, inf, nullptr, 0, {}},
        {"zero direction", {-5, 0, 0}, {0, 0, 0}, inf, nullptr, 0, {}},
        {"nan direction", {-5, 0, 0}, {NAN, 0, 0}, inf, nullptr, 0, {}},
        {"negative distance", {-5, 0, 0}, {1, 0, 0}, -1.0f, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.normal, c.normal, 2e-3f);
        ExpectNear(hit.point, c.origin + c.direction.normalized() * hit.distance, 1e-4f);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
        EXPECT_TRUE(Physics::Raycast(c.origin, c.direction, c.maxDistance)) << "the any-hit form disagrees";
    }
}

TEST_F(RaycastTest, ARayFromInsideOneShapeSeesTheNext) {
    // The cat's foot rays start inside its own capsule and must reach the floor.
    Box("floor", {{40, -4, 0}}, {4, 0.2f, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({40, 0, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name, "floor");
    EXPECT_NEAR(hit.distance, 3.9f, 1e-4f);
}

TEST_F(RaycastTest, NearestOfSeveralWinsAndRaycastAllListsThemInOrder) {
    Box("far", {{0, 0, 58}});
    Box("near", {{0, 0, 53}});
    Box("middle", {{0, 0, 55}});
    Vector3 origin{0, 0, 50};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject()->name, "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);

    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll(Ray(origin, Vector3::forward())))
        names.push_back(h.gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_EQ(Physics::RaycastAll(Ray(origin, Vector3::forward()), 5.0f).size(), 2u);
}

TEST_F(RaycastTest, LayerMasksAndTriggersDecideWhatIsSeen) {
    Vector3 origin{0, 0, 50};
    BoxCollider* dot = Box("dot", {{0, 0, 52}});
    dot->gameObject()->layer = LayerMask::NameToLayer("Dot");
    BoxCollider* wall = Box("sp2wall", {{0, 0, 54}});
    wall->gameObject()->layer = LayerMask::NameToLayer("SP2Wall");
    BoxCollider* ignored = Box("ignored", {{0, 0, 56}});
    ignored->gameObject()->layer = LayerMask::NameToLayer("Ignore Raycast");
    Trigger(Box("volume", {{0, 0, 58}}));
    Box("back", {{0, 0, 60}});

    struct MaskCase {
        const char* name;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        bool queriesHitTriggers;
        const char* expected;
    };
    const uint32_t laser = ~LayerMask::GetMask({"Dot", "SP2Wall"});
    const MaskCase cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "dot"},
        {"the laser's mask", laser, QueryTriggerInteraction::UseGlobal, true, "ignored"},
        {"default layers", Physics::DefaultRaycastLayers & laser, QueryTriggerInteraction::UseGlobal, true,
         "volume"},
        {"triggers ignored", Physics::DefaultRaycastLayers & laser, QueryTriggerInteraction::Ignore, true,
         "back"},
        {"global setting off", Physics::DefaultRaycastLayers & laser, QueryTriggerInteraction::UseGlobal,
         false, "back"},
        {"collide overrides the setting", Physics::DefaultRaycastLayers & laser,
         QueryTriggerInteraction::Collide, false, "volume"},
        {"only the dot layer", LayerMask::GetMask({"Dot"}), QueryTriggerInteraction::UseGlobal, true, "dot"},
        {"no layers", 0u, QueryTriggerInteraction::Collide, true, nullptr},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
        RaycastHit hit;
        bool found = Physics::Raycast(origin, Vector3::forward(), hit, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.gameObject()->name, c.expected);
        }
    }
}

TEST_F(RaycastTest, QueriesFollowActivationEnablingAndMovesAtOnce) {
    Vector3 origin{0, 0, 50};
    BoxCollider* box = Box("target", {{0, 0, 53}});
    RaycastHit hit;
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward(), hit));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(origin, Vector3::forward(), hit));
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward(), hit));
    box->SetEnabled(true);

    // Moved within the frame: the query sees the new place without a physics step.
    box->transform()->SetPosition({0, 0, 70});
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    // So does a changed field.
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 18.5f, 1e-4f);
    // And a parent's move.
    GameObject* holder = GameObject::Create("holder");
    box->transform()->SetParent(holder->transform(), true);
    holder->transform()->SetPosition({0, 0, -10});
    ASSERT_TRUE(Physics::Raycast(origin + Vector3(0, 0, -20), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 28.5f, 1e-4f);

    DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast(origin + Vector3(0, 0, -20), Vector3::forward(), hit, 100.0f));
}

TEST_F(RaycastTest, ABrokenTransformSitsOutWithoutSpoilingOthers) {
    BoxCollider* bad = Box("bad", {{0, 0, 53}});
    Box("good", {{0, 0, 55}});
    bad->transform()->SetPosition({NAN, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 50}, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject()->name, "good");
    bad->transform()->SetPosition({0, 0, 52});
    ASSERT_TRUE(Physics::Raycast({0, 0, 50}, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject()->name, "bad");
}

TEST_F(RaycastTest, ColliderRaycastAndClosestPointSeeOneShape) {
    Collider* box = Box("solo", {{0, 0, 53}, {0, 45, 0}});
    RaycastHit hit;
    ASSERT_TRUE(box->Raycast(Ray({0, 0, 50}, Vector3::forward()), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f - std::sqrt(0.5f), 1e-4f);
    EXPECT_FALSE(box->Raycast(Ray({0, 0, 50}, Vector3::forward()), hit, 2.0f));
    ExpectNear(box->ClosestPoint({0, 0, 53}), {0, 0, 53}, 1e-6f); // inside: itself
    ExpectNear(box->ClosestPoint({0, 5, 53}), {0, 0.5f, 53}, 1e-5f);
    Bounds b = box->bounds();
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

TEST_F(RaycastTest, ACameraCastsThroughAScreenPointFromItsNearPlane) {
    GameObject* eye = Place("eye", {{0, 0, 40}});
    auto* camera = eye->AddComponent<Camera>();
    Box("screen target", {{0, 0, 45}});
    RaycastHit hit;
    Vector3 middle(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0);
    ASSERT_TRUE(Physics::RaycastFromScreen(*camera, middle, hit));
    EXPECT_EQ(hit.gameObject()->name, "screen target");
    EXPECT_NEAR(hit.distance, 4.5f - camera->nearClipPlane, 1e-3f);
    // The far left edge of the picture looks past it.
    EXPECT_FALSE(Physics::RaycastFromScreen(*camera, {0, middle.y, 0}, hit, 100.0f));
}

// The same ray cast again and again, as a cat standing still casts its probes,
// answers what a fresh walk of the world would whatever changed in between:
// colliders moving into or out of its path, the one hit moving, a layer or
// trigger flag changed on the spot, a collider disabled, destroyed or added,
// and also with the same answer when nothing changed, or something off the ray.
TEST_F(RaycastTest, ARepeatedRaySeesEveryChangeBetweenCasts) {
    const Vector3 origin{0, 0, 100};
    BoxCollider* near = Box("near", {{0, 0, 104}});
    BoxCollider* far = Box("far", {{0, 0, 108}});
    BoxCollider* aside = Box("aside", {{5, 0, 102}});
    const int cat = LayerMask::NameToLayer("Cat");
    const uint32_t notCat = ~LayerMask::GetMask({"Cat"});

    // Each step changes the world, then the same ray is cast again.
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* expected;
        float distance;
    };
    GameObject* added = nullptr;
    const Step steps[] = {
        {"first cast", [] {}, "near", 3.5f},
        {"nothing changed", [] {}, "near", 3.5f},
        {"a collider off the ray moves",
         [&] {
             aside->transform()->SetPosition({6, 0, 102});
         },
         "near", 3.5f},
        {"a collider moves into the ray, nearer",
         [&] {
             aside->transform()->SetPosition({0, 0, 102});
         },
         "aside", 1.5f},
        {"the hit moves out again",
         [&] {
             aside->transform()->SetPosition({6, 0, 102});
         },
         "near", 3.5f},
        {"the hit grows toward the ray",
         [&] {
             near->SetSize({1, 1, 3});
         },
         "near", 2.5f},
        {"the hit goes on a masked layer", [&] { near->gameObject()->layer = cat; }, "far", 7.5f},
        {"and back", [&] { near->gameObject()->layer = 0; }, "near", 2.5f},
        {"the hit becomes a trigger", [&] { near->isTrigger = true; }, "far", 7.5f},
        {"triggers are seen again", [&] { Physics::SetQueriesHitTriggers(true); }, "near", 2.5f},
        {"the hit is disabled",
         [&] {
             near->isTrigger = false;
             near->SetEnabled(false);
         },
         "far", 7.5f},
        {"a new collider in front",
         [&] {
             added = Box("added", {{0, 0, 106}})->gameObject();
         },
         "added", 5.5f},
        {"the hit is destroyed", [&] { DestroyImmediate(added); }, "far", 7.5f},
        {"the last one is destroyed", [&] { DestroyImmediate(far->gameObject()); }, nullptr, 0.0f},
        {"one comes back", [&] { near->SetEnabled(true); }, "near", 2.5f},
        {"many join off the ray (the world's tables grow)",
         [&] {
             for (int i = 0; i < 12; ++i)
                 Box("crowd", {{10.0f + i, 0, 100}});
         },
         "near", 2.5f},
        {"the hit sits out with a broken transform",
         [&] {
             near->transform()->SetPosition({NAN, 0, 104});
         },
         nullptr, 0.0f},
        {"one of the crowd steps into the ray",
         [&] {
             added = Box("stepped in", {{0, 0, 107}})->gameObject();
         },
         "stepped in", 6.5f},
        {"the hit's transform is sane again",
         [&] {
             near->transform()->SetPosition({0, 0, 104});
         },
         "near", 2.5f},
        {"a collider beside the ray breaks, not the hit",
         [&] {
             aside->transform()->SetPosition({NAN, 0, 102});
         },
         "near", 2.5f},
        {"colliders join already broken (the world's tables grow again)",
         [&] {
             for (int i = 0; i < 40; ++i)
                 Box("broken", {{NAN, 0, 103}});
         },
         "near", 2.5f},
        {"the one beside comes back into the ray, nearer",
         [&] {
             aside->transform()->SetPosition({0, 0, 102});
         },
         "aside", 1.5f},
        {"the hit is switched off straight after a move and on again in another slot",
         [&] {
             aside->transform()->SetPosition({0, 0, 102.5f});
             aside->SetEnabled(false);
             Box("taker", {{20, 0, 100}});
             aside->SetEnabled(true);
         },
         "aside", 2.0f},
        {"and moves again",
         [&] {
             aside->transform()->SetPosition({0, 0, 101.5f});
         },
         "aside", 1.0f},
    };
    Physics::SetQueriesHitTriggers(false);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, Vector3::forward(), hit, 50.0f, notCat);
        ASSERT_EQ(found, step.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, step.expected);
        EXPECT_NEAR(hit.distance, step.distance, 1e-4f);
    }
}

// The closest hit, however it is found (a remembered ray, a pass over a small
// world's colliders, a walk of a large world's tree), is the first of all the
// hits RaycastAll lists (by distance, the earlier collider on a tie), to the
// bit: random rays through a heap of overlapping shapes, twins included, each
// cast twice around a random move, in a small world and then a large one.
TEST_F(RaycastTest, TheClosestHitIsTheFirstOfAllHitsInSmallAndLargeWorlds) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::vector<Collider*> heap;
    for (int i = 0; i < 18; ++i) {
        const Pose pose{{spread(rng), spread(rng), spread(rng)}, {spread(rng) * 40, spread(rng) * 40, 0}};
        switch (i % 3) {
        case 0:
            heap.push_back(Box("box", pose, {size(rng), size(rng), size(rng)}));
            break;
        case 1:
            heap.push_back(Sphere("ball", pose, size(rng) * 0.5f));
            break;
        default:
            heap.push_back(Capsule("capsule", pose, size(rng) * 0.3f, size(rng) * 2, i % 2));
            break;
        }
    }
    heap.push_back(Box("twin", {{0.5f, 0.5f, 0.5f}})); // two alike: the first one wins
    heap.push_back(Box("twin", {{0.5f, 0.5f, 0.5f}}));
    heap[4]->isTrigger = true;
    heap[7]->gameObject()->layer = LayerMask::NameToLayer("Cat");
    const uint32_t masks[] = {Physics::AllLayers, ~LayerMask::GetMask({"Cat"})};

    auto castAll = [&](const char* world) {
        SCOPED_TRACE(world);
        for (int i = 0; i < 400; ++i) {
            const Vector3 origin{spread(rng) * 3, spread(rng) * 3, spread(rng) * 3};
            const Vector3 toward = Vector3{spread(rng), spread(rng), spread(rng)} * 0.5f - origin;
            if (toward.sqrMagnitude() < 1e-4f) continue;
            const Vector3 direction = toward.normalized();
            const uint32_t mask = masks[i % 2];
            for (int again = 0; again < 2; ++again) {
                RaycastHit hit;
                // Both forms take a Ray, which each normalises once more.
                const Ray ray(origin, direction);
                const bool found = Physics::Raycast(ray, hit, 20.0f, mask);
                const std::vector<RaycastHit> all = Physics::RaycastAll(ray, 20.0f, mask);
                ASSERT_EQ(found, !all.empty()) << "ray " << i;
                if (found) {
                    EXPECT_EQ(hit.collider, all.front().collider) << "ray " << i;
                    EXPECT_EQ(FloatBits(hit.distance), FloatBits(all.front().distance)) << "ray " << i;
                }
                Collider* moved = heap[static_cast<size_t>(i) % heap.size()];
                moved->transform()->SetPosition(moved->transform()->position() +
                                                Vector3{spread(rng), spread(rng), spread(rng)} * 0.05f);
            }
        }
    };
    castAll("small world");
    for (int i = 0; i < 60; ++i)
        Box("far", {{100.0f + i, 0, 0}});
    castAll("large world");
}

namespace {
// The nearest collider a ray meets, found by asking every collider on its own
// (registration order breaks ties, as in the world): what a world that never
// saw the ray before answers.
struct FreshAnswer {
    const Collider* collider = nullptr;
    RaycastHit hit;
};

FreshAnswer AskEveryCollider(const std::vector<Collider*>& colliders, const Ray& ray, float maxDistance,
                             uint32_t layerMask, bool hitTriggers) {
    FreshAnswer best;
    for (const Collider* c : colliders) {
        const int layer = c->gameObject()->layer;
        if ((c->isTrigger && !hitTriggers) || (layerMask & (1u << layer)) == 0) continue;
        RaycastHit hit;
        if (!c->Raycast(ray, hit, maxDistance)) continue;
        if (!best.collider || hit.distance < best.hit.distance) best = {c, hit};
    }
    return best;
}
} // namespace

// Remembered rays keep what their filter lets through and look only at the
// colliders changed since their last cast: every kind of change in between,
// for several filters at once (some differing only in the trigger rule),
// must give what a fresh look at every collider gives, to the bit.
TEST_F(RaycastTest, RepeatedRaysUnderManyFiltersSeeEveryChange) {
    const int cat = LayerMask::NameToLayer("Cat");
    const int ignoreRaycast = LayerMask::NameToLayer("Ignore Raycast");
    std::vector<Collider*> colliders;
    auto add = [&](Collider* c) {
        colliders.push_back(c);
        return c;
    };
    Collider* zone = add(Trigger(Box("zone", {{0, 0, 103}})));
    Collider* near = add(Box("near", {{0, 0, 104.5f}}));
    Collider* cats = add(Sphere("cats", {{0, 0, 105.75f}}));
    cats->gameObject()->layer = cat;
    Collider* far = add(Box("far", {{0, 0, 108.25f}}, {2, 2, 2}));
    Collider* aside = add(Box("aside", {{5, 0, 102}}));
    std::vector<Collider*> crowd;
    for (int i = 0; i < 8; ++i)
        crowd.push_back(add(Box("crowd", {{-10.0f - 2.0f * i, 0, 100}})));

    struct Filter {
        uint32_t mask;
        QueryTriggerInteraction triggers;
    };
    const uint32_t all = ~0u;
    const uint32_t notCat = ~LayerMask::GetMask({"Cat"});
    const uint32_t onlyCat = LayerMask::GetMask({"Cat"});
    const uint32_t onlyIgnored = LayerMask::GetMask({"Ignore Raycast"});
    // Pairs that differ only in the trigger rule; the world keeps what each
    // lets through from one step to the next.
    const Filter filters[] = {
        {all, QueryTriggerInteraction::Collide},      {all, QueryTriggerInteraction::Ignore},
        {notCat, QueryTriggerInteraction::UseGlobal}, {notCat, QueryTriggerInteraction::Ignore},
        {notCat, QueryTriggerInteraction::Collide},
    };
    // Cast now and then: the answers kept of the others take turns with them.
    const Filter others[] = {
        {onlyCat, QueryTriggerInteraction::Collide},
        {onlyIgnored, QueryTriggerInteraction::Ignore},
        {onlyCat | onlyIgnored, QueryTriggerInteraction::Ignore},
    };
    const Ray rays[] = {{{0, 0, 100}, Vector3::forward()}, {{5, 0, 95}, Vector3::forward()}};
    const float maxDistance = 50.0f;
    auto expectFresh = [&](const Ray& ray, const Filter& f) {
        SCOPED_TRACE(testing::Message() << "ray from z " << ray.origin.z << ", mask " << f.mask
                                        << ", trigger rule " << static_cast<int>(f.triggers));
        const bool hitTriggers =
            f.triggers == QueryTriggerInteraction::Collide ||
            (f.triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
        const FreshAnswer fresh = AskEveryCollider(colliders, ray, maxDistance, f.mask, hitTriggers);
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, maxDistance, f.mask, f.triggers);
        ASSERT_EQ(found, fresh.collider != nullptr);
        if (!found) return;
        EXPECT_EQ(hit.collider, fresh.collider) << hit.gameObject()->name;
        EXPECT_EQ(FloatBits(hit.distance), FloatBits(fresh.hit.distance));
        EXPECT_EQ(FloatBits(hit.normal.x), FloatBits(fresh.hit.normal.x));
        EXPECT_EQ(FloatBits(hit.normal.y), FloatBits(fresh.hit.normal.y));
        EXPECT_EQ(FloatBits(hit.normal.z), FloatBits(fresh.hit.normal.z));
        EXPECT_EQ(FloatBits(hit.point.x), FloatBits(fresh.hit.point.x));
        EXPECT_EQ(FloatBits(hit.point.y), FloatBits(fresh.hit.point.y));
        EXPECT_EQ(FloatBits(hit.point.z), FloatBits(fresh.hit.point.z));
    };
    auto castOthers = [&] {
        for (const Ray& ray : rays)
            for (const Filter& f : others)
                expectFresh(ray, f);
    };

    auto shuffle = [&](Collider* c, int times, const Vector3& last) {
        for (int i = 0; i < times; ++i) {
            c->transform()->SetPosition({30.0f + static_cast<float>(i % 7), 0, 100});
            Physics::SyncTransforms();
        }
        c->transform()->SetPosition(last);
    };
    GameObject* added = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first cast", [] {}},
        {"nothing changed", [] {}},
        {"the hit goes on the cat's layer", [&] { near->gameObject()->layer = cat; }},
        {"and back", [&] { near->gameObject()->layer = 0; }},
        {"a layer given the value it has", [&] { near->gameObject()->layer = 0; }},
        {"one behind the hit takes another's layer",
         [&] { far->gameObject()->layer = cats->gameObject()->layer; }},
        {"the one on the cat's layer leaves it",
         [&] {
             castOthers();
             cats->gameObject()->layer = 0;
         }},
        {"one off the rays is ignored by rays", [&] { crowd[0]->gameObject()->layer = ignoreRaycast; }},
        {"the hit is ignored by rays and back in one go",
         [&] {
             near->gameObject()->layer = ignoreRaycast;
             near->gameObject()->layer = 0;
         }},
        {"the trigger stops being one",
         [&] {
             castOthers();
             zone->isTrigger = false;
             castOthers();
         }},
        {"and is one again", [&] { zone->isTrigger = true; }},
        {"the hit becomes a trigger", [&] { near->isTrigger = true; }},
        {"one off the rays becomes a trigger", [&] { crowd[1]->isTrigger = true; }},
        {"the hit takes another's trigger flag", [&] { near->isTrigger = aside->isTrigger; }},
        {"triggers are hit by default", [&] { Physics::SetQueriesHitTriggers(true); }},
        {"and not any more", [&] { Physics::SetQueriesHitTriggers(false); }},
        {"a collider off the rays moves",
         [&] {
             crowd[2]->transform()->SetPosition({-40, 0, 100});
         }},
        {"one moves into the first ray, nearest",
         [&] {
             aside->transform()->SetPosition({0, 0, 101.5f});
         }},
        {"and back out",
         [&] {
             aside->transform()->SetPosition({5, 0, 102});
         }},
        {"the hit grows toward the ray",
         [&] {
             static_cast<BoxCollider*>(near)->SetSize({1, 1, 2});
         }},
        {"a new collider in front",
         [&] {
             added = add(Box("added", {{0, 0, 102.25f}}))->gameObject();
         }},
        {"it is destroyed",
         [&] {
             colliders.pop_back();
             DestroyImmediate(added);
         }},
        {"another takes its slot off the rays and one is destroyed",
         [&] {
             add(Box("taker", {{-60, 0, 100}}));
             DestroyImmediate(crowd[3]->gameObject());
             colliders.erase(std::find(colliders.begin(), colliders.end(), crowd[3]));
         }},
        {"the hit is disabled",
         [&] {
             near->SetEnabled(false);
             castOthers();
         }},
        {"its object is switched off and it is enabled",
         [&] {
             near->gameObject()->SetActive(false);
             near->SetEnabled(true);
         }},
        {"its object is on again", [&] { near->gameObject()->SetActive(true); }},
        {"many moves off the rays, more than the world writes down",
         [&] {
             shuffle(crowd[4], 600, {-70, 0, 100});
         }},
        {"many moves end in the first ray",
         [&] {
             shuffle(crowd[5], 600, {0, 0, 101.75f});
         }},
        {"one steps out of it before many moves of another",
         [&] {
             crowd[5]->transform()->SetPosition({-80, 0, 100});
             Physics::SyncTransforms();
             shuffle(crowd[4], 600, {-70, 0, 100});
         }},
        {"and in again, nearest",
         [&] {
             crowd[5]->transform()->SetPosition({0, 0, 101.25f});
             Physics::SyncTransforms();
             shuffle(crowd[4], 600, {-70, 0, 100});
         }},
        {"many moves end beside it again, the hit moved too",
         [&] {
             shuffle(crowd[5], 300, {-80, 0, 100});
             near->transform()->SetPosition({0, 0, 104.25f});
         }},
        {"a few moves and a layer change, the second ray's target moves",
         [&] {
             shuffle(crowd[6], 3, {-90, 0, 100});
             far->gameObject()->layer = 0;
             far->transform()->SetPosition({5, 0, 108});
         }},
    };
    Physics::SetQueriesHitTriggers(false);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (const Ray& ray : rays)
            for (const Filter& f : filters)
                expectFresh(ray, f);
    }
}

// Rays cast one after another share the serial of their last cast, and the
// colliders changed since then are worked out once for all of them; a ray
// skips a changed collider whose fat box it missed before, while that box
// stands. Changes made between two casts, a move of the hit, a collider
// leaving a ray, one creeping toward a ray inside its fat box and then into
// it, a collider made in the slot of one the ray missed, and a stretch of
// changes longer than the world writes down must each be seen by the rays cast
// after them, to the bit, as a fresh look at every collider.
TEST_F(RaycastTest, RaysCastInTurnSeeTheChangesMadeBetweenThem) {
    std::vector<Collider*> colliders;
    auto add = [&](Collider* c) {
        colliders.push_back(c);
        return c;
    };
    // Four parallel rays along z at x = 0, 3, 6, 9; a floor box under each.
    std::vector<Collider*> ends, movers;
    for (int i = 0; i < 4; ++i) {
        ends.push_back(add(Box("end", {{3.0f * i, 0, 110}})));
        movers.push_back(add(Sphere("mover", {{3.0f * i + 40, 0, 105}}, 0.5f)));
    }
    Collider* idler = add(Box("idler", {{-30, 0, 100}}));
    const float maxDistance = 50.0f;
    auto cast = [&](int ray) {
        SCOPED_TRACE(testing::Message() << "ray " << ray);
        const Ray r({3.0f * ray, 0, 100}, Vector3::forward());
        const FreshAnswer fresh = AskEveryCollider(colliders, r, maxDistance, Physics::AllLayers, false);
        RaycastHit hit;
        const bool found =
            Physics::Raycast(r, hit, maxDistance, Physics::AllLayers, QueryTriggerInteraction::Ignore);
        ASSERT_EQ(found, fresh.collider != nullptr);
        if (!found) return;
        EXPECT_EQ(hit.collider, fresh.collider) << hit.gameObject()->name;
        EXPECT_EQ(FloatBits(hit.distance), FloatBits(fresh.hit.distance));
        EXPECT_EQ(FloatBits(hit.normal.z), FloatBits(fresh.hit.normal.z));
    };
    auto moveInto = [&](int mover, int ray, float z) {
        movers[static_cast<size_t>(mover)]->transform()->SetPosition({3.0f * ray, 0, z});
    };
    auto moveAway = [&](int mover) {
        movers[static_cast<size_t>(mover)]->transform()->SetPosition({3.0f * mover + 40, 0, 105});
    };
    struct Step {
        const char* name;
        std::function<void()> run; // changes and casts, in turn
    };
    const Step steps[] = {
        {"all four cast twice",
         [&] {
             for (int again = 0; again < 2; ++again)
                 for (int ray = 0; ray < 4; ++ray)
                     cast(ray);
         }},
        {"a change before each cast, each into a ray cast later",
         [&] {
             for (int ray = 0; ray < 4; ++ray) {
                 moveInto(ray, (ray + 1) % 4, 104.0f + 0.25f * ray);
                 cast(ray);
             }
         }},
        {"the same rays in another order, each hit moved away first",
         [&] {
             for (int ray : {3, 1, 2, 0}) {
                 moveAway((ray + 3) % 4);
                 cast(ray);
             }
         }},
        {"changes off the rays between casts, then one into the last",
         [&] {
             for (int ray = 0; ray < 3; ++ray) {
                 idler->transform()->SetPosition({-30.0f - ray, 0, 100});
                 Physics::SyncTransforms();
                 cast(ray);
             }
             moveInto(0, 3, 102);
             cast(3);
             cast(0);
         }},
        {"more changes than the world writes down between two casts",
         [&] {
             cast(1);
             moveInto(1, 2, 101);
             Physics::SyncTransforms();
             for (int i = 0; i < 300; ++i) {
                 idler->transform()->SetPosition({-30.0f - (i % 5), 0, 100});
                 Physics::SyncTransforms();
             }
             cast(2);
             cast(0);
             moveAway(0);
             cast(3);
             cast(1);
         }},
        {"one off a ray is destroyed and another made in its place on the ray",
         [&] {
             Collider* old = add(Box("old", {{6.9f, 0, 100.3f}}, {0.2f, 0.2f, 0.2f}));
             cast(2);
             old->transform()->SetPosition({6.91f, 0, 100.3f}); // seen missed
             cast(2);
             colliders.erase(std::find(colliders.begin(), colliders.end(), old));
             DestroyImmediate(old->gameObject());
             Collider* next = add(Box("next", {{6, 0, 100.3f}}, {0.2f, 0.2f, 0.2f})); // nearest of all
             cast(2);
             colliders.erase(std::find(colliders.begin(), colliders.end(), next));
             DestroyImmediate(next->gameObject());
         }},
        {"one creeps toward a ray inside its fat box, then steps into it",
         [&] {
             // Just off ray 1 (x = 3): its fat box, 0.1 wider, still misses the ray.
             movers[3]->transform()->SetPosition({3.62f, 0, 104});
             cast(1);
             for (int k = 1; k <= 4; ++k) {
                 movers[3]->transform()->SetPosition({3.62f - 0.01f * k, 0, 104});
                 cast(1);
             }
             movers[3]->transform()->SetPosition({3.3f, 0, 104});
             cast(1);
             moveAway(3);
         }},
        {"a stretch that just fits the log, then one change more",
         [&] {
             for (int ray = 0; ray < 4; ++ray)
                 cast(ray);
             for (int i = 0; i < 255; ++i) {
                 idler->transform()->SetPosition({-30.0f - (i % 5), 0, 100});
                 Physics::SyncTransforms();
             }
             moveAway(1);
             cast(2);
             moveInto(2, 0, 103);
             cast(1);
             cast(0);
             cast(3);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        for (int ray = 0; ray < 4; ++ray)
            cast(ray);
    }
}

// The world remembers a few rays; a new one takes the place of the oldest and
// must not inherit what that one knew: here which fat box it had missed. A box
// creeping (inside its fat box) into the new ray's path is then still met.
TEST_F(RaycastTest, ARayTakingAnOldRaysPlaceKnowsNothingOfWhatThatOneMissed) {
    std::vector<Collider*> colliders;
    Collider* creeper = Box("creeper", {{0, 0, 210}});
    colliders.push_back(creeper);
    colliders.push_back(Box("wall", {{0, 0, 220}}, {40, 40, 1}));
    const float maxDistance = 50.0f;
    auto cast = [&](const Ray& ray) {
        SCOPED_TRACE(testing::Message() << "ray from x " << ray.origin.x << ", y " << ray.origin.y);
        const FreshAnswer fresh = AskEveryCollider(colliders, ray, maxDistance, Physics::AllLayers, false);
        RaycastHit hit;
        ASSERT_EQ(
            Physics::Raycast(ray, hit, maxDistance, Physics::AllLayers, QueryTriggerInteraction::Ignore),
            fresh.collider != nullptr);
        if (fresh.collider) {
            EXPECT_EQ(hit.collider, fresh.collider) << hit.gameObject()->name;
        }
    };
    // Far from the creeper's fat box: cast, the creeper stirs, cast again (it is missed and noted).
    const Ray away({5, 0, 200}, Vector3::forward());
    cast(away);
    creeper->transform()->SetPosition({0.02f, 0, 210});
    cast(away);
    // Enough other rays for the next new one to take the first one's place.
    for (int i = 0; i < static_cast<int>(RayMemory::kRays) - 1; ++i)
        cast(Ray({-5, 0.5f * static_cast<float>(i), 200}, Vector3::forward()));
    // Through the creeper's fat box, beside the creeper itself: the wall.
    const Ray beside({0.55f, 0, 200}, Vector3::forward());
    cast(beside);
    // The creeper steps into it without leaving its fat box.
    creeper->transform()->SetPosition({0.08f, 0, 210});
    cast(beside);
}
