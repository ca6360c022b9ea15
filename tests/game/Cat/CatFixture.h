#pragma once
// Small scenes for the cat's brain: a cat with the brain's components and a
// stand-in body and bubble that record what the states asked of them, the laser
// dot, and walls. Frames of 0.02 s run exactly one physics step each, so a test
// can count steps and frames alike.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/Cat/CatDisplay.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace CatTest {

constexpr float kStep = 0.02f;

// Records the brain's requests instead of moving and animating a body.
class RecordingBody : public Cat::CatAnimation {
public:
    struct Move {
        Vector3 target;
        float speed;
    };
    std::vector<Move> moves;
    std::vector<std::string> calls; // "startPlay(1)", "stopSit", ... in order
    Ref<GameObject> lookedAt;

    void SetStandState(Vector3 target, float speed) override {
        moves.push_back({target, speed});
        verticalSpeed = speed;
    }
    void SetAttention(GameObject* target) override { lookedAt = target; }
    void startLost() override { calls.push_back("startLost"); }
    void stopLost() override { calls.push_back("stopLost"); }
    void startWait() override { calls.push_back("startWait"); }
    void stopWait() override { calls.push_back("stopWait"); }
    void startPlay(int a) override { calls.push_back(Str("startPlay(", a, ")")); }
    void stopPlay() override { calls.push_back("stopPlay"); }
    void startSit(int a) override { calls.push_back(Str("startSit(", a, ")")); }
    void stopSit() override { calls.push_back("stopSit"); }
    void startLying(int a) override { calls.push_back(Str("startLying(", a, ")")); }
    void stopLying() override { calls.push_back("stopLying"); }
    void Start() override {}
    void Update() override {}

    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
    const Move& lastMove() const { return moves.back(); }
};

// Records the pictures the states chose.
class RecordingDisplay : public Cat::CatDisplay {
public:
    std::vector<int> statuses;
    void TriggerEventStatus(int imageIndex) override { statuses.push_back(imageIndex); }
    void Awake() override {}
    void FixedUpdate() override {}
};

struct CatRig {
    GameObject* cat = nullptr;
    GameObject* head = nullptr;
    Cat::CatController* controller = nullptr;
    Cat::CatAttention* attention = nullptr;
    RecordingBody* body = nullptr;
    RecordingDisplay* display = nullptr;

    Vector3 position() const { return cat->transform()->position(); }
    void MoveTo(const Vector3& p) const { cat->transform()->SetPosition(p); }
    const std::string& state() const { return controller->currentStateKey(); }
    template <typename T> T* State(const std::string& key) const {
        return dynamic_cast<T*>(controller->FindState(key));
    }
};

struct CatOptions {
    Vector3 position;
    float eyeHeight = 0.25f; // the head, where the attention sits
    float yaw = 0.0f;        // 0 looks along +z
    bool body = true;
    bool display = true;
    // Visibility passes every frame, so a test need not wait half a second for one.
    float checkInterval = 0.0f;
};

// The cat faces +z from `position`; its collider is on the "Cat" layer, as the
// sight rays must ignore it.
inline CatRig MakeCat(const CatOptions& o = {}) {
    CatRig rig;
    ConstructionScope scope;
    rig.cat = GameObject::Create("cat");
    rig.cat->tag = "block";
    rig.cat->layer = LayerMask::NameToLayer("Cat");
    rig.cat->transform()->SetPosition(o.position);
    rig.cat->transform()->SetEulerAngles({0, o.yaw, 0});
    auto* capsule = rig.cat->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.12f);
    capsule->SetHeight(0.3f);
    capsule->SetCenter({0, 0.15f, 0});
    rig.head = GameObject::Create("head", rig.cat->transform());
    rig.head->layer = rig.cat->layer;
    rig.head->transform()->SetLocalPosition({0, o.eyeHeight, 0});
    rig.attention = rig.head->AddComponent<Cat::CatAttention>();
    rig.attention->checkInterval = o.checkInterval;
    if (o.body) rig.body = rig.cat->AddComponent<RecordingBody>();
    if (o.display) rig.display = rig.cat->AddComponent<RecordingDisplay>();
    rig.controller = rig.cat->AddComponent<Cat::CatController>();
    rig.controller->catAttention = rig.attention;
    return rig;
}

// The laser dot: named "Ray", tagged "RedDot", on the "Dot" layer, with the small
// collider the cat's sight ray hits.
inline GameObject* MakeDot(const Vector3& p, const std::string& name = "Ray") {
    GameObject* dot = GameObject::Create(name);
    dot->tag = "RedDot";
    dot->layer = LayerMask::NameToLayer("Dot");
    dot->transform()->SetPosition(p);
    dot->AddComponent<SphereCollider>()->SetRadius(0.02f);
    return dot;
}

// A thing the cat may look at, with a collider of its own.
inline GameObject* MakeThing(const std::string& name, const Vector3& p, float radius = 0.05f) {
    GameObject* thing = GameObject::Create(name);
    thing->transform()->SetPosition(p);
    thing->AddComponent<SphereCollider>()->SetRadius(radius);
    return thing;
}

inline GameObject* MakeWall(const Vector3& centre, const Vector3& size, const std::string& name = "Wall") {
    GameObject* wall = GameObject::Create(name);
    wall->transform()->SetPosition(centre);
    wall->AddComponent<BoxCollider>()->SetSize(size);
    return wall;
}

inline std::shared_ptr<Cat::InterestObject> AddRecord(Cat::CatAttention* attention, GameObject* thing,
                                                      float interest = 10.0f, float focus = 10.0f) {
    auto record = std::make_shared<Cat::InterestObject>(thing->transform(), interest, focus);
    attention->interestedObjects.push_back(record);
    return record;
}

class CatBrainTest : public EngineTest {
protected:
    CatBrainTest() { Random::InitState(7); }
    void Steps(int count) { Frames(count, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }
};

} // namespace CatTest
