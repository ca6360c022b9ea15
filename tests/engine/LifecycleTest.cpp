/*
 * Runs an Engine frame by frame and compares the exact sequence of lifecycle callbacks with a
 * written-out list. Recorder behaviours append to one shared list, gCalls, and Take empties it, so
 * an expectation covers just the calls made since the previous Take or the start of the test.
 * Hooks set on a Recorder make changes in the middle of Update: destroying, creating, loading a
 * scene. Other tests look at time, references, prefabs and lookups after a chosen number of
 * frames, because deferred work shows only once a frame has ended.
 */
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace {
std::vector<std::string> gCalls;

// Writes "name:Callback" for every callback it receives.
class Recorder : public Behaviour {
public:
    std::string id = "?";
    std::function<void()> onUpdate;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override {
        Log("Update");
        // A copy, so that a hook may replace itself while it runs.
        if (auto hook = onUpdate) hook();
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { gCalls.push_back(id + ":" + what); }
};

// Built inside a construction so that Awake already sees the id.
Recorder* MakeRecorder(const std::string& id, Transform* parent = nullptr) {
    ConstructionScope scope;
    GameObject* go = GameObject::Create(id, parent);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    // The scope closes on return, so for an active object Awake and OnEnable are already in gCalls
    // when the caller goes on.
    return r;
}

std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap leaves gCalls empty, so the next Take starts from here.
    out.swap(gCalls);
    return out;
}

using Calls = std::vector<std::string>;
// Frames short enough that a test of a few of them never reaches a fixed step.
constexpr float kShort = 0.004f;

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override { gCalls.clear(); }
};
} // namespace

TEST_F(LifecycleTest, CallbacksRunInFrameOrderAcrossFrames) {
    MakeRecorder("a");
    EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));

    engine.Frame(0.02f); // exactly one fixed step
    EXPECT_EQ(Take(), (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    engine.Frame(0.01f); // half a step: no FixedUpdate
    EXPECT_EQ(Take(), (Calls{"a:Update", "a:LateUpdate"}));
    engine.Frame(0.05f); // 0.01 + 0.05 holds three steps
    EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float dt;
        int frames;
        // Scaled time run, divided by the 0.02 s step. At scale 0.5, 60 frames of 1/60 s make 0.5
        // s and so 25 steps; three frames of 1 s, each cut to 1/3 s, make 1 s and so 50.
        int64_t expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},                              // one second
        {1.0f, 1.0f / 50.0f, 50, 50},                              // one step per frame, no drift
        {0.5f, 1.0f / 60.0f, 60, 25}, {0.0f, 1.0f / 60.0f, 60, 0}, // paused: no physics at all
        {1.0f, 1.0f, 3, 50},                                       // long frames are clamped to 1/3 s
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that neither the step count nor a part step left over
        // from the case before is carried on.
        Engine local;
        Time::timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i)
            local.Frame(c.dt);
        EXPECT_EQ(local.fixedStepCount(), c.expectedSteps) << "scale " << c.timeScale << " dt " << c.dt;
    }
}

TEST_F(LifecycleTest, DeltaTimeReadsAsFixedStepInsideFixedUpdate) {
    struct Probe : Behaviour {
        float fixedDelta = -1, frameDelta = -1;
        void FixedUpdate() override { fixedDelta = Time::deltaTime; }
        void Update() override { frameDelta = Time::deltaTime; }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    // A frame of 0.05 s holds two and a half steps, so both callbacks run and each keeps the delta
    // it saw.
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(p->frameDelta, 0.05f);
    Time::timeScale = 0.0f;
    engine.Frame(0.05f);
    // Pausing zeroes the scaled delta that Update reads, while the unscaled one still reports the
    // real 0.05 s.
    EXPECT_FLOAT_EQ(p->frameDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.05f);
}

TEST_F(LifecycleTest, DeferredDestroyLetsTheFrameFinish) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    engine.Frame(kShort);
    Take();
    // A Ref and not the bare pointer: the hook runs again in later frames, when b is gone, and
    // must then read null and do nothing.
    Ref<Recorder> bRef = b;
    a->onUpdate = [bRef] {
        if (bRef) Destroy(bRef->gameObject());
    };
    engine.Frame(kShort);
    // b was marked during a's Update, yet still gets its own Update and LateUpdate; its OnDisable
    // and OnDestroy come after every LateUpdate.
    EXPECT_EQ(Take(),
              (Calls{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(bRef);
    engine.Frame(kShort);
    EXPECT_EQ(Take(), (Calls{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ImmediateDestroyDuringUpdateSkipsTheRestOfTheFrame) {
    Recorder* a = MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    engine.Frame(kShort);
    Take();
    Ref<Recorder> bRef = b;
    a->onUpdate = [bRef] {
        if (bRef) DestroyImmediate(bRef->gameObject());
    };
    engine.Frame(kShort);
    // b stands after a, so its Update was still to come. It loses that and its LateUpdate, and its
    // teardown calls fall inside a's Update, before DestroyImmediate returns.
    EXPECT_EQ(Take(), (Calls{"a:Update", "b:OnDisable", "b:OnDestroy", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingItselfInUpdateIsSafe) {
    Recorder* a = MakeRecorder("a");
    engine.Frame(kShort);
    // Update calls a copy of the hook and touches no member afterwards, so the lambda lives on
    // while the Recorder that held it is torn down.
    a->onUpdate = [a] { DestroyImmediate(a->gameObject()); };
    engine.Frame(kShort);
    // One more frame, to pass over the behaviours again now that a is gone.
    engine.Frame(kShort);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsAtTheNextOne) {
    Recorder* a = MakeRecorder("a");
    engine.Frame(kShort);
    Take();
    a->onUpdate = [a] {
        // Cleared first, so that a single "late" is made; the running copy still holds the
        // captured pointer.
        a->onUpdate = nullptr;
        MakeRecorder("late");
    };
    engine.Frame(kShort);
    // Awake and OnEnable run at once, inside a's Update, but Start, Update and LateUpdate wait for
    // the next frame.
    EXPECT_EQ(Take(), (Calls{"a:Update", "late:Awake", "late:OnEnable", "a:LateUpdate"}));
    engine.Frame(kShort);
    // Start comes before the whole round of Updates, even that of the older a.
    EXPECT_EQ(Take(), (Calls{"late:Start", "a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilFieldsAreSet) {
    struct NeedsField : Behaviour {
        int field = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    NeedsField* c;
    {
        ConstructionScope scope;
        c = GameObject::Create("x")->AddComponent<NeedsField>();
        c->field = 7;
        // AddComponent has returned, but Awake is held back while the scope is open; it runs at
        // the closing brace and finds 7.
        EXPECT_EQ(c->seenInAwake, -1);
    }
    EXPECT_EQ(c->seenInAwake, 7);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off before the child exists, so the child is never active in the hierarchy and
    // closing its construction scope does not wake it.
    parent->SetActive(false);
    Recorder* child = MakeRecorder("child", parent->transform());
    Frames(2, kShort);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child's own switch is still on; only the parent holds it back.
    EXPECT_TRUE(child->gameObject()->activeSelf());

    parent->SetActive(true);
    // Activation wakes the child on the spot, with no frame in between; only Start is left to the
    // next frame.
    EXPECT_EQ(Take(), (Calls{"child:Awake", "child:OnEnable"}));
    engine.Frame(kShort);
    EXPECT_EQ(Take(), (Calls{"child:Start", "child:Update", "child:LateUpdate"}));

    parent->SetActive(false);
    child->SetEnabled(false); // already off: no second OnDisable
    parent->SetActive(true);
    child->SetEnabled(true);
    engine.Frame(kShort);
    // Four switches give two calls: the parent going off disables the child, and only the last
    // switch makes both conditions true again. Awake and Start are not repeated.
    EXPECT_EQ(Take(), (Calls{"child:OnDisable", "child:OnEnable", "child:Update", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadsHappenAtFrameEndAndKeepSurvivors) {
    SceneManager::RegisterScene("LifeA", [](Scene&) { MakeRecorder("inA"); });
    SceneManager::RegisterScene("LifeB", [](Scene&) { MakeRecorder("inB"); });
    ASSERT_TRUE(engine.LoadSceneNow("LifeA"));
    Recorder* keeper = MakeRecorder("keeper");
    // Made while LifeA is the active scene, so without this the keeper would go down with it.
    DontDestroyOnLoad(keeper->gameObject());
    engine.Frame(kShort);
    Take();

    keeper->onUpdate = [keeper] {
        keeper->onUpdate = nullptr;
        // This only asks for the load. The rest of the frame still runs in LifeA, then inA is torn
        // down before inB is built.
        SceneManager::LoadScene("LifeB");
    };
    engine.Frame(kShort);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeB");
    EXPECT_EQ(Take(), (Calls{"inA:Update", "keeper:Update", "inA:LateUpdate", "keeper:LateUpdate",
                             "inA:OnDisable", "inA:OnDestroy", "inB:Awake", "inB:OnEnable"}));
    engine.Frame(kShort);
    // The keeper is older than inB and so updates first, but inB's Start still precedes both
    // Updates.
    EXPECT_EQ(Take(),
              (Calls{"inB:Start", "keeper:Update", "inB:Update", "keeper:LateUpdate", "inB:LateUpdate"}));
    EXPECT_EQ(keeper->gameObject()->scene()->name, "DontDestroyOnLoad");
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneChangesNothing) {
    SceneManager::RegisterScene("LifeKnown", [](Scene&) { MakeRecorder("known"); });
    ASSERT_TRUE(engine.LoadSceneNow("LifeKnown"));
    // Installed before the request, so that it hears the error whether that comes at the call or
    // at frame end.
    LogCapture log;
    SceneManager::LoadScene("NoSuchScene");
    // Loads wait for frame end, so without these frames the checks below would pass before
    // anything could have happened.
    Frames(2, kShort);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LifeKnown");
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
}

TEST_F(LifecycleTest, RefsReadNullOnceTheirTargetIsGone) {
    GameObject* parent = GameObject::Create("parent");
    Recorder* child = MakeRecorder("child", parent->transform());
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = child;
    Ref<Transform> childTransform = child->transform();
    // Marks the parent alone; the child, its Recorder and its Transform go with it when the frame
    // ends.
    Destroy(parent);
    EXPECT_TRUE(childRef); // still there until the frame ends
    engine.Frame(kShort);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject* go = GameObject::Create("later");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 29 frames make about 0.483 s and 31 about 0.517 s. Frame 30 lands on 0.5 s itself, where
    // rounding decides, so the checks stand on either side of it.
    Frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(ref);
    Frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplatesBuildFreshNamedCopies) {
    Prefabs::Register("Prefabs/TestPanel", [] {
        GameObject* root = GameObject::Create("TestPanel");
        MakeRecorder("button", root->transform());
        return root;
    });
    GameObject* parent = GameObject::Create("canvas");
    GameObject* a = Prefabs::Instantiate("Prefabs/TestPanel", parent->transform());
    GameObject* b = Prefabs::Instantiate("Prefabs/TestPanel", parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // Tests the start of the name only, so a copy may carry a suffix after it.
    EXPECT_EQ(a->name.rfind("TestPanel", 0), 0u);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_NE(a->transform()->Find("button"), nullptr);
    LogCapture log;
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Missing"));
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnly) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    child->tag = "High";
    child->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->tag = "High";
    hidden->AddComponent<Recorder>();
    // Switched off last; its Recorder still exists, which is why the search that includes inactive
    // objects finds two.
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("child"), child);
    // A slash walks down from parent to child, while a bare name also finds an object below the
    // top level.
    EXPECT_EQ(GameObject::Find("root/child"), child);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("High").size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    // The root has no Recorder of its own, so the search has to go down to the child.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), child->GetComponent<Recorder>());
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
}
