/*
 * Holds an animator's named parameters and runs its controller once a frame. Parameters are found
 * by the hash of their name through a slot table; writes of a wrong type or to a missing name are
 * dropped with one warning, and such reads give zero or false. Evaluate passes the scaled time
 * step to the controller, which reports root motion, and the motion is then recorded, handed to a
 * handler or applied to the transform. Enabling and disabling the component adds it to and removes
 * it from the AnimationSystem that drives this.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

using MoveHandlerFunction = void(const Vector3&, const Quaternion&);
// Evaluate recognises this function by its address. Its empty body means a call through the field
// while the real handler runs does nothing.
void RunningHandlerMarker(const Vector3&, const Quaternion&) {}
} // namespace

// 32-bit FNV-1a over the bytes of the name, so an id can be computed once and kept. The cast to
// unsigned char gives non-ASCII names the same id whether char is signed or not. Ids can be
// negative.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Parameters are added before Bind, so the controller can look them up there. Those that already
// exist keep their current values, also when one controller replaces another. A null controller
// removes the old one and leaves the parameters in place.
void Animator::SetController(std::unique_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    if (!_controller) return;
    for (const AnimatorControllerParameter& p : _controller->Parameters())
        AddParameter(p);
    _controller->Bind(*this);
}

void Animator::AddParameter(const AnimatorControllerParameter& parameter) {
    const int id = StringToHash(parameter.name);
    // The first declaration wins: a repeated name changes neither type nor value.
    if (Find(id)) return;
    Parameter p;
    p.name = parameter.name;
    p.id = id;
    p.type = parameter.type;
    p.floatValue = parameter.defaultFloat;
    p.intValue = parameter.defaultInt;
    // A trigger starts unset whatever its default says, so nothing fires before a SetTrigger.
    p.boolValue = parameter.type == AnimatorControllerParameterType::Trigger ? false : parameter.defaultBool;
    _parameters.push_back(std::move(p));
    // Keeps the table at most half full. The first parameter creates 16 slots, which serve up to
    // eight; the ninth doubles them to 32 and every parameter is indexed again, because its home
    // slot depends on the table size.
    if (_parameters.size() * 2 <= _slots.size()) {
        Index(static_cast<int>(_parameters.size()) - 1);
        return;
    }
    _slots.assign(std::max<size_t>(16, _slots.size() * 2), -1);
    for (size_t i = 0; i < _parameters.size(); ++i)
        Index(static_cast<int>(i));
}

// Linear probing: starts at the home slot and steps to the next free one, wrapping at the end. The
// mask works because the size is a power of two, and the loop ends because the table is never
// full. Slots hold positions in _parameters, not pointers, so they survive its growth.
void Animator::Index(int parameter) {
    const size_t mask = _slots.size() - 1;
    size_t s = HomeSlot(_parameters[static_cast<size_t>(parameter)].id, _slots.size());
    while (_slots[s] >= 0)
        s = (s + 1) & mask;
    _slots[s] = parameter;
}

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    AddParameter(p);
}

bool Animator::GetParameterType(int id, AnimatorControllerParameterType& type) const {
    const Parameter* p = Find(id);
    if (!p) return false;
    type = p->type;
    return true;
}

// Handles a write that cannot be done and returns null, so the caller skips the assignment. The p
// argument is the parameter of the wrong type, or null when none has this id.
Animator::Parameter* Animator::Refuse(const Parameter* p, int id, AnimatorControllerParameterType type,
                                      std::string_view nameForLog) {
    // Rules write some parameters every frame; one line per name is enough to notice.
    if (std::find(_warned.begin(), _warned.end(), id) == _warned.end()) {
        _warned.push_back(id);
        // Prefers the parameter's own name, then the name the caller used, and last the bare id,
        // which is all that a write by id to a missing parameter can offer.
        std::string label = p ? p->name : (nameForLog.empty() ? Str("#", id) : std::string(nameForLog));
        const std::string owner = gameObject() ? name() : std::string("?");
        if (p)
            Log::Warning(Str("Animator '", owner, "': parameter '", label, "' is a ", TypeName(p->type),
                             ", not a ", TypeName(type), "; the write is ignored."));
        else
            Log::Warning(Str("Animator '", owner, "': parameter '", label, "' does not exist."));
    }
    return nullptr;
}

// Unlike a refused write, a failed read logs nothing; the getters turn the null into their zero
// value.
const Animator::Parameter* Animator::Readable(int id, AnimatorControllerParameterType type) const {
    const Parameter* p = Find(id);
    return p && p->type == type ? p : nullptr;
}

// --- floats

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Writable(StringToHash(name), AnimatorControllerParameterType::Float, name))
        p->floatValue = value;
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Writable(id, AnimatorControllerParameterType::Float, {})) p->floatValue = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Parameter* p = Writable(id, AnimatorControllerParameterType::Float, {});
    if (!p) return;
    // Without a positive damping time the value is taken at once, even when no time has passed.
    // The negated test also catches NaN.
    if (!(dampTime > 0.0f)) {
        p->floatValue = value;
        return;
    }
    if (!(deltaTime > 0.0f)) return; // no time passed (paused): no movement
    // Exact first-order decay, so the result does not depend on the frame rate.
    // The rules damp several parameters a frame with the same times: the decay
    // of the last pair is kept (both are positive here, so == is exact).
    if (deltaTime != _decayDelta || dampTime != _decayDamp) {
        _decay = std::exp(-deltaTime / dampTime);
        _decayDelta = deltaTime;
        _decayDamp = dampTime;
    }
    // Going from 0 to 1 with a damp time of 0.1 and a step of 0.1, the decay is about 0.368 and
    // the result 0.632. Two steps of 0.05 end at the same value.
    p->floatValue = value + (p->floatValue - value) * _decay;
}

float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Readable(id, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

// --- integers

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Writable(StringToHash(name), AnimatorControllerParameterType::Int, name))
        p->intValue = value;
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Writable(id, AnimatorControllerParameterType::Int, {})) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Readable(id, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}

// --- bools and triggers

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Writable(StringToHash(name), AnimatorControllerParameterType::Bool, name))
        p->boolValue = value;
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Writable(id, AnimatorControllerParameterType::Bool, {})) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}

// Also reads triggers, without clearing them; ConsumeTrigger is the call that does.
bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
    if (!p) return false;
    if (p->type == AnimatorControllerParameterType::Bool ||
        p->type == AnimatorControllerParameterType::Trigger)
        return p->boolValue;
    return false;
}

// The trigger stays set until it is consumed or reset, so setting it twice before then still fires
// once.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Writable(StringToHash(name), AnimatorControllerParameterType::Trigger, name))
        p->boolValue = true;
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = Writable(id, AnimatorControllerParameterType::Trigger, {})) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(StringToHash(name), AnimatorControllerParameterType::Trigger, name))
        p->boolValue = false;
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Writable(id, AnimatorControllerParameterType::Trigger, {})) p->boolValue = false;
}

// Returns true once per set trigger and clears it in the same step, so a second caller in the same
// frame gets false.
bool Animator::ConsumeTrigger(int id) {
    Parameter* p = Find(id);
    if (!p || p->type != AnimatorControllerParameterType::Trigger || !p->boolValue) return false;
    p->boolValue = false;
    return true;
}

// --- frame

void Animator::Evaluate(float scaledDeltaTime, float unscaledDeltaTime) {
    // Cleared first, so that without a controller the last frame's motion does not linger.
    _deltaPosition = Vector3::zero();
    _deltaRotation = Quaternion::identity();
    if (!_controller) return;
    const float base = updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime;
    // A negative speed stops the animation instead of playing it backwards: a step of 0.02 gives
    // 0.04 at speed 2 and 0 at speed -1.
    const float dt = std::max(0.0f, base * speed);
    RootMotion motion;
    _controller->Evaluate(*this, dt, motion);
    Transform* t = transform();
    // The controller reports movement in the object's own axes; this turns it into world space
    // using the rotation before this frame's turn is applied. The deltas are recorded even when
    // root motion is off.
    _deltaPosition = t->rotation() * motion.deltaPosition;
    _deltaRotation = motion.deltaRotation;
    if (!applyRootMotion) return;
    // With a handler set, moving the object is the handler's job, and the transform is not touched
    // here.
    if (onAnimatorMove) {
        // The handler may replace or clear itself, so it runs moved out of the
        // field (a copy would allocate every frame); a marker stands in for it
        // meanwhile, and it goes back unless the field was given something else.
        auto handler = std::move(onAnimatorMove);
        onAnimatorMove = RunningHandlerMarker;
        handler(_deltaPosition, _deltaRotation);
        // If the handler cleared the field or assigned another one, the marker is gone and that
        // choice stands.
        if (auto* marker = onAnimatorMove.target<MoveHandlerFunction*>();
            marker && *marker == &RunningHandlerMarker)
            onAnimatorMove = std::move(handler);
        return;
    }
    // Zero motion skips the write, so an animation in place does not touch the transform.
    if (_deltaPosition != Vector3::zero()) t->SetPosition(t->position() + _deltaPosition);
    // Multiplied on the right, so the turn is about the object's own axes.
    if (_deltaRotation != Quaternion::identity()) t->SetRotation(t->rotation() * _deltaRotation);
}

void Animator::OnEnable() {
    Engine::Current().Service<AnimationSystem>().Register(this);
}

void Animator::OnDisable() {
    // During shutdown the engine or the system may already be gone; then there is no list to
    // leave.
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindService<AnimationSystem>()) system->Unregister(this);
}
