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
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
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
    int64_t fixedStepCount() const { return _fixedSteps; }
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
    std::vector<EngineService*> OrderedServices();

    std::vector<std::unique_ptr<GameObject>> _objects;
    // Destroyed objects are freed at the end of the frame, never under a caller.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    std::vector<Behaviour*> _behaviours;
    std::vector<Ref<Behaviour>> _pendingStart;
    std::vector<Ref<Component>> _pendingActivation;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<RunningRoutine> _routines;
    bool _needsCompaction = false;
    int _constructionDepth = 0;
    double _fixedAccumulator = 0.0;
    int64_t _fixedSteps = 0;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _persistentScene;
    std::string _pendingScene;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> _services;
    std::vector<EngineService*> _serviceOrder;
    Engine* _previous = nullptr;
};

template <typename T> T& Engine::Service() {
    static_assert(std::is_base_of_v<EngineService, T>);
    auto it = _services.find(typeid(T));
    if (it != _services.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    _services.emplace(typeid(T), std::move(owned));
    _serviceOrder.clear();
    return ref;
}

template <typename T> T* Engine::FindService() const {
    auto it = _services.find(typeid(T));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
}

// Opens a construction for the lifetime of the guard.
class ConstructionScope {
public:
    ConstructionScope() { Engine::Current().BeginConstruction(); }
    ~ConstructionScope() { Engine::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};
