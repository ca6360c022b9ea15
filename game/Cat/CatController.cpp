/*
 * Runs the cat's state machine. Awake fills the dictionary and enters the first state. From then
 * on each physics step asks the current state for a key through Judge, switches if one comes back,
 * and updates whichever state is then current. Every switch goes through SetState, which pairs the
 * old state's Exit with the new one's Enter.
 */
#include "game/Cat/CatController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatDisplay.h"
#include "game/Cat/States/FindingState.h"
#include "game/Cat/States/FocusingState.h"
#include "game/Cat/States/IdleState.h"
#include "game/Cat/States/IdleStateForLevel1.h"
#include "game/Cat/States/JumpToPlatformState.h"
#include "game/Cat/States/ListeningState.h"
#include "game/Cat/States/LostState.h"
#include "game/Cat/States/PlayStateA.h"
#include "game/Cat/States/WaitingState.h"

namespace Cat {

CatController::StateSwitchListener CatController::onStateSwitched;

CatController::CatController() = default;
CatController::~CatController() = default;

void CatController::Awake() {
    saveSpeed = 0;
    // The components are fetched before the first SetState, because that runs Enter at once and
    // states reach body and display through these references.
    catAnimation = GetComponent<CatAnimation>();
    catDisplay = GetComponent<CatDisplay>();
    RegisterState("Idle", std::make_unique<States::IdleState>(this));
    RegisterState("Focusing", std::make_unique<States::FocusingState>(this));
    RegisterState("Lost", std::make_unique<States::LostState>(this));
    RegisterState("Waiting", std::make_unique<States::WaitingState>(this));
    RegisterState("JumpToPlatform", std::make_unique<States::JumpToPlatformState>(this));
    RegisterState("PlayA", std::make_unique<States::PlayStateA>(this));
    RegisterState("Listening", std::make_unique<States::ListeningState>(this));
    RegisterState("Finding", std::make_unique<States::FindingState>(this));
    SetState("Idle");
}

void CatController::RegisterState(const std::string& key, std::unique_ptr<CatState> state) {
    for (Entry& entry : stateDict)
        if (entry.key == key) {
            // currentState is a raw pointer into this entry, so overwriting the entry would leave
            // it dangling; parking the object keeps it valid for its Exit.
            if (entry.state.get() == currentState) _replacedCurrent = std::move(entry.state);
            entry.state = std::move(state);
            return;
        }
    stateDict.push_back({key, std::move(state)});
}

CatState* CatController::FindState(const std::string& stateKey) const {
    for (const Entry& entry : stateDict)
        if (entry.key == stateKey) return entry.state.get();
    return nullptr;
}

// Any index other than 1 leaves the current state as it is.
void CatController::Init(int idx) {
    if (idx != 1) return;
    RegisterState("Idle1", std::make_unique<States::IdleStateForLevel1>(this));
    SetState("Idle1");
}

void CatController::SetState(const std::string& stateKey) {
    CatState* next = FindState(stateKey);
    // An unknown key is logged before anything changes, so the current state carries on without an
    // Exit.
    if (!next) {
        Log::Error(Str("State '", stateKey, "' does not exist in the state dictionary."));
        return;
    }
    std::string from = _currentKey;
    if (currentState) currentState->Exit();
    // Only after Exit may a replaced state be freed.
    _replacedCurrent.reset();
    currentState = next;
    _currentKey = stateKey;
    // Counted before Enter, so an action scheduled there records the new entry's number. Switching
    // to the current key also counts, and runs Exit and Enter again.
    ++_stateEntries;
    currentState->Enter();
    if (onStateSwitched) onStateSwitched(*this, from, stateKey);
}

void CatController::FixedUpdate() {
    std::string key;
    if (currentState) key = currentState->Judge();
    // An empty key means stay. After a switch the new state gets its first Update in this same
    // step.
    if (!key.empty()) SetState(key);
    if (currentState) currentState->Update();
}

} // namespace Cat
