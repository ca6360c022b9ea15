#pragma once
// The cat's perception and interest model. Twice a second (checkInterval) it
// decides which interest records the cat can see: within viewDistance, inside a
// circular cone of horizonalViewAngle, and with a clear line of sight (anything
// within 0.4 is seen regardless). Every frame each record's interest rises while
// its thing moves and falls back when it rests, the focused record spends its focus
// budget and the others refill theirs, and the focus goes to the most interesting
// visible record - but a new thing only takes it with at least twice the interest
// of the current one. A heard InterestPoint can pull the focus regardless of sight.
// The laser dot lying on the cat itself is out of its sight.
//
//   if (attention->IsFocusedObjectInView()) chase(attention->CurrentMostInterestedObject);
//   attention->TriggerInterestPoint(point);
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "game/Cat/InterestObject.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;

namespace Cat {

class InterestPoint;

class CatAttention : public Behaviour {
public:
    enum class InterestChangeReason : int32_t { None = 0, InterestLost = 1, InterestReplaced = 2 };

    CatAttention();
    ~CatAttention() override;

    float horizonalViewAngle = 60.0f;          // full opening of the view cone, degrees (0..180)
    float viewDistance = 10.0f;                // farthest anything can be seen
    float movementThreshold = 0.01f;           // moved farther than this from lastPosition: moving
    float movementInterestMultiplier = 2.0f;   // interest factor while moving
    int maxStationaryCount = 3;                // frames at rest before the interest falls back
    float focusDecreaseRate = 1.0f;            // budget spent per second while focused and visible
    float focusIncreaseRateInView = 0.2f;      // refilled per second while visible and not focused
    float focusIncreaseRateOutOfView = 0.5f;   // refilled per second while hidden
    float timeToRetainFocusAfterLost = 2.0f;   // a hidden focus is kept this long before it counts as lost
    float interestPointTriggerDistance = 2.0f; // eye-to-point distance that counts as arrived
    float waitTimeAtInterestPoint = 5.0f;      // seconds spent with a point after arriving
    float checkInterval = 0.5f;                // seconds between visibility passes

    std::vector<std::shared_ptr<InterestObject>> interestedObjects; // every record; the scene may author some
    Ref<InterestPoint> currentFocusedPoint;                         // the point being headed for, if any
    std::shared_ptr<InterestObject> currentFocusedObject;           // the focused record
    InterestChangeReason CurrentInterestChangeReason =
        InterestChangeReason::None;             // why the focus last changed
    std::shared_ptr<Material> viewMaterial;     // the view cone's material
    Ref<GameObject> viewObject;                 // shows the view cone; none draws no cone
    Ref<Transform> CurrentMostInterestedObject; // the focused thing, as level scripts inspect it
    Vector3 lstPosition;                        // where the focused thing was last confirmed in view

    // Whether the cat sees its focused thing, as the last visibility pass found; when
    // it does, lstPosition follows it.
    bool IsFocusedObjectInView();
    // Makes the point the focus, as if the cat heard something there.
    void TriggerInterestPoint(InterestPoint* interestPoint);
    // Where the cat takes a thing to be: where it is, except for the laser dot while it
    // lies on the cat, which the cat takes to be where it last saw it off its back.
    Vector3 PerceivedPosition(const Transform* thing) const;
    // Ends the focus on a heard point as the end of the wait there does.
    void ForgetInterestPoint();
    // The focused point's position, when a point is focused.
    std::optional<Vector3> CurrentInterestPointPosition() const;
    // The flat view triangle, rebuilt every frame while viewObject is set and laid
    // beneath the eyes along their heading.
    Mesh* ViewMesh() const { return viewMesh.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void VisibilityPass();
    bool IsVisible(const InterestObject& record);
    // Whether a thing below the eyes lies on the floor just ahead, within the
    // cone's sideways angle.
    bool IsBeforeThePaws(const Vector3& toThing, float halfAngle) const;
    void UpdateLevels(float dt);
    void UpdateFocus();
    void RebuildViewCone();
    void PlaceViewCone();
    bool IsFocused(const InterestObject& record) const { return currentFocusedObject.get() == &record; }
    // Whether the record is the laser pointer's dot.
    static bool IsLaserDot(const InterestObject* record);
    static bool IsRunning(const RoutineHandle& handle) { return handle.valid() && !handle.finished(); }
    Routine LoseFocusAfterDelay(std::shared_ptr<InterestObject> record, float delay);
    Routine WaitAtInterestPoint();

    float checkTimer = 0.0f;
    std::vector<int> visibleObjects; // indices into interestedObjects seen by the last pass, ascending
    RoutineHandle loseFocusRoutine;
    RoutineHandle waitAtPointRoutine;
    Ref<MeshFilter> viewMeshFilter;
    Ref<MeshRenderer> viewMeshRenderer;
    std::shared_ptr<Mesh> viewMesh;
    std::vector<Ray> rays; // the last pass's sight rays, for debug drawing
    bool interestLost = false;
    int framesSincePass = 0;   // frames since the last visibility pass
    int dotOnCatFrames = 0;    // of those, the frames in which the laser dot lay on the cat
    bool dotSeenOnCat = false; // the cat's verdict: the dot lies on it, out of its sight
    Vector3 dotOffCatPosition; // where the laser dot last lay off the cat
    bool dotWasOffCat = false;
};

} // namespace Cat
