#pragma once
// The cat's body driver: turns the brain's requests (a posture, a head-tracking
// flag, a steering point with a speed class, and start/stop calls for the special
// poses) into animation parameters, body turning, head aim, foot IK, gravity and
// the jump, climb and drop probes. Horizontal travel comes from the locomotion
// clips' root motion; the driver only turns the body and applies the fall.
//
//   catAnimation->playerPosture = Cat::CatAnimation::PlayerPosture::Stand;
//   catAnimation->SetStandState(dot->position(), 4); // run at the dot
//   catAnimation->startSit(2);
//
// The operations the behaviour states call are virtual so that a test can put a
// stand-in body under the brain and read what it was asked to do.
#include "engine/core/Behaviour.h"
#include "engine/core/PoseMemo.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include <array>
#include <cstdint>
#include <string>

class Animator;
class MultiAimConstraint;
class TwoBoneIKConstraint;
class CharacterController;
class PhysicsWorld;
class GameObject;
class Transform;
struct RaycastHit;

namespace Cat {

class PathfindingHelper;

class CatAnimation : public Behaviour {
public:
    enum class PlayerPosture : int32_t {
        Sleep = 0,
        Waitting = 1,
        Focusing = 2,
        Stand = 3,
        Jump = 4,
        JumpTo = 5,
        Midair = 6,
        Lost = 7,
        Play = 8,
        Listen = 9,
    };
    enum class StandState : int32_t { Idle = 0, Walk = 1, Run = 2 };

    Ref<Animator> cAnimator;                // the cat's animation state machine, found at the first frame
    Ref<Transform> cTransform;              // the cat's own transform, at the first frame
    Ref<MultiAimConstraint> headConstraint; // turns the head; source 0 is the attention target
    Ref<GameObject> attentionObject;        // the point the head aims at; re-parented by SetAttention
    uint32_t layerMask = 0;                 // layers the four foot rays can hit
    bool isSpAnim = false; // a climb began this frame: steering stores speed 0 until the next
    PlayerPosture playerPosture = PlayerPosture::Stand; // written by the states
    float crouchStateVal = 0.0f;                        // "cat_state" for Focusing
    float waittingStateVal = 0.5f;                      // "cat_state" for Waitting
    float listenStateVal = 1.0f;                        // "cat_state" for Listen
    float standStateVal = 1.0f;                         // "cat_state" for Stand
    float jumpStateVal = 2.0f;                          // "cat_state" for Jump
    StandState standState = StandState::Idle;           // declared, not read
    float idleSpeed = 0.0f;                             // speed class names; not read by the driver
    float slowWalkSpeed = 1.0f;
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    std::array<Ref<Transform>, 7>
        rayCastStart; // probe ray starts: 0,1 front feet, 2,3 hind, 4 jump, 5 climb, 6 drop
    std::array<Ref<Transform>, 7> rayCastEnd; // probe ray ends; each ray points from start to end
    std::array<Ref<GameObject>, 4> ikRig;     // the four foot targets
    std::array<Ref<TwoBoneIKConstraint>, 4> twoBoneIKConstraint; // leg i is driven by ray i
    int postureHash = 0;                                         // parameter id of "cat_state"
    int moveSpeedHash = 0;                                       // parameter id of "vertical_speed"
    int turnSpeedHush = 0;                                       // parameter id of "turn_speed"
    Vector3 targetDrection;     // the waypoint the cat steers toward now (world)
    float turnSpeed = 0.0f;     // declared, not read
    float turnOffset = 100.0f;  // body-turn gain above speed 1
    float verticalSpeed = 0.0f; // requested speed class: 0 stand, 1 slow walk, 2 walk, 4 run
    float speed = 0.0f;         // declared, not read
    Vector3 moveDir;            // cat-to-waypoint vector in the cat's own axes
    bool isAttention = false;   // head tracking on or off, written by the states
    bool playTar = false;       // front paws reach for the attention target
    float gravity = -9.8f;      // vertical acceleration, negative is down
    float fallSpeed = 0.0f;     // current vertical speed
    float mappedRad = 0.0f;     // last "turn_head_weight", in [-0.8, 0.8]
    bool enableGra = false;     // gravity step on; set at the first frame
    bool canJump = false;       // last jump-ray or collision result; status only
    bool canJumpUp = false;     // a climb is in progress
    bool canJumpDown = false;   // a drop is in progress
    bool touchFloor = true;     // declared, not read
    bool preTouchFloor = true;  // declared, not read
    Ref<CharacterController> characterController; // the capsule mover, found at the first frame
    Ref<PathfindingHelper> pather;                // the path follower, found at the first frame
    std::string preColliderUp;                    // climb ray: tag seen before (or "Floor")
    std::string nowColliderUp;                    // climb ray: tag hit this frame
    std::string preColliderDown;                  // drop ray: tag of the previous hit
    std::string nowColliderDown;                  // drop ray: tag hit this frame
    bool hasJumpedUp = false;                     // climbed and not yet seen back on the floor
    float jumpUpOffset = 0.0f;                    // height of the object under the climb ray, or 1

    // Steering request: the next waypoint toward the target and the speed class.
    virtual void SetStandState(Vector3 _targetDrection, float _verticalSpeed);
    // The head aims at this object from now on.
    virtual void SetAttention(GameObject* _attentionObject);
    virtual void startLost();       // "is_lost" <- 1
    virtual void stopLost();        // "is_lost" <- 0
    virtual void startWait();       // "is_waitting" <- true
    virtual void stopWait();        // "is_waitting" <- false
    virtual void startPlay(int a);  // "is_playing" <- a
    virtual void stopPlay();        // "is_playing" <- 0
    virtual void startSit(int a);   // "is_sit" <- a
    virtual void stopSit();         // "is_sit" <- 0
    virtual void startLying(int a); // "is_lying" <- a
    virtual void stopLying();       // "is_lying" <- 0
    virtual void UnIsSpAnim();      // isSpAnim <- false

    void Start() override;  // looks up the collaborators and the parameter ids
    void Update() override; // the per-frame driver steps, in order
    void OnControllerColliderHit(const ControllerColliderHit& hit) override; // the trapdoor test

private:
    void CalculateMoveDir(); // moveDir from targetDrection
    void SetAnimator();      // posture parameters, turning, head-turn weight
    void HandleAttention();  // head aim weights
    void IkCulculate();      // foot rays 0..3 and leg weights
    void ApplyGravity();     // fall through the character mover
    void HandleJump();       // jump ray onto "Middle" objects
    void HandleJumpTo();     // climb and drop rays
    Animator* Anim();        // the animator, found on first need if asked before the first frame
    // Probe ray `index` from its start anchor toward its end anchor, unlimited length.
    bool CastProbe(int index, RaycastHit& hit, uint32_t mask);
    Routine EnableGravityLater(); // sequence A: gravity back on after 2 s
    Routine GravityDownLater();   // sequence B: gravity -1 after 2 s

    // Top of the last "Middle" object the jump ray met: the upward pull lifts the cat no higher.
    float middleTop = -Mathf::Infinity;
    PoseMemo<Matrix4x4> _worldToLocal; // the cat's world-to-local matrix, for moveDir
    // Each probe ray as last worked out from its anchors, kept while neither
    // moves: as the physics world takes it, its direction normalised once more.
    struct ProbeRay {
        const Transform* start = nullptr;
        const Transform* end = nullptr;
        uint64_t startStamp = 0, endStamp = 0; // 0: nothing kept
        Ray ray;
    };
    std::array<ProbeRay, 7> _probes{};
    // The physics world the probes are cast in: the engine's, which lasts as long as it does.
    PhysicsWorld* _world = nullptr;
    // The last world position each foot target was given and its stamp right
    // after: while both stand, the same write would give the same local position.
    struct FootWrite {
        uint64_t stamp = 0; // 0: none yet
        Vector3 at;
    };
    std::array<FootWrite, 4> _footWrites{};
    void PlaceFootTarget(size_t leg, Transform& target, const Vector3& at);
    // The steering angle of the last moveDir, kept while moveDir stays the same.
    Vector3 _angleOf;
    float _angle = 0.0f;
    bool _angleKept = false;
};

} // namespace Cat
