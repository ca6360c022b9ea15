#pragma once
// The animation component: a set of typed parameters that game code writes and a
// controller that reads them every frame to pose the rig and move the object by
// its root motion. The AnimationSystem service runs every animator once per frame
// after Update and tweens, then the constraints, then LateUpdate.
//
//   auto* animator = cat->AddComponent<Animator>();
//   animator->SetController(std::make_unique<CatController>()); // declares the parameters
//   int speedId = Animator::StringToHash("vertical_speed");
//   animator->SetFloat(speedId, 4.0f, 0.1f, Time::deltaTime);   // damped toward 4
//   animator->SetBool("is_lost", true);
//   animator->SetInteger("is_sit", 2);
//   animator->SetTrigger("jump");
//   animator->applyRootMotion = true;
//   animator->onAnimatorMove = [mover](Vector3 d, Quaternion r) { mover->Move(d); };
//
// Rules:
// - Only declared parameters exist (see AddParameter and AnimatorController::
//   Parameters). A write to an unknown name, or of another type than the declared
//   one, is ignored (one warning per animator and name); reads of such a name
//   give 0 / false. So a rule may write "is_lost" both as a bool and as an int and
//   only the declared kind takes effect.
// - Damped float writes move the value toward the target by first-order decay
//   with time constant dampTime: after dampTime seconds 63 % of the gap is
//   closed, whatever the frame rate. dampTime <= 0 writes at once.
// - Triggers stay set until a controller consumes them or ResetTrigger.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class AnimatorUpdateMode {
    Normal,       // scaled time: stands still while the game is paused
    UnscaledTime, // real time: UI panels that move while the game is paused
};

class Animator : public Component {
public:
    // The id of a parameter name (FNV-1a), stable across runs and builds.
    static int StringToHash(std::string_view name);

    float speed = 1.0f; // multiplies the time the controller sees
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // With root motion on: receives the frame's motion in world space instead of
    // the transform being moved directly (e.g. to move through a character mover).
    std::function<void(const Vector3& deltaPosition, const Quaternion& deltaRotation)> onAnimatorMove;

    Animator();
    ~Animator() override;

    // Takes the controller, declares its parameters and binds it to this animator.
    void SetController(std::unique_ptr<AnimatorController> controller);
    AnimatorController* controller() const { return _controller.get(); }
    template <typename T> T* GetController() const { return dynamic_cast<T*>(_controller.get()); }

    // Declares a parameter; a name already declared keeps its first type and value.
    void AddParameter(const AnimatorControllerParameter& parameter);
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    bool HasParameter(std::string_view name) const { return Find(StringToHash(name)) != nullptr; }
    bool HasParameter(int id) const { return Find(id) != nullptr; }
    // The declared type; false when there is no such parameter.
    bool GetParameterType(int id, AnimatorControllerParameterType& type) const;
    int parameterCount() const { return static_cast<int>(_parameters.size()); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;

    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // For controllers: true (and cleared) when the trigger was set.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

    // The last frame's root motion in world space (also when applyRootMotion is off).
    const Vector3& deltaPosition() const { return _deltaPosition; }
    const Quaternion& deltaRotation() const { return _deltaRotation; }

    // One frame of the controller and root motion; the AnimationSystem calls it.
    void Evaluate(float scaledDeltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        int id = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false; // bools and triggers
    };
    Parameter* Find(int id) { return const_cast<Parameter*>(std::as_const(*this).Find(id)); }
    const Parameter* Find(int id) const {
        if (_slots.empty()) return nullptr;
        const size_t mask = _slots.size() - 1;
        // Ends at an empty slot: the table is never more than half full.
        for (size_t s = HomeSlot(id, _slots.size());; s = (s + 1) & mask) {
            const int index = _slots[s];
            if (index < 0) return nullptr;
            const Parameter& p = _parameters[static_cast<size_t>(index)];
            if (p.id == id) return &p;
        }
    }
    // Where the search for a parameter id starts in a table of slotCount (a
    // power of two) slots: a multiplicative hash, so that the ids of similar
    // names spread.
    static size_t HomeSlot(int id, size_t slotCount) {
        return static_cast<size_t>((static_cast<uint32_t>(id) * 2654435769u) >> 8) & (slotCount - 1);
    }
    // The parameter when it exists with this type; otherwise warns once and
    // gives null. The rules write parameters every frame: the lookup is inline.
    Parameter* Writable(int id, AnimatorControllerParameterType type, std::string_view nameForLog) {
        Parameter* p = Find(id);
        return p && p->type == type ? p : Refuse(p, id, type, nameForLog);
    }
    // Warns once per id about a write of a missing parameter or of another type; null.
    Parameter* Refuse(const Parameter* p, int id, AnimatorControllerParameterType type,
                      std::string_view nameForLog);
    const Parameter* Readable(int id, AnimatorControllerParameterType type) const;

    std::vector<Parameter> _parameters;
    // Indices into _parameters by id, open addressing, at most half full (-1 is
    // empty): the rules look parameters up every frame, many of them.
    std::vector<int> _slots;
    void Index(int parameter);
    // The decay of the last damped write and the times it was worked out for
    // (0: none yet; a damped write's times are positive).
    float _decay = 1.0f, _decayDelta = 0.0f, _decayDamp = 0.0f;
    std::vector<int> _warned; // ids already reported, so a per-frame write warns once
    std::unique_ptr<AnimatorController> _controller;
    Vector3 _deltaPosition;
    Quaternion _deltaRotation;
};
