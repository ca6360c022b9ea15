// Each point of the frame calls only the behaviours and services that do
// something there, in the order the full lists would; whatever comes and goes
// between frames or during a pass, every frame's calls must be exactly those
// of a walk over everything.
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include <functional>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gCalls;

// Has Update only; the other calls stay the empty ones.
class Updater : public Behaviour {
public:
    std::string id;
    std::function<void()> onUpdate;
    void Update() override {
        gCalls.push_back(id + ":Update");
        if (auto hook = onUpdate) hook();
    }
};

// Has LateUpdate and FixedUpdate only.
class Follower : public Behaviour {
public:
    std::string id;
    void FixedUpdate() override { gCalls.push_back(id + ":FixedUpdate"); }
    void LateUpdate() override { gCalls.push_back(id + ":LateUpdate"); }
};

// Has nothing per frame at all.
class Idle : public Behaviour {};

template <typename T> T* Make(const std::string& id) {
    ConstructionScope scope;
    auto* b = GameObject::Create(id)->AddComponent<T>();
    if constexpr (!std::is_same_v<T, Idle>) b->id = id;
    return b;
}

struct Tweens : EngineService {
    void AfterUpdate() override { gCalls.push_back("tweens:AfterUpdate"); }
};
struct Mixer : EngineService {
    int Order() const override { return -1; } // runs before Tweens
    void AfterUpdate() override { gCalls.push_back("mixer:AfterUpdate"); }
    void FrameEnd() override { gCalls.push_back("mixer:FrameEnd"); }
};
struct Late : EngineService {
    void FrameBegin() override { gCalls.push_back("late:FrameBegin"); }
};

std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(gCalls);
    return out;
}
using Calls = std::vector<std::string>;
constexpr float kShort = 0.004f; // no fixed step
constexpr float kOneStep = 0.02f;

class FramePassTest : public EngineTest {
protected:
    void SetUp() override { gCalls.clear(); }
};
} // namespace

TEST_F(FramePassTest, EachCallReachesExactlyTheLiveBehavioursThatHaveItInOrder) {
    Updater* a = Make<Updater>("a");
    Make<Idle>("idle");
    Follower* b = Make<Follower>("b");
    Updater* c = Make<Updater>("c");
    engine.Frame(kOneStep);
    EXPECT_EQ(Take(), (Calls{"b:FixedUpdate", "a:Update", "c:Update", "b:LateUpdate"}));
    engine.Frame(kOneStep);
    EXPECT_EQ(Take(), (Calls{"b:FixedUpdate", "a:Update", "c:Update", "b:LateUpdate"}));

    struct Change {
        const char* name;
        std::function<void()> apply;
        Calls want;
    };
    Follower* d = nullptr;
    const Change changes[] = {
        {"disabled", [&] { a->SetEnabled(false); }, {"b:FixedUpdate", "c:Update", "b:LateUpdate"}},
        {"enabled again",
         [&] { a->SetEnabled(true); },
         {"b:FixedUpdate", "a:Update", "c:Update", "b:LateUpdate"}},
        {"one more, started at the next frame",
         [&] { d = Make<Follower>("d"); },
         {"b:FixedUpdate", "d:FixedUpdate", "a:Update", "c:Update", "b:LateUpdate", "d:LateUpdate"}},
        {"one destroyed",
         [&] { DestroyImmediate(b->gameObject()); },
         {"d:FixedUpdate", "a:Update", "c:Update", "d:LateUpdate"}},
        {"its object deactivated",
         [&] { c->gameObject()->SetActive(false); },
         {"d:FixedUpdate", "a:Update", "d:LateUpdate"}},
        {"reactivated",
         [&] { c->gameObject()->SetActive(true); },
         {"d:FixedUpdate", "a:Update", "c:Update", "d:LateUpdate"}},
        // a destroys d during Update: d misses its LateUpdate at once.
        {"one destroyed by another's Update",
         [&] {
             Ref<Follower> dRef = d;
             a->onUpdate = [&, dRef] {
                 a->onUpdate = nullptr;
                 if (dRef) DestroyImmediate(dRef->gameObject());
             };
         },
         {"d:FixedUpdate", "a:Update", "c:Update"}},
        // made during Update: it waits for the next frame.
        {"one made during Update",
         [&] {
             a->onUpdate = [&] {
                 a->onUpdate = nullptr;
                 Make<Updater>("e");
             };
         },
         {"a:Update", "c:Update"}},
        {"the one made runs", [] {}, {"a:Update", "c:Update", "e:Update"}},
    };
    for (const Change& change : changes) {
        change.apply();
        engine.Frame(kOneStep);
        EXPECT_EQ(Take(), change.want) << change.name;
    }
}

TEST_F(FramePassTest, EachPointOfTheFrameReachesTheServicesThatWorkThereInOrder) {
    engine.Service<Tweens>();
    engine.Service<Mixer>();
    engine.Frame(kShort);
    EXPECT_EQ(Take(), (Calls{"mixer:AfterUpdate", "tweens:AfterUpdate", "mixer:FrameEnd"}));
    // A service made during a point joins from the next pass on.
    Updater* maker = Make<Updater>("maker");
    maker->onUpdate = [&] {
        maker->onUpdate = nullptr;
        engine.Service<Late>();
    };
    engine.Frame(kShort);
    EXPECT_EQ(Take(), (Calls{"maker:Update", "mixer:AfterUpdate", "tweens:AfterUpdate", "mixer:FrameEnd"}));
    engine.Frame(kShort);
    EXPECT_EQ(Take(), (Calls{"late:FrameBegin", "maker:Update", "mixer:AfterUpdate", "tweens:AfterUpdate",
                             "mixer:FrameEnd"}));
}
