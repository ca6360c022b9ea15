/*
 * Runs a lesson in two steps: the cat reaches the target, then watches the dot until timer gets to
 * kWatchSeconds. GoalEvent guards each step with its own flag and takes goalNum from 0 to 1 to 2,
 * the value at which LevelCompleted marks the record and gives the grade. The gauge made in Awake
 * is placed in FixedUpdate and filled from the same timer.
 */
#include "game/GameManage/LevelMesManage/TutorialLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/HeadGauge.h"
#include "game/UIAnimation/Celebrator.h"

namespace Level {

void TutorialLevel::Awake() {
    HeadGauge::Create(uiTemplate, canvas.get(), "TutorialLevel", catAttention, _img);
}

void TutorialLevel::Start() {
    _catController = cat ? cat->GetComponent<Cat::CatController>() : nullptr;
    if (Cat::CatController* brain = _catController.get())
        brain->Init(1);
    else
        Log::Error("TutorialLevel: the cat has no CatController; the cat keeps its ordinary idle.");
    OnStart();
}

void TutorialLevel::Update() {
    Build();
}

void TutorialLevel::FixedUpdate() {
    PositionUIAboveHead();
}

void TutorialLevel::PositionUIAboveHead() {
    // The fill is the share of the watching time: 2.5 of 5 seconds gives 0.5.
    HeadGauge::Place(catAttention.get(), _img.get(), canvas.get(), cat.get(), verticalOffset,
                     timer / kWatchSeconds);
}

int TutorialLevel::GoalEvent() {
    GameObject* body = cat.get();
    Transform* spot = target.get();
    if (body && spot && Vector3::Distance(body->transform()->position(), spot->position()) < range &&
        !_isInRange) {
        // Walking off the spot later does not take the arrival back.
        _isInRange = true;
        GoalAchieved(0);
        ++goalNum;
    }

    // The arrival check above runs first, so in the pass where the cat arrives goalNum is already
    // 1 and watching can start to count.
    Cat::CatController* brain = _catController.get();
    Cat::CatAttention* attention = brain ? brain->catAttention.get() : nullptr;
    Transform* watched = attention ? attention->CurrentMostInterestedObject.get() : nullptr;
    // Watching time adds up over every glance, and only once the cat has arrived.
    if (watched && watched->gameObject()->CompareTag("RedDot") && !_isLookView &&
        attention->IsFocusedObjectInView() && goalNum == 1) {
        timer += Time::deltaTime;
        if (timer >= kWatchSeconds) {
            GoalAchieved(1);
            _isLookView = true;
            ++goalNum;
        }
    }
    return goalNum;
}

int TutorialLevel::RestrictedEvent() {
    return 0;
}

void TutorialLevel::LevelCompleted() {
    // The value 2 stands for both steps done, since watching counts only at 1. Without a record
    // nothing below runs, not even the celebration.
    if (goalNum != 2) return;
    const LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    // Each of these may find nothing to work on; the level stays completed regardless.
    if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    LevelComment();
    StarRating();
}

void TutorialLevel::StarRating() {
    if (const LevelPtr current = record()) current->gread = 3;
}

void TutorialLevel::LevelComment() {
    GetComment();
}

void TutorialLevel::Refash() {
    if (Image* fill = _img.get()) fill->SetFillAmount(0.0f);
    _isInRange = false;
    _isLookView = false;
}

} // namespace Level
