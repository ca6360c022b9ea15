// A mover that makes the same move again (a standing cat pressing into the
// floor every frame) may be answered from memory; whatever changed in between,
// the move must end exactly as the same move made in a fresh world, built anew
// from the scene as it stands.
#include "engine/core/FloatBits.h"
#include "tests/physics/PhysicsFixture.h"
#include <cstdio>
#include <functional>

using namespace physics_test;

namespace {
// Set in both worlds just before the move, since the reported velocity depends on Time::deltaTime
// and must match to the last bit.
constexpr float kDt = 1.0f / 60.0f;
// The height equals the skin width given in SetUp, so the capsule starts exactly one skin above
// the floor, whose top is at y = 0.
const Vector3 kStart{0, 0.02f, 0};
const Vector3 kPress{0, -0.002f, 0};
// Long enough to reach the step: its near face is at x = 0.95 - 0.5 = 0.45, and the capsule's
// front goes from 0.3 to 0.5.
const Vector3 kWalk{0.2f, -0.002f, 0};

// Writes the raw bits in hex, so two results match only if they are identical; 0 and -0 differ
// here though they compare equal as floats. The text needs 3 * 8 digits, 2 commas and the ending
// null, 27 of the 40 chars.
std::string Bits(const Vector3& v) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x,%08x,%08x", FloatBits(v.x), FloatBits(v.y), FloatBits(v.z));
    return text;
}

// Writes every touch it hears of, bit for bit.
class HitLog : public Behaviour {
public:
    // Not owned, and written to without a check, so it must be set before the mover's first touch
    // and outlive the component.
    std::vector<std::string>* out = nullptr;
    std::string label;
    // Optional. It runs after the touch is written down, so lines from a move nested inside it
    // come after the line of the touch that caused it.
    std::function<void(const ControllerColliderHit&)> onHit;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Label and object name come first, parted by single spaces, because the callback test
        // cuts the line at its second space.
        out->push_back(label + " " + hit.collider->gameObject()->name + " " + Bits(hit.point) + " " +
                       Bits(hit.normal) + " " + Bits(hit.moveDirection) + " " +
                       std::to_string(FloatBits(hit.moveLength)));
        if (onHit) onHit(hit);
    }
};

// How a move ended, bit for bit.
struct Outcome {
    // Positions and velocities are kept as Bits strings, so the defaulted comparison is exact. The
    // hits must also match in order, not just in content.
    std::string feet, velocity, crate;
    uint32_t flags = 0;
    bool grounded = false;
    std::vector<std::string> hits;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when EXPECT_EQ fails, so it must stay in the
// namespace of Outcome.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "feet " << o.feet << " velocity " << o.velocity << " crate " << o.crate << " flags " << o.flags
        << (o.grounded ? " grounded" : "") << " hits";
    for (const std::string& h : o.hits)
        *os << " [" << h << "]";
}

// Copies what boxes and controllers share; Rebuild sets the sizes that belong to one kind. A
// collider setting missing here would make the fresh world differ from the live one.
template <typename T> void CopyCollider(const T& from, T& to) {
    to.SetCenter(from.center());
    to.isTrigger = from.isTrigger;
    to.SetEnabled(from.enabled());
}

// The object and everything under it, made again in the current engine.
GameObject* Rebuild(const GameObject* source, Transform* parent, std::vector<std::string>* hits) {
    // No engine is passed in, so the caller must have made the target engine current before
    // calling.
    GameObject* go = GameObject::Create(source->name, parent);
    const Transform* from = source->transform();
    // The local pose is enough, as the parent is either null or was rebuilt with its own pose
    // before this call.
    go->transform()->SetLocalPosition(from->localPosition());
    go->transform()->SetLocalRotation(from->localRotation());
    go->transform()->SetLocalScale(from->localScale());
    go->layer = source->layer;
    // Component types not named in this chain are dropped without notice, so a scene using another
    // kind needs a branch here, or the comparison runs against a different world.
    for (const auto& component : source->components()) {
        const Component* c = component.get();
        if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
            auto* made = go->AddComponent<BoxCollider>();
            made->SetSize(box->size());
            CopyCollider(*box, *made);
        } else if (auto* mover = dynamic_cast<const CharacterController*>(c)) {
            auto* made = go->AddComponent<CharacterController>();
            made->SetRadius(mover->radius());
            made->SetHeight(mover->height());
            made->slopeLimit = mover->slopeLimit;
            made->stepOffset = mover->stepOffset;
            made->skinWidth = mover->skinWidth;
            made->minMoveDistance = mover->minMoveDistance;
            made->pushPower = mover->pushPower;
            CopyCollider(*mover, *made);
        } else if (auto* body = dynamic_cast<const Rigidbody*>(c)) {
            auto* made = go->AddComponent<Rigidbody>();
            made->isKinematic = body->isKinematic;
            made->velocity = body->velocity;
        } else if (auto* log = dynamic_cast<const HitLog*>(c)) {
            // The copy reports into the caller's list under the same label and enabled state, so a
            // disabled listener stays silent in both worlds. onHit is not carried over.
            auto* made = go->AddComponent<HitLog>();
            made->out = hits;
            made->label = log->label;
            made->SetEnabled(log->enabled());
        }
    }
    for (const Transform* child : from->children())
        Rebuild(child->gameObject(), go->transform(), hits);
    // The object's own flag is copied, not the one inherited from its parents, because each
    // rebuilt ancestor brings its own.
    go->SetActive(source->activeSelf());
    return go;
}

class CharacterMoveRepeatTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The repeat test reads floor, step, far, zone and distant zone as roots[0] to roots[4],
        // so this order must be kept.
        roots = {Box("floor", {{0, -0.05f, 0}}, {40, 0.1f, 40}),
                 Box("step", {{0.95f, 0.1f, 0}}, {1, 0.2f, 2}), Box("far", {{8, 0.5f, 8}}),
                 Trigger(Box("zone", {{0, 0.3f, 0}}, {3, 0.6f, 3})),
                 Trigger(Box("distant zone", {{-8, 0.5f, -8}}))};
        crate = Box("crate", {{0.5f, 0.15f, 0.4f}}, {0.3f, 0.3f, 0.3f});
        crate->gameObject()->AddComponent<Rigidbody>()->isKinematic = false;
        roots.push_back(crate);

        GameObject* cat = Place("cat", {kStart});
        cc = cat->AddComponent<CharacterController>();
        cc->SetRadius(0.3f);
        cc->SetHeight(1.2f);
        cc->SetCenter({0, 0.6f, 0});
        cc->skinWidth = 0.02f;
        cc->stepOffset = 0.3f;
        log = cat->AddComponent<HitLog>();
        log->out = &liveHits;
        log->label = "first";
        // Leg and limb hang under the cat and are left out of roots: Rebuild reaches them through
        // the cat, and listing them too would build them twice.
        leg = Trigger(Box("leg", {{0.1f, 0.1f, 0}}, {0.05f, 0.2f, 0.05f}, cat->transform()));
        limb = Box("limb", {{-0.2f, 0.05f, 0}}, {0.05f, 0.1f, 0.05f}, cat->transform());
        roots.push_back(cc);
        Frames(1);
    }

    // The move from the start pose, in the world as it stands.
    Outcome MoveHere(const Vector3& motion) {
        // The previous move left the cat elsewhere. Going back to the same start is what makes the
        // next move a repeat.
        cc->transform()->SetPosition(kStart);
        // A push from an earlier move would otherwise still be in the crate's velocity, which Read
        // reports.
        crate->GetComponent<Rigidbody>()->velocity = Vector3::zero();
        liveHits.clear();
        Time::deltaTime = kDt;
        cc->Move(motion);
        return Read(*cc, liveHits, *crate);
    }

    // The same move in a fresh engine whose world is built from this scene.
    Outcome MoveInFreshWorld(const Vector3& motion) {
        // Declared before the engine, so it is destroyed after it and the rebuilt listeners never
        // outlive the list they point to.
        std::vector<std::string> hits;
        Engine fresh;
        PhysicsWorld& from = world();
        PhysicsWorld& to = fresh.Service<PhysicsWorld>();
        // Layer rules belong to the world and not to the objects, so Rebuild cannot carry them
        // over; they are copied pair by pair.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                to.IgnoreLayerCollision(a, b, from.GetIgnoreLayerCollision(a, b));
        CharacterController* mover = nullptr;
        BoxCollider* box = nullptr;
        // The originals are recognised by pointer, to find the copies of the mover and the crate
        // among the rebuilt objects.
        for (const Collider* root : roots) {
            GameObject* made = Rebuild(root->gameObject(), nullptr, &hits);
            if (root == cc) mover = made->GetComponent<CharacterController>();
            if (root == crate) box = made->GetComponent<BoxCollider>();
        }
        // The scene is copied after the live move, so the rebuilt cat stands where that move ended
        // and must be put back at the start.
        mover->transform()->SetPosition(kStart);
        Time::deltaTime = kDt;
        mover->Move(motion);
        return Read(*mover, hits, *box);
    }

    static Outcome Read(const CharacterController& mover, const std::vector<std::string>& hits,
                        const BoxCollider& box) {
        return {Bits(mover.transform()->position()),
                Bits(mover.velocity()),
                Bits(box.GetComponent<Rigidbody>()->velocity),
                static_cast<uint32_t>(mover.collisionFlags()),
                mover.isGrounded(),
                hits};
    }

    // The colliders of the top-level objects, not owned. An object added to the scene must be
    // listed here or the fresh world lacks it, and a destroyed one must be taken out before the
    // next rebuild reads it.
    std::vector<Collider*> roots;
    CharacterController* cc = nullptr;
    HitLog* log = nullptr;
    BoxCollider* crate = nullptr;
    BoxCollider* leg = nullptr;
    BoxCollider* limb = nullptr;
    std::vector<std::string> liveHits;
};
} // namespace

TEST_F(CharacterMoveRepeatTest, ARepeatedMoveSeesEveryChangeBetweenMoves) {
    Collider* floor = roots[0];
    Collider* step = roots[1];
    Collider* far = roots[2];
    Collider* zone = roots[3];
    Collider* distantZone = roots[4];
    // Null until its step creates it. The steps capture it by reference, so the later ones see the
    // object made by the earlier one.
    GameObject* plate = nullptr;
    constexpr int kOther = 9;

    // Each step changes the scene, then the mover makes a move from the same
    // start; `remembered` says whether it may be answered from memory.
    struct Step {
        const char* name;
        std::function<void()> change;
        Vector3 motion;
        bool remembered;
    };
    // The changes add up, so the order matters: unless a later step undoes it, a change stays for
    // the rest of the list. Going back to an earlier scene still expects a full move, as when the
    // far box leaves again. A tilt of 1e-20 in the press may be answered from memory, while 1e-9
    // sideways in the walk may not.
    const Step steps[] = {
        {"first press", [] {}, kPress, false},
        {"the same press", [] {}, kPress, true},
        {"its own trigger leg moves",
         [&] {
             leg->transform()->SetLocalPosition({0.12f, 0.1f, 0});
         },
         kPress, true},
        {"its own solid limb moves",
         [&] {
             // Solid, yet a change to it leaves the memory valid, because it belongs to the
             // mover's own object. Once let go, the same limb counts like any other box.
             limb->transform()->SetLocalPosition({-0.2f, 0.02f, 0});
         },
         kPress, true},
        {"a far box moves",
         [&] {
             far->transform()->SetPosition({9, 0.5f, 8});
         },
         kPress, true},
        {"a far box comes to the feet",
         [&] {
             far->transform()->SetPosition({0.3f, -0.45f, 0});
         },
         kPress, false},
        {"and goes away again",
         [&] {
             far->transform()->SetPosition({9, 0.5f, 8});
         },
         kPress, false},
        {"a distant trigger turns solid", [&] { distantZone->isTrigger = false; }, kPress, true},
        {"a press tilted by a hair", [] {}, Vector3(1e-20f, -0.002f, -1e-30f), true},
        {"a listener joins",
         [&] {
             // The move may still come from memory, but the touches must reach the listeners
             // present now: the fresh world has this one too and would report to it.
             auto* second = cc->gameObject()->AddComponent<HitLog>();
             second->out = &liveHits;
             second->label = "second";
         },
         kPress, true},
        {"the first listener is disabled", [&] { log->SetEnabled(false); }, kPress, true},
        {"the floor sinks a millimetre",
         [&] {
             floor->transform()->SetPosition({0, -0.051f, 0});
         },
         kPress, false},
        {"the floor comes back",
         [&] {
             floor->transform()->SetPosition({0, -0.05f, 0});
         },
         kPress, false},
        {"the floor grows",
         [&] {
             // Half the new height is 0.051, so the top rises from 0 to 0.001 although the floor's
             // position is unchanged.
             static_cast<BoxCollider*>(floor)->SetSize({40, 0.102f, 40});
         },
         kPress, false},
        {"the floor turns a trigger", [&] { floor->isTrigger = true; }, kPress, false},
        {"the floor is solid again", [&] { floor->isTrigger = false; }, kPress, false},
        {"the zone around the feet turns solid", [&] { zone->isTrigger = false; }, kPress, false},
        {"and a trigger again", [&] { zone->isTrigger = true; }, kPress, false},
        {"the floor on a layer the mover ignores",
         [&] {
             floor->gameObject()->layer = kOther;
             Physics::IgnoreLayerCollision(0, kOther);
         },
         kPress, false},
        {"the layers meet again", [&] { Physics::IgnoreLayerCollision(0, kOther, false); }, kPress, false},
        {"the mover on the ignored layer",
         [&] {
             // The floor is still on this layer, so ignoring the layer against itself makes the
             // mover pass over the floor again, this time through the mover's own layer.
             Physics::IgnoreLayerCollision(kOther, kOther);
             cc->gameObject()->layer = kOther;
         },
         kPress, false},
        {"the mover back", [&] { cc->gameObject()->layer = 0; }, kPress, false},
        {"a plate appears under the feet",
         [&] {
             // Its top is at 0.005 + 0.005 = 0.01, between the floor and the feet at 0.02.
             plate = Box("plate", {{0, 0.005f, 0}}, {1, 0.01f, 1})->gameObject();
             roots.push_back(plate->GetComponent<Collider>());
         },
         kPress, false},
        {"the plate is disabled", [&] { plate->GetComponent<Collider>()->SetEnabled(false); }, kPress, false},
        {"the plate is enabled", [&] { plate->GetComponent<Collider>()->SetEnabled(true); }, kPress, false},
        {"the plate is destroyed",
         [&] {
             // The plate was added last, so this removes its entry, before the collider it points
             // to is destroyed.
             roots.pop_back();
             DestroyImmediate(plate);
         },
         kPress, false},
        {"its limb is let go under it",
         [&] {
             // Without the parent it is no longer the mover's own. Its top is at -0.01 + 0.05 =
             // 0.04, above the feet at 0.02, and it now needs its own entry in roots to be
             // rebuilt.
             limb->transform()->SetParent(nullptr);
             limb->transform()->SetPosition({0, -0.01f, 0});
             roots.push_back(limb);
         },
         kPress, false},
        {"and taken back",
         [&] {
             limb->transform()->SetParent(cc->transform());
             roots.pop_back();
         },
         kPress, false},
        {"sunk into two boxes exactly as deep",
         [&] {
             // The inner faces are at x = -0.25 and 0.25, so a capsule of radius 0.3 is 0.05 deep
             // in both. In such a tie even the unchanged press that follows is expected to be
             // worked out anew.
             for (float x : {-0.35f, 0.35f})
                 roots.push_back(Box("post", {{x, 0.5f, 0}}, {0.2f, 1, 0.2f}));
         },
         kPress, false},
        {"the same press among them", [] {}, kPress, false},
        {"the posts go",
         [&] {
             // The posts are the last two entries. Each is destroyed first, since its entry is
             // needed to find the object.
             for (int i = 0; i < 2; ++i) {
                 DestroyImmediate(roots.back()->gameObject());
                 roots.pop_back();
             }
         },
         kPress, false},
        {"a thicker skin", [&] { cc->skinWidth = 0.03f; }, kPress, false},
        {"a lower step", [&] { cc->stepOffset = 0.1f; }, kPress, false},
        {"a steeper slope", [&] { cc->slopeLimit = 60.0f; }, kPress, false},
        {"a wider capsule", [&] { cc->SetRadius(0.31f); }, kPress, false},
        {"a taller capsule", [&] { cc->SetHeight(1.25f); }, kPress, false},
        {"a lower centre",
         [&] {
             cc->SetCenter({0, 0.59f, 0});
         },
         kPress, false},
        {"a deeper press", [] {}, Vector3(0, -0.003f, 0), false},
        {"the press again", [] {}, Vector3(0, -0.003f, 0), true},
        {"a walk onto the step, by the crate", [] {}, kWalk, false},
        {"the same walk", [] {}, kWalk, true},
        {"a walk a hair to the side", [] {}, kWalk + Vector3(0, 0, 1e-9f), false},
        {"the step rises",
         [&] {
             step->transform()->SetPosition({0.95f, 0.12f, 0});
         },
         kWalk, false},
        {"the crate turns a trigger", [&] { crate->isTrigger = true; }, kWalk, false},
        {"the crate solid again", [&] { crate->isTrigger = false; }, kWalk, false},
        {"the same walk at last", [] {}, kWalk, true},
    };
    // This name hides the step collider above; the lambdas were bound to the collider earlier and
    // are not affected.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The counter is read around the live move alone, so a rise means that this move was
        // answered from memory. The outcome is compared with the fresh world either way.
        const uint64_t before = world().replayedMoves();
        const Outcome here = MoveHere(step.motion);
        const bool remembered = world().replayedMoves() != before;
        const Outcome fresh = MoveInFreshWorld(step.motion);
        EXPECT_EQ(here, fresh);
        EXPECT_EQ(remembered, step.remembered);
    }
}

// A listener may move the mover again from inside its callback, and destroy
// what it was told about: the outer move goes on reporting the rest, each
// collider once, and what is gone is told to nobody after it went.
TEST_F(CharacterMoveRepeatTest, AHitCallbackMayMoveTheMoverAgainAndDestroyWhatItTouched) {
    auto* second = cc->gameObject()->AddComponent<HitLog>();
    second->out = &liveHits;
    second->label = "second";
    // Keeps the callback from starting another move when the nested press reports the step again,
    // which would recurse without end.
    int depth = 0;
    // After the first round this pointer is only compared, not followed. roots[1] is stale then as
    // well, so this test must not rebuild the scene from roots.
    GameObject* step = roots[1]->gameObject();
    log->onHit = [&](const ControllerColliderHit& hit) {
        if (depth > 0 || hit.collider->gameObject() != step) return;
        ++depth;
        liveHits.push_back("nested-press");
        cc->Move(kPress);
        liveHits.push_back("nested-done");
        // Destroyed only after the nested move, so both listeners still hear of the step from that
        // move. The outer move then has to skip it for the second listener.
        DestroyImmediate(step);
        --depth;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MoveHere(kWalk);
        std::vector<std::string> names; // who heard of what, without the figures
        // Keeps the text before the second space: "first crate 3f..." becomes "first crate". A
        // marker such as "nested-press" has no space: the inner find gives npos, adding 1 wraps to
        // 0, the outer find fails too, and the whole line is kept.
        for (const std::string& line : liveHits)
            names.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
        // The second listener is not told of the step the first one destroyed.
        const std::vector<std::string> expected =
            round == 0
                ? std::vector<std::string>{"first crate", "second crate", "first step", "nested-press",
                                           "first step",  "second step",  "nested-done"}
                : std::vector<std::string>{"first crate", "second crate", "first floor", "second floor"};
        EXPECT_EQ(names, expected);
    }
}
