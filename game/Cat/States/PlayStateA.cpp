/*
 * Keeps the cat in place in front of its target, in a play or waiting pose, with a sound every few
 * seconds. Enter chooses the pose from the controller's playState or, when nothing is requested,
 * from the target's height. One request runs as a coroutine on the controller, which can outlast
 * the visit and therefore checks the entry count before it changes the pose.
 */
#include "game/Cat/States/PlayStateA.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Cat/CatAnimation.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include <cmath>

namespace Cat::States {

namespace {
constexpr int kNoRequest = -1;
constexpr int kRequestPlayThenWait = 2;
constexpr int kRequestWait = 10;
// A target within this of the eye's height is played with at eye level.
constexpr float kEyeLevelBand = 0.3f;
} // namespace

void PlayStateA::Enter() {
    soundTimer = 0.0f;
    soundInterval = Random::Float(4.0f, 6.0f);
    // The next chase sends its first request with this class, so it sets off at a slow walk.
    catController->saveSpeed = 1;
    Transform* target = Target();
    const Vector3 p = target ? PositionOf(target) : CatPosition();
    RequestMove(p, 0.0f);
    CatAnimation* body = Body();
    if (body) body->isAttention = true;
    LookAt(target);
    ShowStatus(1);

    const float eye = EyeHeight();
    // With the eye at 0.5, a target at 0.4 gives 1 and one at 0.7 gives 4; one at 0.9 stays at -1,
    // and without a request no pose is started.
    int kind = -1;
    if (p.y < eye)
        kind = 1;
    else if (std::fabs(eye - p.y) <= kEyeLevelBand)
        kind = 4;
    Log::Info(Str("small:", kind, ",  and playState:", catController->playState));

    const int request = catController->playState;
    if (request == kRequestWait) {
        if (body) body->startWait();
        catController->playState = kNoRequest;
    } else if (request == kRequestPlayThenWait) {
        // The entry count is taken now, so the coroutine can later tell this visit from another
        // one.
        catController->StartCoroutine(PlayThenWait(catController, catController->stateEntries()));
    } else if (request == kNoRequest) {
        if (kind != -1 && body) body->startPlay(kind);
    } else {
        // Any other value is itself the kind of play; it is cleared so that it serves one visit
        // only.
        if (body) body->startPlay(request);
        catController->playState = kNoRequest;
    }
    if (body) body->playerPosture = CatAnimation::PlayerPosture::Stand;
    Log::Info("Entering Play State A.");
}

Routine PlayStateA::PlayThenWait(CatController* cat, unsigned entry) {
    if (CatAnimation* body = cat->catAnimation.get()) body->startPlay(2);
    co_await WaitForSeconds(2.0f);
    Log::Info("两秒之期已到！");
    // A cat that left this play meanwhile had its pose ended on the way out and is
    // about something else now: the waiting pose would hold it where it stands.
    CatAnimation* body = cat->catAnimation.get();
    if (body && cat->stateEntries() == entry) {
        body->stopPlay();
        body->startWait();
    }
    // Cleared even when the cat has left, or the request would still be there at the next visit.
    cat->playState = kNoRequest;
}

void PlayStateA::Update() {
    soundTimer += StepTime();
    if (!Reached(soundTimer, soundInterval)) return;
    PlaySound(Random::Int(8, 11));
    soundTimer = 0.0f;
    soundInterval = Random::Float(4.0f, 6.0f);
}

void PlayStateA::Exit() {
    if (CatAnimation* body = Body()) {
        // Either pose may be running, since the coroutine can have turned play into waiting.
        body->stopPlay();
        body->stopWait();
    }
    Log::Info("Exiting Play State A.");
}

std::string PlayStateA::Judge() {
    CatAttention* attention = Attention();
    if (!attention) return {};
    if (attention->CurrentInterestChangeReason == CatAttention::InterestChangeReason::InterestLost) {
        Log::Info("go to Idle");
        return "Idle";
    }
    Transform* focus = attention->CurrentMostInterestedObject.get();
    // With nothing chosen the distance becomes zero, so neither distance test below can end the
    // play.
    const Vector3 t = focus ? PositionOf(focus) : CatPosition();
    const float d = HorizontalDistance(CatPosition(), t);
    // Losing sight counts only beyond 0.6; nearer than that, a target out of view can still lead
    // back to Focusing through the reach test.
    if (d > 0.6f && !attention->IsFocusedObjectInView()) {
        Log::Info("go to Lost");
        return "Lost";
    }
    if (d > kReach) {
        Log::Info("go to Focusing");
        return "Focusing";
    }
    return {};
}

} // namespace Cat::States
