#include "game/Cat/CatAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/Cat/CatParameterIds.h"
#include "game/Cat/PathfindingHelper.h"
#include <typeinfo>

namespace Cat {

namespace {
constexpr float kDampTime = 0.1f;
// A paw planted by its ray hovers this far above the hit, the paw's own thickness.
constexpr float kFootLift = 0.04f;
// Anchors closer than this give no direction at all rather than a noisy one.
constexpr float kMinRayLength = 0.00001f;
// Below this speed class the body turns slowly, degrees per second per radian.
constexpr float kSlowTurnGain = 20.0f;
// The height the low climb is made for, and the normal climb's.
constexpr float kLowClimbHeight = 0.75f;
constexpr float kNormalClimbHeight = 1.0f;
constexpr float kMiddleJumpGravity = 1.2f;
constexpr float kGravityAfterJump = -1.0f;
constexpr float kSpecialAnimSeconds = 2.0f;
constexpr int kJumpRay = 4;
constexpr int kClimbRay = 5;
constexpr int kDropRay = 6;
} // namespace

void CatAnimation::Start() {
    pather = GetComponent<PathfindingHelper>();
    cAnimator = GetComponent<Animator>();
    characterController = GetComponent<CharacterController>();
    cTransform = transform();
    enableGra = true;
    postureHash = ParameterIds().catState;
    moveSpeedHash = ParameterIds().verticalSpeed;
    turnSpeedHush = ParameterIds().turnSpeed;
    for (auto& leg : twoBoneIKConstraint)
        if (leg) leg->weight = 0.0f;
}

Animator* CatAnimation::Anim() {
    // The states may ask for poses before this component's first frame.
    if (!cAnimator) cAnimator = GetComponent<Animator>();
    return cAnimator.get();
}

void CatAnimation::SetStandState(Vector3 _targetDrection, float _verticalSpeed) {
    if (!pather) pather = GetComponent<PathfindingHelper>();
    targetDrection = pather ? pather->GetNextWaypoint(_targetDrection) : _targetDrection;
    verticalSpeed = isSpAnim ? 0.0f : _verticalSpeed;
}

void CatAnimation::SetAttention(GameObject* _attentionObject) {
    if (!_attentionObject) return;
    if (!attentionObject) {
        // The aim point lives under whatever the cat last looked at and dies with
        // it; a new one keeps the head working for the next target.
        GameObject* point = GameObject::Create("attentionObject");
        attentionObject = point;
        if (headConstraint) {
            if (headConstraint->sourceObjects.empty())
                headConstraint->sourceObjects.push_back({point->transform(), 0.0f});
            else
                headConstraint->sourceObjects[0].transform = point->transform();
        }
    }
    attentionObject->transform()->SetParent(_attentionObject->transform());
    attentionObject->transform()->SetLocalPosition(Vector3::zero());
}

void CatAnimation::startLost() {
    if (Animator* a = Anim()) a->SetInteger("is_lost", 1);
}
void CatAnimation::stopLost() {
    if (Animator* a = Anim()) a->SetInteger("is_lost", 0);
}
void CatAnimation::startWait() {
    if (Animator* a = Anim()) a->SetBool("is_waitting", true);
}
void CatAnimation::stopWait() {
    if (Animator* a = Anim()) a->SetBool("is_waitting", false);
}
void CatAnimation::startPlay(int a) {
    if (Animator* anim = Anim()) anim->SetInteger("is_playing", a);
}
void CatAnimation::stopPlay() {
    if (Animator* a = Anim()) a->SetInteger("is_playing", 0);
}
void CatAnimation::startSit(int a) {
    if (Animator* anim = Anim()) anim->SetInteger("is_sit", a);
}
void CatAnimation::stopSit() {
    if (Animator* a = Anim()) a->SetInteger("is_sit", 0);
}
void CatAnimation::startLying(int a) {
    if (Animator* anim = Anim()) anim->SetInteger("is_lying", a);
}
void CatAnimation::stopLying() {
    if (Animator* a = Anim()) a->SetInteger("is_lying", 0);
}
void CatAnimation::UnIsSpAnim() {
    isSpAnim = false;
}

void CatAnimation::Update() {
    isSpAnim = false;
    CalculateMoveDir();
    SetAnimator();
    HandleAttention();
    IkCulculate();
    if (enableGra) ApplyGravity();
    HandleJump();
    HandleJumpTo();
}

void CatAnimation::CalculateMoveDir() {
    // InverseTransformVector, with the matrix inverse kept while the cat stands still.
    Transform* self = transform();
    const Matrix4x4& worldToLocal = _worldToLocal.Get(*self, [self] { return self->worldToLocalMatrix(); });
    moveDir = worldToLocal.MultiplyVector(targetDrection - self->position());
}

void CatAnimation::SetAnimator() {
    const float dt = Time::deltaTime;
    // Nothing below can add or remove the animator.
    Animator* const a = Anim();
    if (a) {
        switch (playerPosture) {
        case PlayerPosture::Waitting:
            a->SetFloat(postureHash, waittingStateVal, kDampTime, dt);
            break;
        case PlayerPosture::Focusing:
            a->SetFloat(postureHash, crouchStateVal, kDampTime, dt);
            a->SetFloat(moveSpeedHash, verticalSpeed, kDampTime, dt);
            break;
        case PlayerPosture::Stand:
            a->SetFloat(postureHash, standStateVal, kDampTime, dt);
            a->SetBool(ParameterIds().isListening, false);
            a->SetFloat(moveSpeedHash, verticalSpeed, kDampTime, dt);
            break;
        case PlayerPosture::Jump:
            // The cat has no timed return from Jump: the states set the posture
            // themselves, so nothing is scheduled here.
            a->SetFloat(postureHash, jumpStateVal);
            a->SetFloat(moveSpeedHash, verticalSpeed, kDampTime, dt);
            break;
        case PlayerPosture::Lost:
            a->SetBool(ParameterIds().isLost, true);
            break;
        case PlayerPosture::Listen:
            a->SetFloat(postureHash, listenStateVal, kDampTime, dt);
            a->SetFloat(moveSpeedHash, 1.0f, kDampTime, dt);
            a->SetBool(ParameterIds().isListening, true);
            break;
        case PlayerPosture::Play:
            // The waiting cat's stand and step back reach the legs; without this a
            // chase's last speed would carry it on into its target.
            a->SetFloat(moveSpeedHash, verticalSpeed, kDampTime, dt);
            break;
        case PlayerPosture::Sleep:
        case PlayerPosture::JumpTo:
        case PlayerPosture::Midair:
            break;
        }
    }

    if (playTar && attentionObject) {
        const Vector3 target = attentionObject->transform()->position();
        for (int i = 0; i < 2; ++i) {
            if (twoBoneIKConstraint[static_cast<size_t>(i)])
                twoBoneIKConstraint[static_cast<size_t>(i)]->weight = 1.0f;
            if (ikRig[static_cast<size_t>(i)])
                ikRig[static_cast<size_t>(i)]->transform()->SetPosition(target);
        }
    }

    // Standing, the cat's steering direction stays the same frame after frame.
    if (!_angleKept || !SameBits(moveDir, _angleOf)) {
        _angle = Mathf::Atan2(moveDir.x, moveDir.z);
        _angleOf = moveDir;
        _angleKept = true;
    }
    const float angle = _angle;
    if (a) a->SetFloat(turnSpeedHush, angle, kDampTime, dt);
    if (verticalSpeed > 1.0f)
        transform()->Rotate(Vector3(0.0f, angle * turnOffset * dt, 0.0f), Space::Self);
    else if (verticalSpeed > 0.0f)
        transform()->Rotate(Vector3(0.0f, angle * kSlowTurnGain * dt, 0.0f), Space::Self);
    mappedRad = (angle + Mathf::PI) * 1.6f / (2.0f * Mathf::PI) - 0.8f;
    if (a) a->SetFloat(ParameterIds().turnHeadWeight, mappedRad, kDampTime, dt);
}

void CatAnimation::HandleAttention() {
    if (!headConstraint) return;
    if (isAttention) {
        headConstraint->sourceObjects.SetWeight(0, 1.0f);
        headConstraint->weight = 1.0f;
    } else {
        headConstraint->sourceObjects.SetWeight(0, 0.0f);
    }
}

bool CatAnimation::CastProbe(int index, RaycastHit& hit, uint32_t mask) {
    const Transform* start = rayCastStart[static_cast<size_t>(index)].get();
    const Transform* end = rayCastEnd[static_cast<size_t>(index)].get();
    if (!start || !end) return false;
    // The anchors ride on the cat: while it stands still the ray is the same.
    ProbeRay& probe = _probes[static_cast<size_t>(index)];
    const uint64_t startStamp = start->changeStamp(), endStamp = end->changeStamp();
    if (probe.start != start || probe.end != end || probe.startStamp != startStamp ||
        probe.endStamp != endStamp) {
        const Vector3 from = start->position();
        const Vector3 span = end->position() - from;
        const float length = span.magnitude();
        // A zero direction finds nothing, which is how coinciding anchors behave.
        probe = {start, end, startStamp, endStamp,
                 Ray(from, length < kMinRayLength ? Vector3::zero() : span / length)};
    }
    // Physics::Raycast would build this same ray from the origin and direction at every cast.
    if (!_world) _world = &Engine::Current().Service<PhysicsWorld>();
    return _world->Raycast(probe.ray, hit, Mathf::Infinity, mask, QueryTriggerInteraction::UseGlobal);
}

void CatAnimation::IkCulculate() {
    for (int i = 0; i < 4; ++i) {
        auto& leg = twoBoneIKConstraint[static_cast<size_t>(i)];
        auto& target = ikRig[static_cast<size_t>(i)];
        const bool frontLeg = i < 2;
        RaycastHit hit;
        if (CastProbe(i, hit, layerMask)) {
            GameObject* ground = hit.collider ? hit.collider->gameObject() : nullptr;
            if (ground && ground->CompareTag("block")) {
                if (leg) leg->weight = 1.0f;
                if (target) {
                    Vector3 p = target->transform()->position();
                    p.y = hit.point.y + kFootLift;
                    PlaceFootTarget(static_cast<size_t>(i), *target->transform(), p);
                }
            } else if (!frontLeg) {
                if (leg) leg->weight = 0.0f;
            }
        } else if (frontLeg) {
            if (leg) leg->weight = 0.0f;
        }
    }
}

void CatAnimation::PlaceFootTarget(size_t leg, Transform& target, const Vector3& at) {
    // A standing cat's paw rays meet the floor at the same spot frame after
    // frame. With neither the target nor anything above it moved since its
    // last write, writing the same point again would work out the same local
    // position against the same parent; a bare point (no other component to
    // follow it, nothing below it, no layout of its own) would then differ
    // only in its change stamp, which no one keeps of it.
    FootWrite& last = _footWrites[leg];
    if (last.stamp == target.changeStamp() && SameBits(at, last.at) && target.childCount() == 0 &&
        target.gameObject()->components().size() == 1 && typeid(target) == typeid(Transform))
        return;
    target.SetPosition(at);
    last = {target.changeStamp(), at};
}

void CatAnimation::ApplyGravity() {
    if (!characterController) return;
    const float dt = Time::deltaTime;
    if (characterController->isGrounded())
        fallSpeed = 0.0f;
    else
        fallSpeed += gravity * dt;
    float rise = fallSpeed * 0.5f * dt;
    // The upward pull that helps a jump onto a middle-height object carries the
    // cat up to that object's top and no further: left unbounded, a cat that
    // stepped off anything while it lasted kept rising, metres into the air.
    if (rise > 0.0f) {
        const float room = middleTop - transform()->position().y;
        if (rise >= room) {
            rise = Mathf::Max(room, 0.0f);
            fallSpeed = 0.0f;
        }
    }
    characterController->Move(Vector3(0.0f, rise, 0.0f));
}

void CatAnimation::HandleJump() {
    RaycastHit hit;
    if (!CastProbe(kJumpRay, hit, Physics::DefaultRaycastLayers)) return;
    GameObject* other = hit.collider ? hit.collider->gameObject() : nullptr;
    if (other && other->CompareTag("Middle")) {
        middleTop = hit.collider->bounds().max().y;
        gravity = kMiddleJumpGravity;
        StartCoroutine(GravityDownLater());
        canJump = true;
        if (Animator* a = Anim()) a->SetBool(ParameterIds().nowJump, true);
    } else {
        if (Animator* a = Anim()) a->SetBool(ParameterIds().nowJump, false);
        canJump = false;
    }
}

void CatAnimation::HandleJumpTo() {
    RaycastHit hit;
    if (CastProbe(kClimbRay, hit, Physics::DefaultRaycastLayers) && hit.collider) {
        GameObject* other = hit.collider->gameObject();
        const Renderer* look = other->GetComponent<Renderer>();
        jumpUpOffset = look ? look->bounds().extents.y * 2.0f : 1.0f;
        nowColliderUp = other->tag;
        if (other->CompareTag("High") && preColliderUp == "Floor" && nowColliderUp == "High" &&
            !hasJumpedUp) {
            isSpAnim = true;
            enableGra = false;
            StartCoroutine(EnableGravityLater());
            canJumpUp = true;
            hasJumpedUp = true;
        } else {
            canJumpUp = false;
        }
        preColliderUp = other->name == "High" ? std::string("Floor") : nowColliderUp;
        if (preColliderUp == "Floor") hasJumpedUp = false;
    }

    Animator* a = Anim();
    if (canJumpUp) {
        if (Mathf::Abs(jumpUpOffset - kLowClimbHeight) < Mathf::Abs(jumpUpOffset - kNormalClimbHeight)) {
            Log::Info("使用jumpUp_low");
            if (a) {
                a->SetBool(ParameterIds().nowJumpUpLow, true);
                a->SetBool(ParameterIds().nowJumpUp, false);
            }
        } else {
            Log::Info("使用jumpUp");
            if (a) {
                a->SetBool(ParameterIds().nowJumpUp, true);
                a->SetBool(ParameterIds().nowJumpUpLow, false);
            }
        }
    } else if (a) {
        a->SetBool(ParameterIds().nowJumpUp, false);
        a->SetBool(ParameterIds().nowJumpUpLow, false);
    }

    if (CastProbe(kDropRay, hit, Physics::DefaultRaycastLayers) && hit.collider) {
        GameObject* other = hit.collider->gameObject();
        nowColliderDown = other->tag;
        if (other->CompareTag("Floor") && preColliderDown == "High" && nowColliderDown == "Floor") {
            isSpAnim = false;
            enableGra = false;
            StartCoroutine(EnableGravityLater());
            Log::Info("碰到低平台");
            canJumpDown = true;
            hasJumpedUp = false;
        } else {
            canJumpDown = false;
        }
        preColliderDown = nowColliderDown;
    }
    if (a) a->SetBool(ParameterIds().nowJumpDown, canJumpDown);
}

void CatAnimation::OnControllerColliderHit(const ControllerColliderHit& hit) {
    GameObject* other = hit.gameObject();
    if (other && other->name == "JumpPlane") {
        Log::Info("踩到活版门");
        canJump = true;
    } else {
        canJump = false;
    }
}

Routine CatAnimation::EnableGravityLater() {
    co_await WaitForSeconds(kSpecialAnimSeconds);
    enableGra = true;
}

Routine CatAnimation::GravityDownLater() {
    co_await WaitForSeconds(kSpecialAnimSeconds);
    gravity = kGravityAfterJump;
}

} // namespace Cat
