#include "engine/core/SceneManager.h"
#include "tests/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {
using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A static trigger volume and a static ball beside it; neither has a body,
    // as with the laser dot and a button's volume.
    void SetUp() override {
        zone = Trigger(Box("zone", {{0, 0, 0}}, {2, 2, 2}));
        Listen(zone->gameObject());
        ball = Sphere("ball", {{5, 0, 0}}, 0.25f);
        Listen(ball->gameObject());
    }
    void PutBallInside() { ball->transform()->SetPosition({0.5f, 0, 0}); }
    // One change between steps, and the calls the step after it makes.
    struct Step {
        const char* name;
        std::function<void()> change;
        Calls calls;
    };
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change();
            Steps(1);
            EXPECT_EQ(Take(), step.calls);
        }
    }

public:
    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
};
} // namespace

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitOnBothSides) {
    Steps(2);
    EXPECT_TRUE(Take().empty());
    PutBallInside();
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerEnter:ball", "ball:TriggerEnter:zone"}));
    Steps(3);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone", "zone:TriggerStay:ball",
                             "ball:TriggerStay:zone", "zone:TriggerStay:ball", "ball:TriggerStay:zone"}));
    // Touching the boundary still counts; one step later it is gone.
    ball->transform()->SetPosition({1.25f, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone"}));
    ball->transform()->SetPosition({1.3f, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerExit:ball", "ball:TriggerExit:zone"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, NoStepsNoCallbacks) {
    // At time scale 0 (a paused level) nothing is reported.
    PutBallInside();
    Time::timeScale = 0.0f;
    Frames(10);
    EXPECT_TRUE(Take().empty());
    Time::timeScale = 1.0f;
    Steps(1);
    EXPECT_EQ(Take().size(), 2u);
}

// The side that leaves the world (deactivated or destroyed) is not told; the
// one that stays always is, whatever the order of the leaver's components.
TEST_F(TriggerTest, LeavingBecauseASideStopsTakingPartIsAnExitAtOnce) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> leave;
        std::function<void(TriggerTest&)> back;
        Calls exits;
    };
    const Case cases[] = {
        {"ball deactivated",
         [](TriggerTest& t) { t.ball->gameObject()->SetActive(false); },
         [](TriggerTest& t) { t.ball->gameObject()->SetActive(true); },
         {"zone:TriggerExit:ball"}},
        {"ball's collider disabled",
         [](TriggerTest& t) { t.ball->SetEnabled(false); },
         [](TriggerTest& t) { t.ball->SetEnabled(true); },
         {"zone:TriggerExit:ball", "ball:TriggerExit:zone"}},
        {"zone's parent deactivated",
         [](TriggerTest& t) {
             GameObject* parent = GameObject::Create("room");
             t.zone->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         [](TriggerTest& t) { t.zone->transform()->parent()->gameObject()->SetActive(true); },
         {"ball:TriggerExit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutBallInside();
        Steps(2);
        Take();
        c.leave(*this);
        EXPECT_EQ(Take(), c.exits);
        Steps(2);
        EXPECT_TRUE(Take().empty());
        c.back(*this);
        Steps(1);
        EXPECT_EQ(Take(), (Calls{"zone:TriggerEnter:ball", "ball:TriggerEnter:zone"}));
    }
}

TEST_F(TriggerTest, DestroyedSideEndsThePairWithTheColliderStillReadable) {
    PutBallInside();
    Steps(1);
    Take();
    std::string seen;
    zone->GetComponent<CallbackLog>()->out = nullptr;
    struct Reader : Behaviour {
        std::string* seen;
        void OnTriggerExit(Collider* other) override { *seen = other->gameObject()->name; }
    };
    zone->gameObject()->AddComponent<Reader>()->seen = &seen;
    Destroy(ball->gameObject()); // at the end of this frame
    Frames(1, 0.001f);
    EXPECT_EQ(seen, "ball");
    Steps(3);
    EXPECT_EQ(world().colliderCount(), 1);
}

TEST_F(TriggerTest, APickupDeactivatedInsideItsEnterLeavesAfterTheCallback) {
    // The cat takes a star: the star vanishes inside OnTriggerEnter.
    Calls order;
    zone->GetComponent<CallbackLog>()->onTriggerEnter = [&](Collider* other) {
        other->gameObject()->SetActive(false);
        order.push_back("after SetActive");
    };
    PutBallInside();
    Steps(1);
    Calls got = Take();
    // The ball never heard its enter: it was gone before its turn.
    EXPECT_EQ(got, (Calls{"zone:TriggerEnter:ball", "zone:TriggerExit:ball"}));
    EXPECT_EQ(order, (Calls{"after SetActive"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, AThingDoesNotTriggerItselfButABodyHearsItsChildren) {
    // Two colliders on one object never pair up.
    zone->gameObject()->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Steps(1);
    EXPECT_TRUE(Take().empty());

    // A body with a trigger on a child: the body's object hears it too.
    GameObject* cat = Place("cat", {{10, 0, 0}});
    Listen(cat);
    auto* body = cat->AddComponent<Rigidbody>();
    body->useGravity = false;
    Trigger(Sphere("sense", {{0, 0, 0}}, 0.5f, cat->transform()));
    Sphere("own", {{-0.5f, 0, 0}}, 0.3f, cat->transform()); // same body: no pair
    Box("star", {{10.6f, 0, 0}}, {0.4f, 0.4f, 0.4f});
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"cat:TriggerEnter:star"}));
}

TEST_F(TriggerTest, ASceneBeingUnloadedHearsNothing) {
    PutBallInside();
    Steps(1);
    Take();
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world().colliderCount(), 0);
}

TEST_F(TriggerTest, TwoStaticTriggersPairUpAndStayWhileTheyRest) {
    // The laser dot's small trigger resting on a button's trigger volume.
    ball->isTrigger = true;
    PutBallInside();
    Steps(4);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerEnter:ball", "ball:TriggerEnter:zone", "zone:TriggerStay:ball",
                             "ball:TriggerStay:zone", "zone:TriggerStay:ball", "ball:TriggerStay:zone",
                             "zone:TriggerStay:ball", "ball:TriggerStay:zone"}));
}

TEST_F(TriggerTest, CallbacksMayCreateAndDestroyColliders) {
    // A stay that spawns balls with bodies (as the car course does) and one
    // that destroys the other side at once.
    struct Spawner : Behaviour {
        int spawned = 0;
        void OnTriggerStay(Collider* other) override {
            if (other->gameObject()->name != "ball" || spawned >= 5) return;
            GameObject* extra = GameObject::Create("spawn" + std::to_string(spawned++));
            extra->transform()->SetPosition({0, 0.5f, 0});
            extra->AddComponent<SphereCollider>()->SetRadius(0.1f);
            extra->AddComponent<Rigidbody>();
        }
    };
    auto* spawner = zone->gameObject()->AddComponent<Spawner>();
    PutBallInside();
    Steps(10);
    EXPECT_EQ(spawner->spawned, 5);
    EXPECT_EQ(world().bodyCount(), 5);

    struct Eater : Behaviour {
        void OnTriggerStay(Collider* other) override {
            if (other->gameObject()->name.rfind("spawn", 0) == 0) DestroyImmediate(other->gameObject());
        }
    };
    zone->gameObject()->AddComponent<Eater>();
    Steps(3);
    EXPECT_EQ(world().bodyCount(), 0);
    Take();
    Steps(2);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone", "zone:TriggerStay:ball",
                             "ball:TriggerStay:zone"}));
}

// The list of who hears a collider is kept between steps; it must follow
// listeners that join or leave while a pair goes on, and a new owning body.
TEST_F(TriggerTest, ListenersThatJoinOrLeaveDuringAnOverlapAreHeardFromTheNextStep) {
    PutBallInside();
    Steps(1);
    Take();
    CallbackLog* second = Listen(ball->gameObject());
    second->gameObject()->name = "ball";
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone", "ball:TriggerStay:zone"}));

    DestroyImmediate(second);
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone"}));

    // A body put on a parent makes the parent's behaviours hear the ball too.
    GameObject* holder = GameObject::Create("holder");
    ball->transform()->SetParent(holder->transform(), true);
    Listen(holder);
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone"}));
    holder->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone", "holder:TriggerStay:zone"}));
}

// A steady step keeps its trigger pairs without walking the tree; each change
// between steps, one at a time, must still come out as a full search finds it:
// who joins while others stay, who leaves, a capsule's end in or clear of the
// box, the trigger itself moving, a second trigger.
TEST_F(TriggerTest, EachChangeBetweenStepsBeginsOrEndsExactlyItsPairs) {
    SphereCollider* pebble = Sphere("pebble", {{7, 0, 0}}, 0.2f);
    Listen(pebble->gameObject());
    CapsuleCollider* rod = Capsule("rod", {{0, 9, 0}}, 0.1f, 1.2f);
    Listen(rod->gameObject());
    Play({
        {"the ball comes in", [&] { PutBallInside(); }, {"zone:TriggerEnter:ball", "ball:TriggerEnter:zone"}},
        {"nothing moves", [] {}, {"zone:TriggerStay:ball", "ball:TriggerStay:zone"}},
        {"the ball moves within",
         [&] {
             ball->transform()->SetPosition({-0.5f, 0.3f, 0});
         },
         {"zone:TriggerStay:ball", "ball:TriggerStay:zone"}},
        {"the pebble joins while the ball stays",
         [&] {
             pebble->transform()->SetPosition({0, 0.5f, 0.5f});
         },
         {"zone:TriggerEnter:pebble", "pebble:TriggerEnter:zone", "zone:TriggerStay:ball",
          "ball:TriggerStay:zone"}},
        {"the ball leaves while the pebble stays",
         [&] {
             ball->transform()->SetPosition({5, 0, 0});
         },
         {"zone:TriggerExit:ball", "ball:TriggerExit:zone", "zone:TriggerStay:pebble",
          "pebble:TriggerStay:zone"}},
        {"the rod stands on top with its foot inside",
         [&] {
             rod->transform()->SetPosition({0.2f, 1.5f, 0});
         },
         {"zone:TriggerEnter:rod", "rod:TriggerEnter:zone", "zone:TriggerStay:pebble",
          "pebble:TriggerStay:zone"}},
        {"the rod rises clear of the top",
         [&] {
             rod->transform()->SetPosition({0.2f, 1.7f, 0});
         },
         {"zone:TriggerExit:rod", "rod:TriggerExit:zone", "zone:TriggerStay:pebble",
          "pebble:TriggerStay:zone"}},
        {"the rod lies along the side, a hair off it",
         [&] {
             rod->transform()->SetPositionAndRotation({1.12f, 0, 0}, Quaternion::Euler(0, 0, 0));
         },
         {"zone:TriggerStay:pebble", "pebble:TriggerStay:zone"}},
        {"and leans in at its foot",
         [&] { rod->transform()->SetRotation(Quaternion::Euler(0, 0, -8)); },
         {"zone:TriggerEnter:rod", "rod:TriggerEnter:zone", "zone:TriggerStay:pebble",
          "pebble:TriggerStay:zone"}},
        {"the zone moves away from them all",
         [&] {
             zone->transform()->SetPosition({20, 0, 0});
         },
         {"zone:TriggerExit:pebble", "pebble:TriggerExit:zone", "zone:TriggerExit:rod",
          "rod:TriggerExit:zone"}},
        {"the pebble turns trigger and the zone comes back to it alone",
         [&] {
             pebble->isTrigger = true;
             rod->transform()->SetPosition({0, 9, 0});
             zone->transform()->SetPosition({0, 0, 0});
         },
         {"zone:TriggerEnter:pebble", "pebble:TriggerEnter:zone"}},
        {"both triggers rest", [] {}, {"zone:TriggerStay:pebble", "pebble:TriggerStay:zone"}},
    });
}

// A box a body rests on turned into a trigger: the contact ends first, then
// the trigger pair begins, in one step.
TEST_F(TriggerTest, ASupportTurnedTriggerEndsItsContactThenBeginsItsOverlap) {
    BoxCollider* slab = Box("slab", {{30, -0.5f, 0}}, {4, 1, 4});
    Listen(slab->gameObject());
    SphereCollider* drop = Sphere("drop", {{30, 0.24f, 0}}, 0.25f);
    drop->gameObject()->AddComponent<Rigidbody>();
    Listen(drop->gameObject());
    Steps(3);
    Calls settled = Take();
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled.front(), "slab:CollisionEnter:drop");
    slab->isTrigger = true;
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"slab:CollisionExit:drop", "drop:CollisionExit:slab", "slab:TriggerEnter:drop",
                             "drop:TriggerEnter:slab"}));
}

// A zone resting on a thing overlaps it step after step without testing the
// shapes again; any change of either, its size or its place, is tested anew.
TEST_F(TriggerTest, AZoneRestingOnAThingStaysUntilEitherChanges) {
    BoxCollider* table = Box("table", {{0, -1.5f, 0}}, {3, 1.2f, 3}); // its top 0.1 into the zone
    Listen(table->gameObject());
    const Calls stay{"zone:TriggerStay:table", "table:TriggerStay:zone"};
    const Calls enter{"zone:TriggerEnter:table", "table:TriggerEnter:zone"};
    const Calls exit{"zone:TriggerExit:table", "table:TriggerExit:zone"};
    Play({
        {"the first step", [] {}, enter},
        {"nothing changes", [] {}, stay},
        {"nor again", [] {}, stay},
        {"the table gets lower",
         [&] {
             table->SetSize({3, 0.8f, 3});
         },
         exit},
        {"and back",
         [&] {
             table->SetSize({3, 1.2f, 3});
         },
         enter},
        {"resting", [] {}, stay},
        {"the zone is lifted clear",
         [&] {
             zone->transform()->SetPosition({0, 0.2f, 0});
         },
         exit},
        {"and put back",
         [&] {
             zone->transform()->SetPosition({0, 0, 0});
         },
         enter},
        {"the table slides, still under",
         [&] {
             table->transform()->SetPosition({0.4f, -1.5f, 0});
         },
         stay},
        {"the table slides out",
         [&] {
             table->transform()->SetPosition({4.6f, -1.5f, 0});
         },
         exit},
        {"and in again",
         [&] {
             table->transform()->SetPosition({0.4f, -1.5f, 0});
         },
         enter},
        {"the table turns trigger too", [&] { table->isTrigger = true; }, stay},
        {"both rest", [] {}, stay},
        {"the table's centre drops",
         [&] {
             table->SetCenter({0, -0.3f, 0});
         },
         exit},
    });
}

// Off the zone's corner the boxes around the two still overlap while the
// shapes do not: only the shapes' test, run again after either moves, tells.
TEST_F(TriggerTest, ABallByTheZonesCornerIsTestedAgainWhenEitherMoves) {
    const Calls stay{"zone:TriggerStay:ball", "ball:TriggerStay:zone"};
    const Calls enter{"zone:TriggerEnter:ball", "ball:TriggerEnter:zone"};
    const Calls exit{"zone:TriggerExit:ball", "ball:TriggerExit:zone"};
    Play({
        {"the ball at the corner, inside",
         [&] {
             ball->transform()->SetPosition({0.9f, 0.9f, 0});
         },
         enter},
        {"resting", [] {}, stay},
        {"the ball moves off the corner",
         [&] {
             ball->transform()->SetPosition({1.2f, 1.2f, 0});
         },
         exit},
        {"and back",
         [&] {
             ball->transform()->SetPosition({0.9f, 0.9f, 0});
         },
         enter},
        {"resting again", [] {}, stay},
        {"the zone moves away from it",
         [&] {
             zone->transform()->SetPosition({-0.3f, -0.3f, 0});
         },
         exit},
    });
}

// The colliders a step looks among for trigger pairs follow every change of
// the world: a collider of the same object taking a freed slot, a trigger flag
// turned either way, a trigger sitting out with a broken transform and back.
TEST_F(TriggerTest, TriggersAndWhatTheyMeetFollowEveryKindOfChange) {
    SphereCollider* pebble = Sphere("pebble", {{0.5f, 5, 0}}, 0.2f);
    Listen(pebble->gameObject());
    SphereCollider* inner = nullptr;
    Play({
        {"the ball comes in", [&] { PutBallInside(); }, {"zone:TriggerEnter:ball", "ball:TriggerEnter:zone"}},
        {"a trigger of the ball's own, ahead of it and inside the zone",
         [&] {
             inner = Trigger(ball->gameObject()->AddComponent<SphereCollider>());
             inner->SetRadius(0.2f);
             inner->SetCenter({0, 0, 0.6f});
         },
         {"zone:TriggerEnter:ball", "ball:TriggerEnter:zone", "zone:TriggerStay:ball",
          "ball:TriggerStay:zone"}},
        {"the zone switches off (its exits at once)",
         [&] { zone->SetEnabled(false); },
         {"zone:TriggerExit:ball", "ball:TriggerExit:zone", "zone:TriggerExit:ball",
          "ball:TriggerExit:zone"}},
        {"a box of the ball's own takes the zone's place, touching the ball's trigger",
         [&] {
             auto* box = ball->gameObject()->AddComponent<BoxCollider>();
             box->SetSize({0.3f, 0.3f, 0.3f});
             box->SetCenter({0, 0, 0.9f});
         },
         {}},
        {"the pebble comes by the ball's trigger",
         [&] {
             pebble->transform()->SetPosition({0.5f, 0.35f, 0.6f});
         },
         {"pebble:TriggerEnter:ball", "ball:TriggerEnter:pebble"}},
        {"the ball's trigger stops being one",
         [&] { inner->isTrigger = false; },
         {"pebble:TriggerExit:ball", "ball:TriggerExit:pebble"}},
        {"the pebble turns trigger",
         [&] { pebble->isTrigger = true; },
         {"pebble:TriggerEnter:ball", "ball:TriggerEnter:pebble"}},
        {"resting", [] {}, {"pebble:TriggerStay:ball", "ball:TriggerStay:pebble"}},
        {"the pebble sits out with a broken transform",
         [&] {
             pebble->transform()->SetPosition({NAN, 0.35f, 0.6f});
         },
         {"pebble:TriggerExit:ball", "ball:TriggerExit:pebble"}},
        {"and is sane again",
         [&] {
             pebble->transform()->SetPosition({0.5f, 0.35f, 0.6f});
         },
         {"pebble:TriggerEnter:ball", "ball:TriggerEnter:pebble"}},
    });
}

namespace {
// Behaviours for the trigger callbacks' kinds: none of their own, one of them,
// all inherited from a class that has them, one out of reach, collisions only.
struct KeepsAll : Behaviour {};
struct StayOnly : Behaviour {
    void OnTriggerStay(Collider*) override {}
};
struct InheritsAll : CallbackLog {};
struct OutOfReach : Behaviour {
private:
    void OnTriggerExit(Collider*) override {}
};
// Writes down the collisions it hears, and keeps Behaviour's trigger callbacks.
struct CollisionLog : Behaviour {
    std::vector<std::string>* out = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        if (out) out->push_back(gameObject()->name + ":OnlyCollisionEnter:" + c.collider->gameObject()->name);
    }
};
static_assert(KeepsBehaviourTriggerCallbacks<KeepsAll>());
static_assert(KeepsBehaviourTriggerCallbacks<CollisionLog>());
static_assert(!KeepsBehaviourTriggerCallbacks<StayOnly>());
static_assert(!KeepsBehaviourTriggerCallbacks<CallbackLog>());
static_assert(!KeepsBehaviourTriggerCallbacks<InheritsAll>());
static_assert(!KeepsBehaviourTriggerCallbacks<OutOfReach>());
static_assert(!KeepsBehaviourTriggerCallbacks<BoxCollider>());
} // namespace

// A behaviour that keeps Behaviour's trigger callbacks (which do nothing) is
// not called for triggers; those around it hear everything in the same order,
// and it still hears its collisions.
TEST_F(TriggerTest, OnlyBehavioursWithTriggerCallbacksOfTheirOwnAreCalledForTriggers) {
    auto* keeps = ball->gameObject()->AddComponent<KeepsAll>();
    EXPECT_FALSE(keeps->hasTriggerCallbacks());
    EXPECT_TRUE(ball->gameObject()->AddComponent<StayOnly>()->hasTriggerCallbacks());
    EXPECT_TRUE(ball->gameObject()->AddComponent<OutOfReach>()->hasTriggerCallbacks());
    auto* second = ball->gameObject()->AddComponent<InheritsAll>();
    EXPECT_TRUE(second->hasTriggerCallbacks());
    second->out = &calls;
    ball->gameObject()->AddComponent<CollisionLog>()->out = &calls;
    PutBallInside();
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerEnter:ball", "ball:TriggerEnter:zone", "ball:TriggerEnter:zone"}));
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerStay:ball", "ball:TriggerStay:zone", "ball:TriggerStay:zone"}));
    ball->transform()->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Calls{"zone:TriggerExit:ball", "ball:TriggerExit:zone", "ball:TriggerExit:zone"}));
    // The same ball dropped on a slab: every listener of collisions hears them.
    Box("slab", {{5, -0.5f, 0}}, {2, 1, 2});
    ball->transform()->SetPosition({5, 0.3f, 0});
    ball->gameObject()->AddComponent<Rigidbody>();
    Steps(30);
    const Calls heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "ball:OnlyCollisionEnter:slab"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "ball:CollisionEnter:slab"), heard.end());
}
