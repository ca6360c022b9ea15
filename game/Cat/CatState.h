#pragma once
// One behaviour of the cat's brain. The controller ticks the current state once
// per physics step: Judge names the next state (empty to stay), then Update runs;
// Enter and Exit run on a switch. A state object is made once per controller and
// keeps its fields between visits, so a state resets only what its Enter resets.
#include "engine/math/Vector3.h"
#include <string>

class GameObject;
class Transform;

namespace Cat {

class CatAnimation;
class CatAttention;
class CatController;
class CatDisplay;

class CatState {
public:
    explicit CatState(CatController* controller) : catController(controller) {}
    virtual ~CatState() = default;
    CatState(const CatState&) = delete;
    CatState& operator=(const CatState&) = delete;

    virtual void Enter() = 0;
    virtual void Update() {}
    virtual void Exit() {}
    // The key of the state to switch to, or empty to stay.
    virtual std::string Judge() = 0;

protected:
    // Every collaborator may be missing in a badly authored scene; the states then
    // skip what needs it instead of failing.
    CatAttention* Attention() const;
    CatAnimation* Body() const;
    CatDisplay* Display() const;
    Vector3 CatPosition() const;
    // The y of the attention's object: the cat's eye height.
    float EyeHeight() const;
    // The focused record's thing, when it still exists.
    Transform* Target() const;
    // Where the cat takes a thing to be (the attention's perceived position).
    Vector3 PositionOf(const Transform* thing) const;
    void ShowStatus(int imageIndex) const;
    void RequestMove(const Vector3& target, float speedClass) const;
    // The head follows the target's object from now on.
    void LookAt(Transform* target) const;
    static void PlaySound(int effect);
    static float StepTime();
    static float HorizontalDistance(const Vector3& a, const Vector3& b);
    // Whether a clock summed from physics steps has reached `limit`. The step of
    // 0.02 is a little less than 0.02 as a float, so a hundred of them fall just short
    // of 2 s; the slack lets a limit fire on the step it is due, as the engine's own
    // fixed-step accumulator does.
    static bool Reached(float clock, float limit) { return clock + 1e-4f >= limit; }
    // Both idle states meow now and then: counts toward the next meow and meows when due.
    static void MeowClock(float& meowTimer, float& meowInterval);

    CatController* catController;
};

} // namespace Cat
