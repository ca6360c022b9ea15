/*
 * Chooses what the cat attends to, a thing it sees or an interest point it was told about, and
 * shows its field of view as a flat fan. Update runs the visibility pass at intervals, then the
 * levels, then the choice of focus, in that order because each step reads what the one before it
 * wrote. The outcome is left in the current focus, the most interesting object and the reason for
 * the last change. Two coroutines time the loss of a hidden focus and the stay at an interest
 * point, and their handles tell whether such a timer is already running.
 */
#include "game/Cat/CatAttention.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/EulerTurn.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Cat/InterestPoint.h"
#include "game/PlayerManage/CameraManage.h"
#include <limits>

namespace Cat {

namespace {
// Within this range the cat notices a thing whatever the walls and the angle.
constexpr float kTouchingDistance = 0.4f;
// The floor just in front of the paws lies below the view cone of a cat that looks
// ahead; it sees what lies there within this range and within the cone's sideways
// angle, line of sight permitting.
constexpr float kBeforeThePaws = 0.6f;
// The temporary record of a heard point must never run out while the cat heads
// there.
constexpr float kInterestPointBudget = 999999.0f;

// A null transform counts as inactive, so one test covers both cases before a caller uses the
// pointer.
bool IsActive(const Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
}
} // namespace

CatAttention::CatAttention() = default;
CatAttention::~CatAttention() = default;

void CatAttention::Awake() {
    // Without a view object no mesh is made; RebuildViewCone checks for that.
    if (!viewObject) return;
    GameObject* view = viewObject.get();
    viewMeshFilter = view->GetComponent<MeshFilter>();
    if (!viewMeshFilter) viewMeshFilter = view->AddComponent<MeshFilter>();
    viewMeshRenderer = view->GetComponent<MeshRenderer>();
    if (!viewMeshRenderer) viewMeshRenderer = view->AddComponent<MeshRenderer>();
    if (viewMaterial) {
        viewMeshRenderer->SetMaterial(viewMaterial);
    } else {
        Log::Warning("CatAttention: no custom view material is set, the engine's "
                     "standard material is used.");
    }
    viewMesh = std::make_shared<Mesh>("ViewCone");
    // The mesh is marked dynamic because its vertices are written again on each frame that has a
    // screen.
    viewMesh->MarkDynamic();
    viewMeshFilter->mesh = viewMesh;
}

void CatAttention::Start() {
    for (GameObject* dot : GameObject::FindGameObjectsWithTag("RedDot"))
        interestedObjects.push_back(std::make_shared<InterestObject>(dot->transform(), 10.0f, 10.0f));
    // Levels start full, so nothing begins exhausted and has to recharge before it can be chosen.
    for (const std::shared_ptr<InterestObject>& record : interestedObjects)
        if (record) record->currentFocusLevel = record->maxFocusLevel;
}

// While the laser dot lies on the cat, this gives the last place it had off the cat, if there was
// one. The levels and the remembered position use it, so a dot jumping onto the fur does not count
// as movement. Other things give their real position.
Vector3 CatAttention::PerceivedPosition(const Transform* thing) const {
    if (!thing) return Vector3::zero();
    const player::CameraManage* laser = player::CameraManage::Instance.get();
    if (dotWasOffCat && laser && laser->isDotInCat && laser->redDot &&
        thing->gameObject() == laser->redDot.get())
        return dotOffCatPosition;
    return thing->position();
}

bool CatAttention::IsLaserDot(const InterestObject* record) {
    const player::CameraManage* laser = player::CameraManage::Instance.get();
    const Transform* thing = record ? record->objTransform.get() : nullptr;
    return laser && thing && laser->redDot && thing->gameObject() == laser->redDot.get();
}

void CatAttention::Update() {
    // A beam that grazes the cat's back puts the dot on its fur and back on the floor
    // from frame to frame. The cat cannot see its own back; whether the dot lies
    // there changes its mind only when the dot lay on it, or off it, on every frame
    // since the last visibility pass, so a mixed spell keeps the last verdict.
    ++framesSincePass;
    const player::CameraManage* laser = player::CameraManage::Instance.get();
    if (laser && laser->isDotInCat) {
        ++dotOnCatFrames;
    } else if (laser && laser->redDot) {
        dotOffCatPosition = laser->redDot->transform()->position();
        dotWasOffCat = true;
    }
    checkTimer += Time::deltaTime;
    if (checkTimer >= checkInterval) {
        VisibilityPass();
        // The timer restarts from zero instead of keeping the remainder, so a long frame causes
        // one pass and not several.
        checkTimer = 0.0f;
    }
    UpdateLevels(Time::deltaTime);
    UpdateFocus();
    if (viewObject) {
        // The fan's mesh is only for the eye: without a screen it is not made.
        if (Engine::Current().hasScreen()) RebuildViewCone();
        PlaceViewCone();
    }
    if (interestLost && !currentFocusedObject) {
        interestLost = false;
        CurrentMostInterestedObject = nullptr;
        CurrentInterestChangeReason = InterestChangeReason::InterestLost;
    }
    if (currentFocusedObject) {
        Transform* thing = currentFocusedObject->objTransform.get();
        if (thing && !thing->gameObject()->activeInHierarchy()) {
            currentFocusedObject.reset();
            CurrentMostInterestedObject = nullptr;
        }
    }
}

void CatAttention::VisibilityPass() {
    visibleObjects.clear();
    rays.clear();
    // If six frames have gone by since the last pass, six with the dot on the cat set the flag,
    // none clears it, and three leave it as it was. Both counters then start over for the next
    // spell.
    if (framesSincePass > 0 && dotOnCatFrames == framesSincePass) dotSeenOnCat = true;
    if (dotOnCatFrames == 0) dotSeenOnCat = false;
    dotOnCatFrames = framesSincePass = 0;
    for (size_t i = 0; i < interestedObjects.size(); ++i) {
        const std::shared_ptr<InterestObject>& record = interestedObjects[i];
        if (!record) continue;
        const bool onCat = dotSeenOnCat && IsLaserDot(record.get());
        if (record->objTransform && !onCat && IsVisible(*record)) {
            visibleObjects.push_back(static_cast<int>(i));
            record->isHidden = false;
            // Seeing the focused thing again cancels the countdown, so a short disappearance does
            // not cost it the focus.
            if (IsFocused(*record) && IsRunning(loseFocusRoutine)) {
                StopCoroutine(loseFocusRoutine);
                loseFocusRoutine = {};
            }
        } else {
            record->isHidden = true;
            // The check for a running timer keeps later passes from starting another one while the
            // thing stays hidden.
            if (IsFocused(*record) && !IsRunning(loseFocusRoutine))
                loseFocusRoutine = StartCoroutine(LoseFocusAfterDelay(record, timeToRetainFocusAfterLost));
        }
    }
}

// The cheap tests come first and the ray cast last. The touching test also has to precede the
// division by distance, since it catches a thing at the very position of the eye.
bool CatAttention::IsVisible(const InterestObject& record) {
    Transform* thing = record.objTransform.get();
    if (!IsActive(thing)) return false;
    const Vector3 eye = transform()->position();
    const Vector3 toThing = thing->position() - eye;
    const float distance = toThing.magnitude();
    if (distance <= kTouchingDistance) return true;
    if (distance > viewDistance) return false;
    const Vector3 direction = toThing / distance;
    const float halfAngle = horizonalViewAngle * 0.5f;
    if (Vector3::Angle(transform()->forward(), direction) > halfAngle && !IsBeforeThePaws(toThing, halfAngle))
        return false;
    rays.emplace_back(eye, direction);
    RaycastHit hit;
    // The cat's own layer is left out so that its body does not block the view.
    const uint32_t sightMask = ~LayerMask::GetMask({"Cat"});
    if (!Physics::Raycast(eye, direction, hit, distance, sightMask)) return false;
    // The first thing the ray meets must be the target itself. Anything nearer hides it, and a ray
    // that meets nothing counts as not seen.
    return hit.transform() == thing;
}

// Compares headings only, ignoring how far down the thing lies. A thing 0.4 ahead and 0.3 below is
// 0.5 away and about 37 degrees under a level gaze, yet its sideways angle is 0, so it passes. A
// gaze or offset that is practically vertical has no heading and fails.
bool CatAttention::IsBeforeThePaws(const Vector3& toThing, float halfAngle) const {
    if (toThing.y >= 0.0f || toThing.magnitude() > kBeforeThePaws) return false;
    Vector3 gaze = transform()->forward();
    gaze.y = 0.0f;
    const Vector3 flat(toThing.x, 0.0f, toThing.z);
    if (gaze.sqrMagnitude() < 1e-8f || flat.sqrMagnitude() < 1e-8f) return false;
    return Vector3::Angle(gaze, flat) <= halfAngle;
}

void CatAttention::UpdateLevels(float dt) {
    for (const std::shared_ptr<InterestObject>& recordPtr : interestedObjects) {
        if (!recordPtr) continue;
        InterestObject& record = *recordPtr;
        const float focus = record.currentFocusLevel;
        // The two thresholds lie apart so the flag does not flicker: with a maximum of 10 it is
        // raised at 0 and lowered only once the level is above 5. UpdateFocus passes over flagged
        // things.
        if (focus <= 0.0f && !record.isRecharging) record.isRecharging = true;
        if (focus > record.maxFocusLevel * 0.5f && record.isRecharging) record.isRecharging = false;
        if (record.isHidden)
            record.currentFocusLevel =
                std::min(focus + focusIncreaseRateOutOfView * dt, record.maxFocusLevel);
        else if (IsFocused(record))
            record.currentFocusLevel = std::max(focus - focusDecreaseRate * dt, 0.0f);
        else
            record.currentFocusLevel = std::min(focus + focusIncreaseRateInView * dt, record.maxFocusLevel);

        Transform* thing = record.objTransform.get();
        if (!thing) continue;
        const Vector3 position = PerceivedPosition(thing);
        // lastPosition changes only when the threshold is exceeded, so slow creeping adds up over
        // frames until it counts as movement.
        if ((position - record.lastPosition).sqrMagnitude() > movementThreshold * movementThreshold) {
            record.currentInterestLevel = record.baseInterestLevel * movementInterestMultiplier;
            record.lastPosition = position;
            record.stationaryCounter = 0;
        } else {
            // This counts frames, not seconds. The raised interest lasts until the thing has been
            // still for maxStationaryCount frames in a row.
            ++record.stationaryCounter;
            if (record.stationaryCounter >= maxStationaryCount)
                record.currentInterestLevel = record.baseInterestLevel;
        }
    }
}

void CatAttention::UpdateFocus() {
    if (currentFocusedObject && currentFocusedObject->currentFocusLevel <= 0.0f) {
        if (!currentFocusedPoint) CurrentInterestChangeReason = InterestChangeReason::InterestLost;
        CurrentMostInterestedObject = nullptr;
        currentFocusedObject.reset();
    }
    // Once the cat is close enough, the early return keeps visible things from taking the focus
    // during the stay. Until then they compete with the point like with any other focus.
    if (InterestPoint* point = currentFocusedPoint.get()) {
        if (Vector3::Distance(transform()->position(), point->transform()->position()) <=
            interestPointTriggerDistance) {
            if (!IsRunning(waitAtPointRoutine)) waitAtPointRoutine = StartCoroutine(WaitAtInterestPoint());
            return;
        }
    }
    float best = std::numeric_limits<float>::lowest();
    bool accepted = false;
    for (int index : visibleObjects) {
        if (index < 0 || static_cast<size_t>(index) >= interestedObjects.size()) continue;
        const std::shared_ptr<InterestObject>& candidate = interestedObjects[static_cast<size_t>(index)];
        if (!candidate || !IsActive(candidate->objTransform.get()) || candidate->isRecharging) continue;
        const float value = candidate->currentInterestLevel;
        // A new thing takes the focus only with at least twice the interest of the
        // current one.
        const bool beatsFocus =
            !currentFocusedObject || value >= 2.0f * currentFocusedObject->currentInterestLevel;
        // An accepted candidate becomes the focus that later ones must double. Starting without a
        // focus, values 10, 15 and 20 in that order give 10 first, reject 15 and end with 20.
        if (beatsFocus && value > best) {
            CurrentMostInterestedObject = candidate->objTransform;
            currentFocusedObject = candidate;
            // Taking a visible thing gives up the interest point, so the two kinds of focus do not
            // overlap.
            currentFocusedPoint = nullptr;
            best = value;
            accepted = true;
        }
    }
    // This replaces an InterestLost set earlier in the same call when a new focus was found at
    // once.
    if (accepted) CurrentInterestChangeReason = InterestChangeReason::InterestReplaced;
}

// The fan is a single triangle in the view object's own space. Its corners lie at viewDistance, so
// its far edge is nearer straight ahead: at a 90 degree angle it is about 0.71 of viewDistance
// away.
void CatAttention::RebuildViewCone() {
    if (!viewMesh) return;
    const float half = horizonalViewAngle * 0.5f;
    const Vector3 left = Quaternion::AngleAxis(-half, Vector3::up()) * Vector3::forward() * viewDistance;
    const Vector3 right = Quaternion::AngleAxis(half, Vector3::up()) * Vector3::forward() * viewDistance;
    viewMesh->SetPositions({Vector3::zero(), left, right});
    viewMesh->SetIndices({0, 1, 2});
    viewMesh->RecalculateNormals();
    viewMesh->RecalculateBounds();
}

void CatAttention::PlaceViewCone() {
    // The fan shows where the cat looks: it spreads from beneath the eyes, turned
    // with them (the head turns up to 80 degrees from the body), and lies flat at
    // its own height whatever the head's pitch and roll.
    Transform* view = viewObject->transform();
    const Vector3 eye = transform()->position();
    const Vector3 gaze = transform()->forward();
    const bool gazeHasHeading = gaze.x * gaze.x + gaze.z * gaze.z > 1e-8f;
    // A gaze along +x gives a yaw of 90 degrees. Looking straight up or down gives no heading, so
    // the fan keeps the yaw it has.
    const float yaw = gazeHasHeading ? Mathf::Atan2(gaze.x, gaze.z) * Mathf::Rad2Deg : view->eulerAngles().y;
    view->SetPositionAndRotation({eye.x, view->position().y, eye.z}, EulerTurn({0.0f, yaw, 0.0f}));
}

// Answers from the list of the last visibility pass, not from a fresh look. When the result is
// true it also stores the perceived position in lstPosition; otherwise the older value stays.
bool CatAttention::IsFocusedObjectInView() {
    if (!currentFocusedObject) return false;
    Transform* thing = currentFocusedObject->objTransform.get();
    if (!IsActive(thing)) return false;
    bool listed = false;
    for (int index : visibleObjects)
        if (static_cast<size_t>(index) < interestedObjects.size() &&
            interestedObjects[static_cast<size_t>(index)] == currentFocusedObject)
            listed = true;
    if (!listed) return false;
    lstPosition = PerceivedPosition(thing);
    return true;
}

void CatAttention::TriggerInterestPoint(InterestPoint* interestPoint) {
    if (!interestPoint) return;
    CurrentInterestChangeReason = InterestChangeReason::InterestReplaced;
    currentFocusedPoint = interestPoint;
    CurrentMostInterestedObject = nullptr;
    // The point gets a record of its own that is not added to interestedObjects, so UpdateLevels
    // does not drain it.
    currentFocusedObject = std::make_shared<InterestObject>(
        interestPoint->transform(), interestPoint->interestLevel, kInterestPointBudget);
}

std::optional<Vector3> CatAttention::CurrentInterestPointPosition() const {
    if (InterestPoint* point = currentFocusedPoint.get()) return point->transform()->position();
    return std::nullopt;
}

// The record is held by value so that it outlives the wait. The focus may have moved on by then,
// hence the comparison before the flag is raised.
Routine CatAttention::LoseFocusAfterDelay(std::shared_ptr<InterestObject> record, float delay) {
    co_await WaitForSeconds(delay);
    Log::Warning("LoseFocusAfterDelay finished");
    if (record == currentFocusedObject) {
        Transform* thing = record->objTransform.get();
        if (record->isHidden || !IsActive(thing)) interestLost = true;
    }
    loseFocusRoutine = {};
}

Routine CatAttention::WaitAtInterestPoint() {
    co_await WaitForSeconds(waitTimeAtInterestPoint);
    // The handle must be cleared first, or ForgetInterestPoint would find this coroutine running
    // and stop it from within itself.
    waitAtPointRoutine = {};
    ForgetInterestPoint();
}

void CatAttention::ForgetInterestPoint() {
    // If a visible thing has already replaced the point, a late call ends here and leaves that new
    // focus alone.
    if (!currentFocusedPoint) return;
    if (IsRunning(waitAtPointRoutine)) StopCoroutine(waitAtPointRoutine);
    waitAtPointRoutine = {};
    currentFocusedPoint = nullptr;
    CurrentMostInterestedObject = nullptr;
    currentFocusedObject.reset();
}

} // namespace Cat
