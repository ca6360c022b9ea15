#include "engine/anim/AnimationConstraint.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyController.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
using Type = AnimatorControllerParameterType;

// Walks forward at "speed" m/s and turns at "turn" degrees/s; records what it saw.
class WalkController : public AnimatorController {
public:
    std::vector<float> seenDeltaTimes;
    std::vector<std::string>* log = nullptr;
    std::vector<AnimatorControllerParameter> Parameters() const override {
        return {{"speed", Type::Float, 1.0f}, {"turn", Type::Float}, {"jump", Type::Trigger}};
    }
    void Evaluate(Animator& animator, float dt, RootMotion& motion) override {
        seenDeltaTimes.push_back(dt);
        if (log) log->push_back("animate");
        motion.deltaPosition = Vector3::forward() * animator.GetFloat("speed") * dt;
        motion.deltaRotation = Quaternion::Euler(0, animator.GetFloat("turn") * dt, 0);
        if (animator.ConsumeTrigger("jump")) jumps++;
    }
    int jumps = 0;
};

class Order : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

class AnimatorTest : public EngineTest {
protected:
    Animator* MakeAnimator(std::vector<AnimatorControllerParameter> params = {}) {
        auto* a = GameObject::Create("animated")->AddComponent<Animator>();
        for (const auto& p : params)
            a->AddParameter(p);
        return a;
    }
};
} // namespace

TEST_F(AnimatorTest, DampedFloatClosesTheGapByItsTimeConstantAtAnyFrameRate) {
    // First-order decay: after one time constant 1 - 1/e of the gap is closed,
    // after five less than 1 % remains, whatever the frame rate.
    for (int fps : {30, 60, 90, 120}) {
        Animator* a = MakeAnimator({{"cat_state", Type::Float}});
        const float dt = 1.0f / static_cast<float>(fps);
        const int perTau = fps / 10; // dampTime 0.1 s
        for (int i = 0; i < perTau; ++i)
            a->SetFloat("cat_state", 2.0f, 0.1f, dt);
        const float afterTau = a->GetFloat("cat_state");
        EXPECT_NEAR(afterTau, 2.0f * (1.0f - std::exp(-static_cast<float>(perTau) * dt / 0.1f)), 1e-5f)
            << fps;
        for (int i = 0; i < 4 * perTau; ++i)
            a->SetFloat(Animator::StringToHash("cat_state"), 2.0f, 0.1f, dt);
        EXPECT_NEAR(a->GetFloat("cat_state"), 2.0f, 2.0f * 0.0068f) << fps;
        EXPECT_LT(a->GetFloat("cat_state"), 2.0f) << fps; // approaches, never overshoots
    }
    Animator* a = MakeAnimator({{"v", Type::Float}});
    a->SetFloat("v", 3.0f, 0.1f, 0.0f); // no time passed (paused): no change
    EXPECT_EQ(a->GetFloat("v"), 0.0f);
    a->SetFloat("v", 3.0f, 0.0f, 0.016f); // no damping: at once
    EXPECT_EQ(a->GetFloat("v"), 3.0f);
}

// Each damped write decays by exp(-dt / damp) of its own times, bit for bit,
// however the times of the writes before it were alike or not.
TEST_F(AnimatorTest, EveryDampedWriteDecaysByItsOwnTimes) {
    Animator* a = MakeAnimator({{"u", Type::Float}, {"v", Type::Float}});
    struct Write {
        const char* name;
        float target, damp, dt;
    };
    const Write writes[] = {
        {"u", 2.0f, 0.1f, 1.0f / 60.0f},   {"v", -1.0f, 0.1f, 1.0f / 60.0f},  {"u", 2.0f, 0.1f, 1.0f / 30.0f},
        {"v", -1.0f, 0.25f, 1.0f / 30.0f}, {"v", -1.0f, 0.25f, 1.0f / 30.0f}, {"u", 5.0f, 0.1f, 1.0f / 60.0f},
        {"u", 5.0f, 1e-30f, 1.0f / 60.0f}, {"v", 4.0f, 1e30f, 1e-30f},        {"u", 1.0f, 0.1f, 1.0f / 60.0f},
    };
    for (const Write& w : writes) {
        const float before = a->GetFloat(w.name);
        a->SetFloat(w.name, w.target, w.damp, w.dt);
        const float expected = w.target + (before - w.target) * std::exp(-w.dt / w.damp);
        EXPECT_TRUE(SameBits(a->GetFloat(w.name), expected)) << w.name << " " << w.damp << " " << w.dt;
    }
}

TEST_F(AnimatorTest, WritesOfAnotherTypeThanDeclaredAreIgnored) {
    // The cat writes "is_lost" as a bool every frame and as an int on entering
    // and leaving the state; only the declared kind may take effect.
    {
        Animator* a = MakeAnimator({{"is_lost", Type::Bool}});
        a->SetInteger("is_lost", 1);
        EXPECT_FALSE(a->GetBool("is_lost"));
        EXPECT_EQ(a->GetInteger("is_lost"), 0);
        a->SetBool("is_lost", true);
        a->SetInteger("is_lost", 0);
        EXPECT_TRUE(a->GetBool("is_lost"));
    }
    {
        Animator* a = MakeAnimator({{"is_lost", Type::Int}});
        a->SetBool("is_lost", true);
        EXPECT_EQ(a->GetInteger("is_lost"), 0);
        a->SetInteger("is_lost", 1);
        a->SetBool("is_lost", false);
        a->SetFloat("is_lost", 7.0f);
        EXPECT_EQ(a->GetInteger("is_lost"), 1);
        EXPECT_FALSE(a->GetBool("is_lost"));
        EXPECT_EQ(a->GetFloat("is_lost"), 0.0f);
    }
    struct Case {
        Type declared;
        std::function<void(Animator&)> write;
    };
    const Case mismatches[] = {
        {Type::Float, [](Animator& a) { a.SetInteger("p", 3); }},
        {Type::Float, [](Animator& a) { a.SetBool("p", true); }},
        {Type::Int, [](Animator& a) { a.SetFloat("p", 3.0f, 0.1f, 0.02f); }},
        {Type::Bool, [](Animator& a) { a.SetTrigger("p"); }},
        {Type::Trigger, [](Animator& a) { a.SetBool("p", true); }},
    };
    for (const Case& c : mismatches) {
        Animator* a = MakeAnimator({{"p", c.declared}});
        c.write(*a);
        EXPECT_EQ(a->GetFloat("p"), 0.0f);
        EXPECT_EQ(a->GetInteger("p"), 0);
        EXPECT_FALSE(a->GetBool("p"));
        EXPECT_FALSE(a->ConsumeTrigger("p"));
    }
}

// Parameters are found by id in a table that grows as they are declared: every
// one declared keeps its own value through each growth, and ids never declared
// (a close name, id 0, the extremes) are found nowhere.
TEST_F(AnimatorTest, EveryDeclaredParameterIsFoundAsTheTableGrowsAndNoOtherIs) {
    Animator* a = MakeAnimator();
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back("p" + std::to_string(i));
        a->AddParameter(names.back(), Type::Int);
        a->SetInteger(names.back(), i + 1);
        for (int j = 0; j <= i; ++j)
            ASSERT_EQ(a->GetInteger(names[static_cast<size_t>(j)]), j + 1) << j << " after " << i;
    }
    a->AddParameter("p7", Type::Float); // declared already: keeps its type and value
    EXPECT_EQ(a->parameterCount(), 300);
    EXPECT_EQ(a->GetInteger("p7"), 8);
    for (const char* absent : {"p300", "P1", "p-1", ""})
        EXPECT_FALSE(a->HasParameter(absent)) << absent;
    for (int id : {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_FALSE(a->HasParameter(id)) << id;
}

TEST_F(AnimatorTest, UnknownAndMismatchedWritesWarnOncePerName) {
    LogCapture capture;
    Animator* a = MakeAnimator({{"is_lost", Type::Int}});
    for (int frame = 0; frame < 100; ++frame) {
        a->SetBool("is_lost", true);
        a->SetFloat("no_such", 1.0f);
    }
    EXPECT_EQ(capture.Count("is_lost"), 1);
    EXPECT_EQ(capture.Count("no_such"), 1);
    EXPECT_FALSE(a->HasParameter("no_such")); // a write does not declare it
}

TEST_F(AnimatorTest, ControllerRunsEachFrameAfterUpdateWithScaledTimeAndMovesByRootMotion) {
    std::vector<std::string> log;
    Animator* a = MakeAnimator();
    a->gameObject()->AddComponent<Order>()->log = &log;
    auto owned = std::make_unique<WalkController>();
    WalkController* walk = owned.get();
    walk->log = &log;
    a->SetController(std::move(owned));
    EXPECT_TRUE(a->HasParameter("speed"));
    EXPECT_EQ(a->GetFloat("speed"), 1.0f); // the declared default

    Transform* t = a->transform();
    t->SetEulerAngles({0, 90, 0}); // facing +x
    a->applyRootMotion = true;
    a->speed = 2.0f;
    Frames(1); // Start runs; the frame order is update, animate, late
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "animate", "late"}));
    Frames(58);
    // 60 frames at speed 2 (animator) x 1 m/s, along the object's own forward.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(walk->seenDeltaTimes.back(), 2.0f / 60.0f, 1e-6f);

    // Off: the motion is reported, not applied.
    a->applyRootMotion = false;
    const Vector3 before = t->position();
    Frames(1);
    EXPECT_EQ(t->position(), before);
    EXPECT_NEAR(a->deltaPosition().x, 2.0f / 60.0f, 1e-5f);

    // A handler takes the motion in world space instead (a character mover).
    a->applyRootMotion = true;
    Vector3 handed;
    a->onAnimatorMove = [&](const Vector3& d, const Quaternion&) { handed += d; };
    Frames(30);
    EXPECT_EQ(t->position(), before);
    EXPECT_NEAR(handed.x, 1.0f, 1e-3f);

    // Paused: the controller sees no time; an unscaled animator still does.
    Time::timeScale = 0.0f;
    Frames(1);
    EXPECT_EQ(walk->seenDeltaTimes.back(), 0.0f);
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(1);
    EXPECT_NEAR(walk->seenDeltaTimes.back(), 2.0f / 60.0f, 1e-6f);

    a->SetTrigger("jump");
    Frames(3);
    EXPECT_EQ(walk->jumps, 1); // a trigger fires once
}

TEST_F(AnimatorTest, AMoveHandlerThatReplacesOrClearsItselfIsObeyedFromTheNextFrame) {
    Animator* a = MakeAnimator();
    a->SetController(std::make_unique<WalkController>());
    a->applyRootMotion = true;
    Frames(1);
    // Each handler says which one it is, then does what the case asks of it.
    std::vector<std::string> ran;
    auto handler = [&](std::string name) {
        return [&ran, name](const Vector3&, const Quaternion&) { ran.push_back(name); };
    };
    a->onAnimatorMove = handler("kept");
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "kept"}));

    ran.clear();
    int calls = 0;
    a->onAnimatorMove = [&](const Vector3&, const Quaternion&) {
        ++calls;
        a->onAnimatorMove = handler("successor"); // destroys the running closure's field
    };
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"successor", "successor"}));

    calls = 0;
    a->onAnimatorMove = [&](const Vector3&, const Quaternion&) {
        ++calls;
        a->onAnimatorMove = nullptr;
    };
    const Vector3 before = a->transform()->position();
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a->onAnimatorMove);
    // Cleared: the motion moves the transform again.
    EXPECT_GT((a->transform()->position() - before).magnitude(), 1e-3f);
}

TEST_F(AnimatorTest, PropertyControllerOpensADoorOverItsDurationAndTurnsBackMidway) {
    GameObject* door = GameObject::Create("door");
    GameObject* hinge = GameObject::Create("hinge", door->transform());
    Vector2 panelPos(0, -900);
    auto owned = std::make_unique<PropertyController>("isOpen", 0.5f);
    owned->ease = Ease::Linear;
    owned->LocalRotation(hinge->transform(), {0, 0, 0}, {0, -90, 0});
    owned->Vector2Track([&](Vector2 p) { panelPos = p; }, {0, -900}, {0, 0});
    PropertyController* controller = owned.get();
    auto* animator = door->AddComponent<Animator>();
    animator->SetController(std::move(owned));

    Frames(10);
    EXPECT_EQ(controller->progress(), 0.0f);
    animator->SetBool("isOpen", true);
    Frames(15); // a quarter second: half open
    EXPECT_NEAR(controller->progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(panelPos.y, -450.0f, 0.1f);
    animator->SetBool("isOpen", false); // changes its mind: back from where it is
    Frames(6);
    EXPECT_NEAR(controller->progress(), 0.3f, 1e-4f);
    animator->SetBool("isOpen", true);
    Frames(60);
    EXPECT_EQ(controller->progress(), 1.0f);
    EXPECT_EQ(panelPos, Vector2(0, 0));
    EXPECT_LT(Quaternion::Angle(hinge->transform()->localRotation(), Quaternion::Euler(0, -90, 0)), 1e-3f);

    // The hinge goes away; the controller keeps running without touching it.
    DestroyImmediate(hinge);
    animator->SetBool("isOpen", false);
    Frames(40);
    EXPECT_EQ(panelPos, Vector2(0, -900));
}

namespace {
// A constraint that only counts its turns, and a controller that runs a step
// given to it (to change the lists from inside the walk).
class CountingConstraint : public AnimationConstraint {
public:
    int applied = 0;

protected:
    void CollectBones(std::vector<Transform*>&) const override {}
    void Solve(float) override { ++applied; }
};
class StepController : public AnimatorController {
public:
    std::function<void()> step;
    void Evaluate(Animator&, float, RootMotion&) override {
        if (step) std::exchange(step, nullptr)();
    }
};
using AnimationWalkTest = EngineTest;
} // namespace

// The walk over animators and constraints is reused from frame to frame; after
// every kind of change each frame must run exactly the live, enabled ones.
TEST_F(AnimationWalkTest, EveryChangeOfTheListsIsSeenByTheNextWalk) {
    auto* animator = GameObject::Create("rig")->AddComponent<Animator>();
    auto controller = std::make_unique<StepController>();
    StepController* steps = controller.get();
    animator->SetController(std::move(controller));
    std::vector<Ref<CountingConstraint>> all;
    auto add = [&] {
        all.emplace_back(GameObject::Create("c")->AddComponent<CountingConstraint>());
        return all.back().get();
    };
    add();
    add();
    struct Change {
        const char* what;
        std::function<void()> run;
    };
    CountingConstraint* madeInWalk = nullptr;
    const Change changes[] = {
        {"nothing", [] {}},
        {"a constraint added", [&] { add(); }},
        {"one disabled", [&] { all[0]->SetEnabled(false); }},
        {"it enabled again", [&] { all[0]->SetEnabled(true); }},
        {"one's object deactivated", [&] { all[1]->gameObject()->SetActive(false); }},
        {"one destroyed", [&] { DestroyImmediate(all[2]->gameObject()); }},
        {"one made by a controller during the walk", [&] { steps->step = [&] { madeInWalk = add(); }; }},
        {"one disabled by a controller during the walk",
         [&] { steps->step = [&] { all[0]->SetEnabled(false); }; }},
        {"nothing again", [] {}},
    };
    for (const Change& change : changes) {
        change.run();
        std::vector<int> before;
        for (const Ref<CountingConstraint>& c : all)
            before.push_back(c ? c->applied : 0);
        Frames(1);
        for (size_t i = 0; i < all.size(); ++i) {
            CountingConstraint* c = all[i].get();
            if (!c) continue;
            const int runs = c->applied - (i < before.size() ? before[i] : 0);
            EXPECT_EQ(runs, c->isActiveAndEnabled() ? 1 : 0) << change.what << ", constraint " << i;
        }
    }
    EXPECT_NE(madeInWalk, nullptr);
}
