#pragma once
// The engine owns every object, the frame loop and the services. Exactly one
// engine is current at a time (tests make a fresh one per case); front ends
// call Frame(dt) once per displayed or simulated frame.
//
// One frame:
//  1. clamp dt to 1/3 s, advance real and scaled time
//  2. Start of behaviours enabled since the last frame
//  3. fixed steps of Time::fixedDeltaTime while the accumulator holds one:
//     FixedUpdate of every live behaviour, then services' FixedStep (physics)
//  4. Update, then routines, then services' AfterUpdate (tweens)
//  5. services' Animate, then LateUpdate, then AfterLateUpdate
//  6. Render (only when rendering is on)
//  7. deferred destroys, then a requested scene load
#include "engine/core/Behaviour.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    void Frame(float dt);

    // The service of type T, created on first use.
    template <typename T> T& Service();
    template <typename T> T* FindService() const;

    // Replaces the active scene now (start-up and tests); false when unknown.
    bool LoadSceneNow(const std::string& name);
    void RequestSceneLoad(const std::string& name);
    const std::string& pendingSceneLoad() const { return _pendingScene; }
    Scene& activeScene() { return *_activeScene; }
    Scene& persistentScene() { return *_persistentScene; }

    // While a construction is open, Awake and OnEnable wait until it closes, so
    // a builder can set fields after AddComponent. Scene loads and Instantiate
    // open one; so can game code building a group of objects.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();

    bool renderingEnabled = false;
    // A service draws frames (a window, a page or a picture being taken):
    // without one, nothing that only shows needs to be made.
    bool hasScreen() const;
    int64_t fixedStepCount() const { return _fixedSteps; }
    // Counts the scenes loaded so far: code that keeps a reference found by a
    // search of the scene looks again only when this moves.
    uint64_t sceneLoadCount() const { return _sceneLoads; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    // --- used by GameObject, Component and Behaviour
    void Adopt(GameObject* go);
    void OnComponentAdded(Component* c);
    void RefreshActivation(Component* c);
    void DestroyNow(Object* target);
    void DestroyLater(Object* target, float delay);
    void MakePersistent(GameObject* go);
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, const RoutineHandle& handle);
    void StopRoutines(Behaviour* owner);
    void StopRoutinesOfInactive();

private:
    struct RunningRoutine {
        Ref<Behaviour> owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };

    void RunStarts();
    void RunRoutines();
    void FlushDestroys();
    void UnloadScene(Scene& scene);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Compact();
    void FinishRoutine(RunningRoutine& r);
    using ServiceOrder = std::vector<EngineService*>;
    // The services sorted by Order(); remade only when a service is added. A
    // caller holds its own share, so a service made during the calls does not
    // pull the list from under it (it joins from the next pass on).
    std::shared_ptr<const ServiceOrder> OrderedServices();
    template <typename F> void EachService(F&& call) {
        const std::shared_ptr<const ServiceOrder> order = OrderedServices();
        for (EngineService* s : *order)
            call(*s);
    }
    // The services one point of the frame calls, in order, less those whose
    // call turned out empty; remade before the point when a service was made
    // or one turned out empty. A service made during the calls joins from the
    // next pass on, as with EachService.
    struct ServicePass {
        std::vector<EngineService*> list;
        bool stale = true;
    };
    template <typename F> void EachService(EngineService::Call which, F&& call);
    void ServicesChanged() {
        for (ServicePass& pass : _servicePasses)
            pass.stale = true;
    }
    // The same for the behaviours of one per-frame call: those of
    // _behaviours, in their order, that have it. A behaviour that goes during
    // a pass stays in its list until the next, no longer live (and not freed
    // before the frame's end).
    struct BehaviourPass {
        std::vector<Behaviour*> list;
        uint8_t empty; // the Behaviour::kEmpty... flag of this call
        bool stale = true;
    };
    template <typename F> void EachBehaviour(BehaviourPass& pass, F&& call);
    void BehavioursChanged() { _fixedPass.stale = _updatePass.stale = _latePass.stale = true; }
    // Each service type gets its own slot number, the first time it is asked
    // for, so that finding a service is an index, not a lookup by type.
    static size_t NextServiceSlot();
    template <typename T> static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }

    std::vector<std::unique_ptr<GameObject>> _objects;
    // Destroyed objects are freed at the end of the frame, never under a caller.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    std::vector<Behaviour*> _behaviours;
    BehaviourPass _fixedPass{{}, Behaviour::kEmptyFixedUpdate};
    BehaviourPass _updatePass{{}, Behaviour::kEmptyUpdate};
    BehaviourPass _latePass{{}, Behaviour::kEmptyLateUpdate};
    std::vector<Ref<Behaviour>> _pendingStart;
    std::vector<Ref<Component>> _pendingActivation;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<RunningRoutine> _routines;
    bool _needsCompaction = false;
    int _constructionDepth = 0;
    double _fixedAccumulator = 0.0;
    int64_t _fixedSteps = 0;
    uint64_t _sceneLoads = 0;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::string _pendingScene;

    std::vector<std::unique_ptr<EngineService>> _services; // by slot; null where not made
    std::vector<EngineService*> _created;                  // in the order they were made
    std::shared_ptr<const ServiceOrder> _serviceOrder;
    std::array<ServicePass, EngineService::kCalls> _servicePasses;
    Engine* _previous = nullptr;
};

template <typename T> T& Engine::Service() {
    static_assert(std::is_base_of_v<EngineService, T>);
    const size_t slot = ServiceSlot<T>();
    if (slot < _services.size() && _services[slot]) return static_cast<T&>(*_services[slot]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    if (_services.size() <= slot) _services.resize(slot + 1);
    _services[slot] = std::move(owned);
    _created.push_back(&ref);
    _serviceOrder.reset();
    ServicesChanged();
    return ref;
}

template <typename T> T* Engine::FindService() const {
    const size_t slot = ServiceSlot<T>();
    return slot < _services.size() ? static_cast<T*>(_services[slot].get()) : nullptr;
}

// Opens a construction for the lifetime of the guard.
class ConstructionScope {
public:
    ConstructionScope() { Engine::Current().BeginConstruction(); }
    ~ConstructionScope() { Engine::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};
