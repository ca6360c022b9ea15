/*
 * Steers the cat at its focused thing and keeps the speed class in the controller's saveSpeed,
 * which outlives the state. Enter picks a class from the distance, Update raises it while the
 * target keeps moving and then corrects it by distance, and Judge ends the chase. Update follows
 * the attention's focused record, while Judge measures to its CurrentMostInterestedObject.
 */
#include "game/Cat/States/FocusingState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include <algorithm>

namespace Cat::States {

namespace {
// Consecutive moving steps after which the cat speeds up one class.
constexpr int kStepsToSpeedUp = 25;
// Between 0.8 and 1.0 neither limit applies and the class stays as it is, so a cat hovering near
// one distance does not flip between walk and run.
constexpr float kNoRunWithin = 0.8f;
constexpr float kAlwaysRunBeyond = 1.0f;
} // namespace

// At 0.3 from the target the result is 2, and at 0.5 it is 4; Update still lowers that 4 to 2
// while the target is within 0.8.
int FocusingState::CalculateMaxSpeedBasedOnDistance(float distance) const {
    if (distance <= distanceThresholdClose) return 1;
    if (distance <= distanceThresholdMedium) return 2;
    return 4;
}

// Class 3 is skipped: 1 becomes 2, and anything else becomes 4, which is also where it stays.
int FocusingState::IncreaseCatSpeed(int currentSpeed) {
    return currentSpeed == 1 ? 2 : 4;
}

// The pointer leads into the vector's own storage, so it must not be used after another entry is
// added.
Vector3* FocusingState::RecordedPosition(Transform* target) {
    for (auto& [thing, position] : objectLastPositionList)
        if (thing.get() == target) return &position;
    return nullptr;
}

void FocusingState::Enter() {
    CatAnimation* body = Body();
    if (body) {
        body->stopLying();
        body->stopSit();
        body->stopPlay();
    }
    ShowStatus(1);
    if (body) body->playerPosture = CatAnimation::PlayerPosture::Stand;
    Transform* target = Target();
    if (target) {
        const Vector3 p = PositionOf(target);
        // The first request still uses the class left from before; the new one applies from the next step.
        RequestMove(p, static_cast<float>(catController->saveSpeed));
        if (body) body->isAttention = true;
        LookAt(target);
        distanceToObject = Vector3::Distance(CatPosition(), p);
        catController->saveSpeed = CalculateMaxSpeedBasedOnDistance(distanceToObject);
        movementFrameCounter = 0;
    } else {
        Log::Error("Error in FocusingState Enter: no focused object to chase");
    }
    Log::Info(Str("Entering Focusing State with initial speed: ", catController->saveSpeed));
}

void FocusingState::Update() {
    CatAttention* attention = Attention();
    if (!attention || !attention->currentFocusedObject) {
        Log::Error("Error in FocusingState Update: no focused object");
        return;
    }
    Transform* target = attention->currentFocusedObject->objTransform.get();
    if (!target) {
        Log::Error("Error in FocusingState Update: the focused object no longer exists");
        return;
    }
    CatAnimation* body = Body();
    if (body && !body->isSpAnim) {
        body->stopLying();
        body->stopSit();
        body->stopPlay();
    }
    const Vector3 p = PositionOf(target);
    Vector3* recorded = RecordedPosition(target);
    // On the first step with a new target there is no earlier position to compare with, so this
    // one is stored and the request from Enter carries on.
    if (std::find(seenObjects.begin(), seenObjects.end(), Ref<Transform>(target)) == seenObjects.end()) {
        seenObjects.emplace_back(target);
        if (recorded)
            *recorded = p;
        else
            objectLastPositionList.emplace_back(target, p);
        return;
    }
    if (!recorded) {
        objectLastPositionList.emplace_back(target, p);
        recorded = &objectLastPositionList.back().second;
    }
    distanceToObject = Vector3::Distance(CatPosition(), p);
    int& speed = catController->saveSpeed;
    // The stored position changes only when this test passes, so slow drift adds up. At 0.02 a
    // step the third step measures 0.06 and counts as moving, but the next one measures 0.02 and
    // resets the counter, so such a target never raises the class.
    if (Vector3::Distance(p, *recorded) > movementThreshold) {
        if (++movementFrameCounter >= kStepsToSpeedUp) {
            speed = IncreaseCatSpeed(speed);
            movementFrameCounter = 0;
        }
        RequestMove(p, static_cast<float>(speed));
        *recorded = p;
    } else {
        movementFrameCounter = 0;
        // Enter leaves the class alone when it finds no target, so a zero from elsewhere could get
        // this far and would hold the cat still.
        if (speed <= 0) speed = 1;
        RequestMove(p, static_cast<float>(speed));
    }
    // No running close to the target, always running to a far one.
    if (distanceToObject <= kNoRunWithin && speed >= 3) {
        speed = 2;
        RequestMove(p, 2.0f);
    }
    if (distanceToObject > kAlwaysRunBeyond) {
        speed = 4;
        RequestMove(p, 4.0f);
    }
}

void FocusingState::Exit() {
    Log::Info("Exiting Focusing State.");
}

std::string FocusingState::Judge() {
    CatAttention* attention = Attention();
    if (!attention || !attention->IsFocusedObjectInView()) return "Finding";
    Transform* target = attention->CurrentMostInterestedObject.get();
    // Without a chosen thing there is no distance to judge, so the chase goes on.
    if (!target) return {};
    const Vector3 t = PositionOf(target);
    distanceToObject = HorizontalDistance(CatPosition(), t);
    const float eye = EyeHeight();
    // A thing at eye height or above is waited for from farther off: at 0.35 the cat stops for a
    // high one but keeps closing in on a low one.
    if (t.y < eye && distanceToObject < 0.3f) return "Waiting";
    if (t.y >= eye && distanceToObject < 0.4f) return "Waiting";
    if (target->gameObject()->name == "x" && distanceToObject < 0.6f) return "Waiting";
    return {};
}

} // namespace Cat::States
