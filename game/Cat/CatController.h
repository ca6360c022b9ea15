#pragma once
// The cat's brain stem: owns one object of every behaviour state under its key,
// remembers the current one and ticks it every physics step. Each state decides
// by itself where to go next; the controller only looks the key up and switches.
// It also carries the few values the states and the level scripts exchange.
//
//   cat->GetComponent<Cat::CatController>()->Init(1); // the calm first-level idle
//   controller->playState = 2;                        // a level script's play request
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Cat/CatState.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Cat {

class CatAnimation;
class CatAttention;
class CatDisplay;

class CatController : public Behaviour {
public:
    CatController();
    ~CatController() override;

    Ref<CatAttention> catAttention; // set in the scene; its object is the cat's eye point
    Ref<CatAnimation> catAnimation; // found on the same object at creation
    Ref<CatDisplay> catDisplay;     // found on the same object at creation
    float activityLevel = 0.5f;     // chance that an idle decision starts a walk; -1 switches wandering off
    bool newInterestObject = true;  // the next wait counts as a new target and restarts its clock
    int saveSpeed = 0;              // last speed class: 0 stand, 1 slow walk, 2 walk, 4 run
    int playState = -1;             // a level script's one-shot play request; -1 none

    // 1 registers a fresh "Idle1" (the calm first-level idle) and switches to it.
    void Init(int idx);
    void SetState(const std::string& stateKey);
    void resetInterestObject() { newInterestObject = true; }
    void freezeInterestObject() { newInterestObject = false; }

    // Key of the current state; empty before the first switch.
    const std::string& currentStateKey() const { return _currentKey; }
    CatState* currentStateObject() const { return currentState; }
    // Counts the switches so far; a state's delayed action keeps the count of its
    // entry and, when it comes due, tells by it whether the cat is still in that entry.
    unsigned stateEntries() const { return _stateEntries; }
    CatState* FindState(const std::string& stateKey) const;
    // Adds a state under a key, or replaces the one registered there. A replaced
    // current state stays current until the next switch, which runs its Exit.
    void RegisterState(const std::string& key, std::unique_ptr<CatState> state);

    // Told of every switch, with the keys before and after (the simulator's trace).
    using StateSwitchListener =
        std::function<void(const CatController& cat, const std::string& from, const std::string& to)>;
    static StateSwitchListener onStateSwitched;

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Entry {
        std::string key;
        std::unique_ptr<CatState> state;
    };
    std::vector<Entry> stateDict; // few keys: a list in registration order is enough
    CatState* currentState = nullptr;
    std::unique_ptr<CatState> _replacedCurrent; // kept alive until its Exit has run
    std::string _currentKey;
    unsigned _stateEntries = 0;
};

} // namespace Cat
