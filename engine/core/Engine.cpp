/*
 * Runs the game frame by frame and owns its objects, scenes, routines and services. Frame sets the
 * clock, runs pending Starts, the fixed steps, Update, routines, LateUpdate and the service calls
 * between them, then carries out delayed destroys and a requested scene load. Destroyed objects
 * and components get their callbacks at once but move to graveyards, and Compact frees them near
 * the end of the frame, so pointers held by a running pass stay valid. New components go through
 * RefreshActivation, which delivers Awake, OnEnable and OnDisable, or queues them during
 * construction until EndConstruction.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <cassert>
#include <map>

namespace {
Engine* gCurrent = nullptr;
// A one-second hitch counts as a third of a second, which keeps the catch-up to about 16 fixed
// steps of 0.02 at time scale 1.
constexpr float kMaxFrameTime = 1.0f / 3.0f;
// Fixed steps tolerate float rounding of the accumulator so that 50 fps gives
// exactly one step per frame.
constexpr double kFixedStepSlack = 1e-7;

std::map<std::string, SceneBuilder>& SceneRegistry() {
    static std::map<std::string, SceneBuilder> registry;
    return registry;
}
} // namespace

// Engines nest: the new one becomes current and the destructor puts the previous one back, so they
// must be destroyed in reverse order of creation.
Engine::Engine() : _previous(gCurrent) {
    gCurrent = this;
    Time::Reset();
    _activeScene = std::make_unique<Scene>("Untitled");
    _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Everything goes with its callbacks, survivors included, before the
    // services they talk to.
    UnloadScene(*_persistentScene);
    UnloadScene(*_activeScene);
    // A coroutine handle does not free its frame by itself, so the frames are destroyed here,
    // before the objects they may refer to.
    for (RunningRoutine& r : _routines)
        if (r.handle) FinishRoutine(r);
    _routines.clear();
    _objects.clear();
    // Last made goes first: a service may still use one made before it.
    _serviceOrder.reset();
    const std::vector<EngineService*> made = std::move(_created);
    _created.clear();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        for (auto& owned : _services)
            if (owned.get() == *it) owned.reset();
    _services.clear();
    gCurrent = _previous;
}

bool Engine::hasScreen() const {
    for (const EngineService* s : _created)
        if (s->DrawsFrames()) return true;
    return false;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine exists");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

size_t Engine::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

std::shared_ptr<const Engine::ServiceOrder> Engine::OrderedServices() {
    // Sorted once and kept until _serviceOrder is reset. The mixer, with order 100, runs after a
    // service of order 0.
    if (!_serviceOrder) {
        // Services of the same order run in the order they were made.
        auto order = std::make_shared<ServiceOrder>(_created);
        std::stable_sort(order->begin(), order->end(),
                         [](EngineService* a, EngineService* b) { return a->Order() < b->Order(); });
        _serviceOrder = std::move(order);
    }
    return _serviceOrder;
}

// Keeps one list per kind of call and leaves out services that report the call as empty. The
// report is read after each call: a service found to leave it empty marks the list stale and is
// gone from the next pass.
template <typename F> void Engine::EachService(EngineService::Call which, F&& call) {
    ServicePass& pass = _servicePasses[which];
    if (pass.stale) {
        pass.stale = false;
        pass.list.clear();
        for (EngineService* s : *OrderedServices())
            if (!s->LeavesEmpty(which)) pass.list.push_back(s);
    }
    // By index over the count at the start: the list is remade only before a pass.
    const size_t count = pass.list.size();
    for (size_t i = 0; i < count; ++i) {
        EngineService* s = pass.list[i];
        call(*s);
        if (s->LeavesEmpty(which)) pass.stale = true;
    }
}

// A behaviour without a LateUpdate of its own runs the empty base version once; that sets its bit,
// and the next pass rebuilds the list without it. Destroyed behaviours may still be in the list,
// but their memory lasts until Compact and their _live is false.
template <typename F> void Engine::EachBehaviour(BehaviourPass& pass, F&& call) {
    if (pass.stale) {
        pass.stale = false;
        pass.list.clear();
        for (Behaviour* b : _behaviours)
            if (b && !(b->_emptyCalls & pass.empty)) pass.list.push_back(b);
    }
    // Those added during the pass have not started; those gone are no longer live.
    const size_t count = pass.list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = pass.list[i];
        if (!b->_started || !b->_live) continue;
        call(*b);
        if (b->_emptyCalls & pass.empty) pass.stale = true;
    }
}

void Engine::Frame(float dt) {
    dt = std::clamp(dt, 0.0f, kMaxFrameTime);
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += dt;
    const float scaled = dt * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    const double frameTime = Time::time;

    EachService(EngineService::kFrameBegin, [](EngineService& s) { s.FrameBegin(); });
    RunStarts();

    _fixedAccumulator += scaled;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over to the
    // next frame. A step length of 0 would never drain the accumulator, hence the first test.
    while (Time::fixedDeltaTime > 0.0f && _fixedAccumulator + kFixedStepSlack >= Time::fixedDeltaTime) {
        _fixedAccumulator -= Time::fixedDeltaTime;
        ++_fixedSteps;
        Time::inFixedTimeStep = true;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::time = Time::fixedTime;
        EachBehaviour(_fixedPass, [](Behaviour& b) { b.FixedUpdate(); });
        EachService(EngineService::kFixedStep, [](EngineService& s) { s.FixedStep(); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = scaled;
        Time::time = frameTime;
    }
    // The slack can start a step a hair early and leave a tiny negative remainder.
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

    EachBehaviour(_updatePass, [](Behaviour& b) { b.Update(); });
    RunRoutines();
    EachService(EngineService::kAfterUpdate, [](EngineService& s) { s.AfterUpdate(); });
    EachService(EngineService::kAnimate, [](EngineService& s) { s.Animate(); });
    EachBehaviour(_latePass, [](Behaviour& b) { b.LateUpdate(); });
    EachService(EngineService::kAfterLateUpdate, [](EngineService& s) { s.AfterLateUpdate(); });
    if (renderingEnabled) EachService(EngineService::kRender, [](EngineService& s) { s.Render(); });

    // Destroys and scene loads wait until the passes are over, so no callback from them is still
    // on the stack when Compact frees the old objects.
    FlushDestroys();
    if (!_pendingScene.empty()) {
        // Taken out and cleared before the load, so that a request made by the new scene's builder
        // or an Awake is kept for the next frame.
        std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        LoadSceneNow(name);
    }
    Compact();
    EachService(EngineService::kFrameEnd, [](EngineService& s) { s.FrameEnd(); });
}

void Engine::RunStarts() {
    // Behaviours enabled during these Starts wait for the next frame.
    std::vector<Ref<Behaviour>> batch;
    batch.swap(_pendingStart);
    for (Ref<Behaviour>& ref : batch) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even if the behaviour is not live now, so that its next OnEnable can queue it
        // again.
        b->_startQueued = false;
        if (b->_started || !b->_live) continue;
        b->_started = true;
        b->Start();
    }
}

// --- construction and activation

void Engine::EndConstruction() {
    assert(_constructionDepth > 0);
    // Only the outermost construction activates: nested two deep, the first call brings the count
    // from 2 to 1 and returns.
    if (--_constructionDepth > 0) return;
    // Awake may build more objects; they join the end of this same pass.
    for (size_t i = 0; i < _pendingActivation.size(); ++i) {
        Component* c = _pendingActivation[i].get();
        if (c) RefreshActivation(c);
    }
    _pendingActivation.clear();
}

void Engine::Adopt(GameObject* go) {
    // Takes ownership. A new object starts as a root of the active scene.
    _objects.emplace_back(go);
    go->_scene = _activeScene.get();
    _activeScene->_roots.push_back(go);
}

void Engine::OnComponentAdded(Component* c) {
    if (auto* b = AsBehaviour(c)) {
        _behaviours.push_back(b);
        BehavioursChanged();
    }
    RefreshActivation(c);
}

// Compares what the component should be with what it has been told, held in _awoken and _live, and
// delivers just the callbacks that close the gap.
void Engine::RefreshActivation(Component* c) {
    if (c->_destroying) return;
    GameObject* go = c->_gameObject;
    const bool active = go->_activeInHierarchy;
    if (_constructionDepth > 0 && active && (!c->_awoken || c->_enabled != c->_live)) {
        _pendingActivation.emplace_back(c);
        return;
    }
    if (active && !c->_awoken) {
        c->_awoken = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off; OnEnable is then
        // skipped, and OnDisable is sent only if it went live in the meantime.
        if (c->_destroying || !go->_activeInHierarchy) {
            if (!c->_destroying && c->_live) {
                c->_live = false;
                c->OnDisable();
            }
            return;
        }
    }
    const bool shouldLive = active && c->_enabled && c->_awoken;
    auto* b = AsBehaviour(c);
    if (shouldLive && !c->_live) {
        // Set before the callback because OnEnable may rely on isActiveAndEnabled(): AudioSource
        // starts its clip there, and Play refuses a source that is not live.
        c->_live = true;
        c->OnEnable();
        if (b && !b->_started && !b->_startQueued && c->_live) {
            b->_startQueued = true;
            _pendingStart.emplace_back(b);
        }
    } else if (!shouldLive && c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    // Routines belong to an active object; deactivating it ends them.
    if (b && !active) StopRoutines(b);
}

// --- destruction

void Engine::DestroyLater(Object* target, float delay) {
    if (!target) return;
    // Counted in scaled time: a delay of 0.5 asked for at time 10 falls due in the first flush at
    // 10.5 or later, and a delay of 0 or less in the next flush.
    _pendingDestroy.push_back({Ref<Object>(target), Time::time + std::max(0.0f, delay)});
}

void Engine::DestroyNow(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject.");
            return;
        }
        DestroyComponentNow(c);
    }
}

void Engine::FlushDestroys() {
    if (_pendingDestroy.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& p : _pendingDestroy)
        (p.at <= Time::time + 1e-9 ? due : later).push_back(p);
    // Swapped before any callback runs, so a DestroyLater from an OnDestroy joins the new list and
    // waits for the next flush.
    _pendingDestroy.swap(later);
    for (PendingDestroy& p : due)
        if (Object* o = p.target.get()) DestroyNow(o);
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->_destroying) return;
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    c->_destroying = true;
    c->_gameObject->ComponentsChanged();
    if (c->_awoken) c->OnDestroy();
    if (auto* b = AsBehaviour(c)) {
        StopRoutines(b);
        auto it = std::find(_behaviours.begin(), _behaviours.end(), b);
        // The slot is emptied rather than erased; Compact closes the gaps in one sweep.
        if (it != _behaviours.end()) *it = nullptr;
        BehavioursChanged();
    }
    GameObject* go = c->_gameObject;
    auto it = std::find_if(go->_components.begin(), go->_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != go->_components.end()) {
        // Freed at the end of the frame: the caller's stack may still be inside it.
        c->MarkDead();
        _graveyardComponents.push_back(std::move(*it));
        go->_components.erase(it);
    }
    _needsCompaction = true;
}

void Engine::DestroyGameObjectNow(GameObject* go) {
    if (go->_destroying) return;
    // Marked first, so a callback that destroys this object again returns at once, and the
    // children below skip unlinking from it.
    go->_destroying = true;
    // A copy, since callbacks may change the child list. Children are destroyed before their
    // parent's own components.
    std::vector<Transform*> children = go->_transform->children();
    for (Transform* child : children)
        DestroyGameObjectNow(child->gameObject());
    // Index loops: a callback may still add components to this object.
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_live) {
            c->_live = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_destroying && !c->IsAlive()) continue;
        c->_destroying = true;
        go->ComponentsChanged();
        if (c->_awoken) c->OnDestroy();
        if (auto* b = AsBehaviour(c)) {
            StopRoutines(b);
            auto it = std::find(_behaviours.begin(), _behaviours.end(), b);
            if (it != _behaviours.end()) *it = nullptr;
            BehavioursChanged();
        }
        c->MarkDead();
    }
    Transform* parent = go->_transform->parent();
    // Only the top of a destroyed subtree is unlinked; for those below, the parent is marked as
    // destroying too.
    if (parent && !parent->gameObject()->_destroying) {
        parent->RemoveChild(go->_transform);
        parent->OnTransformChanged();
    }
    if (!parent && go->_scene) {
        auto& roots = go->_scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    go->MarkDead();
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (it != _objects.end()) _graveyard.push_back(std::move(*it));
    _needsCompaction = true;
}

// Until here, ended routines and destroyed objects remain as gaps in their lists, so an index held
// by a running pass stays true. Afterwards, raw pointers to destroyed objects or components
// dangle.
void Engine::Compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr), _behaviours.end());
    BehavioursChanged();
    _objects.erase(std::remove(_objects.begin(), _objects.end(), nullptr), _objects.end());
    _routines.erase(
        std::remove_if(_routines.begin(), _routines.end(), [](const RunningRoutine& r) { return !r.handle; }),
        _routines.end());
    _graveyardComponents.clear();
    _graveyard.clear();
}

// --- scenes

void Engine::UnloadScene(Scene& scene) {
    EachService([&](EngineService& s) { s.SceneUnloading(scene); });
    // A copy, because DestroyGameObjectNow takes each root out of scene._roots.
    std::vector<GameObject*> roots = scene._roots;
    for (GameObject* go : roots)
        DestroyGameObjectNow(go);
    scene._roots.clear();
}

bool Engine::LoadSceneNow(const std::string& name) {
    auto it = SceneRegistry().find(name);
    if (it == SceneRegistry().end()) {
        Log::Error(Str("Scene '", name, "' is not registered; it cannot be loaded."));
        return false;
    }
    UnloadScene(*_activeScene);
    ++_sceneLoads;
    // In place before the builder runs, because Adopt files new objects under _activeScene.
    _activeScene = std::make_unique<Scene>(name);
    {
        BeginConstruction();
        it->second(*_activeScene);
        EndConstruction();
    }
    EachService([&](EngineService& s) { s.SceneLoaded(*_activeScene); });
    return true;
}

void Engine::RequestSceneLoad(const std::string& name) {
    if (!SceneRegistry().count(name)) {
        Log::Error(Str("Scene '", name, "' is not registered; it cannot be loaded."));
        return;
    }
    // The load happens at the end of the frame; of several requests in one frame the last wins.
    _pendingScene = name;
}

void Engine::MakePersistent(GameObject* go) {
    if (!go) return;
    // Survival is decided by root: asking for a child moves its whole hierarchy to the persistent
    // scene, which LoadSceneNow does not unload.
    GameObject* root = go->_transform->root()->gameObject();
    if (root->_scene == _persistentScene.get()) return;
    auto& roots = root->_scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    _persistentScene->_roots.push_back(root);
    std::vector<Transform*> stack{root->_transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->_scene = _persistentScene.get();
        for (Transform* c : t->children())
            stack.push_back(c);
    }
}

// --- routines

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Error(Str("Routine on '", owner->name(), "' not started: its object is inactive."));
        return {};
    }
    RunningRoutine r{Ref<Behaviour>(owner), routine.Release(),
                     std::allocate_shared<RoutineState>(RecycledBlocks::Allocator<RoutineState>())};
    RoutineHandle handle(r.state);
    _routines.push_back(r);
    // An index rather than a reference: the step may start further routines, and the vector may
    // then move its storage.
    const size_t index = _routines.size() - 1;
    Routine::Handle h = r.handle;
    // Runs to its first wait now, as a routine's first lines belong to the call.
    if (Routine::Step(h)) {
        RunningRoutine& self = _routines[index];
        if (self.handle) FinishRoutine(self);
        _needsCompaction = true;
    }
    return handle;
}

// The null handle marks the entry for Compact and keeps the frame from being destroyed twice,
// while the shared state tells a RoutineHandle that the routine ended.
void Engine::FinishRoutine(RunningRoutine& r) {
    r.state->finished = true;
    if (r.handle) r.handle.destroy();
    r.handle = nullptr;
}

void Engine::RunRoutines() {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next frame.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_routines[i].handle) continue;
        if (_routines[i].state->finished || !_routines[i].owner) {
            FinishRoutine(_routines[i]);
            _needsCompaction = true;
            continue;
        }
        Routine::Handle h = _routines[i].handle;
        const bool done = Routine::Step(h);
        if (done || _routines[i].state->finished) {
            FinishRoutine(_routines[i]);
            _needsCompaction = true;
        }
    }
}

void Engine::StopRoutine(Behaviour* owner, const RoutineHandle& handle) {
    if (!handle.valid()) return;
    for (RunningRoutine& r : _routines)
        if (r.state == handle.state() && r.owner.get() == owner) {
            // The frame is freed on the scheduler's next pass: it may be the
            // very routine that asked to stop itself.
            r.state->finished = true;
            _needsCompaction = true;
        }
}

// Only marks them, since one of them may be making this call; RunRoutines destroys the frames.
// Disabling a behaviour does not come here, so its routines go on while its object is active.
void Engine::StopRoutines(Behaviour* owner) {
    for (RunningRoutine& r : _routines)
        if (r.handle && r.owner.get() == owner) {
            r.state->finished = true;
            _needsCompaction = true;
        }
}

// --- SceneManager

namespace SceneManager {
void RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}
bool IsRegistered(const std::string& name) {
    return SceneRegistry().count(name) > 0;
}
std::vector<std::string> RegisteredScenes() {
    std::vector<std::string> names;
    for (auto& [name, builder] : SceneRegistry())
        names.push_back(name);
    return names;
}
void LoadScene(const std::string& name) {
    Engine::Current().RequestSceneLoad(name);
}
bool LoadPending() {
    // Answers false when no engine exists, where Current() would assert.
    Engine* engine = Engine::CurrentOrNull();
    return engine && !engine->pendingSceneLoad().empty();
}
Scene& GetActiveScene() {
    return Engine::Current().activeScene();
}
} // namespace SceneManager
