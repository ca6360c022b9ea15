/*
 * Judges the level by where the cat lingers. TriggerGoal goes by distance alone, while
 * RestrictedEvent also wants the cat's current interest to carry the spot's name. Both run the
 * inherited `timer` through Timer(kSeconds), and a full stretch sets a latch flag and raises
 * goalNum or banNum. LevelCompleted turns those counters into text and stars and then zeroes them,
 * while the latches hold until Refash.
 */
#include "game/GameManage/LevelMesManage/BadCatLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Cat/CatAttention.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/HeadGauge.h"
#include "game/UIAnimation/Celebrator.h"
#include <limits>

void BadCatLevel::Awake() {
    HeadGauge::Create(uiTemplate, canvas.get(), "BadCatLevel", catAttentions, _img);
}

void BadCatLevel::Start() {
    if (GameObject* body = cat.get()) {
        _catAttention = body->GetComponentInChildren<Cat::CatAttention>();
        _catController = body->GetComponent<Cat::CatController>();
    }
    // A switched-off attention is not found among the children; the brain still knows it.
    if (!_catAttention && _catController) _catAttention = _catController->catAttention;
    // Without the attention, Interest() stays null and no ban can count; the goal, needing only
    // distances, still works.
    if (!_catAttention || !_catController)
        Log::Error(
            "BadCatLevel: the cat has no CatAttention or CatController; the bans cannot tell what it wants.");
    OnStart();
}

void BadCatLevel::Update() {
    Build();
    NearCloth();
}

void BadCatLevel::FixedUpdate() {
    PositionUIAboveHead();
}

// Hands the gauge the stopwatch as a share of kSeconds: a timer of 2.5 gives 0.5.
void BadCatLevel::PositionUIAboveHead() {
    HeadGauge::Place(catAttentions.get(), _img.get(), canvas.get(), cat.get(), verticalOffset,
                     timer / kSeconds);
}

Transform* BadCatLevel::Interest() const {
    Cat::CatAttention* attention = _catAttention.get();
    return attention ? attention->CurrentMostInterestedObject.get() : nullptr;
}

// A missing cat or spot counts as infinitely far, so every range check fails without a null test
// of its own.
float BadCatLevel::DistanceTo(const Transform* thing) const {
    const GameObject* body = cat.get();
    if (!body || !thing) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(body->transform()->position(), thing->position());
}

void BadCatLevel::RequestPlay() {
    if (Cat::CatController* brain = _catController.get()) brain->playState = kPlayRequest;
}

// Only ever sets the bool to true, so the towel stays down after the cat has left; Refash hangs it
// up again.
void BadCatLevel::NearCloth() {
    Animator* towel = animator.get();
    if (towel && DistanceTo(cloth.get()) < kClothReach) towel->SetBool("is_fall", true);
}

int BadCatLevel::GoalEvent() {
    TriggerGoal();
    return goalNum;
}

void BadCatLevel::TriggerGoal() {
    if (_isWaterBox || DistanceTo(target.get()) > range) return;
    RequestPlay();
    if (Timer(kSeconds)) {
        _isWaterBox = true;
        GoalAchieved(0);
        timer = 0.0f;
        ++goalNum;
    }
}

int BadCatLevel::RestrictedEvent() {
    Transform* interest = Interest();
    // With no interest the earlier count is returned, and the laser check below is skipped too.
    if (!interest) return banNum;
    const std::string& wanted = interest->gameObject()->name;

    const Transform* bed = banOne.get();
    if (bed && wanted == bed->gameObject()->name && !_isWaterBed && DistanceTo(bed) <= range) {
        RequestPlay();
        if (Timer(kSeconds)) {
            _isWaterBed = true;
            BanAchieved(0);
            ++banNum;
            timer = 0.0f;
        }
    }
    LookAtDot();

    // One latch serves all the bowls: after the first full stretch the rest are skipped, so two
    // bowls still make one ban.
    for (const Ref<Transform>& element : banTwo) {
        const Transform* water = element.get();
        if (!water || wanted != water->gameObject()->name || _isWater || DistanceTo(water) > range) continue;
        RequestPlay();
        if (Timer(kSeconds)) {
            _isWater = true;
            BanAchieved(1);
            ++banNum;
            timer = 0.0f;
        }
    }
    LookAtDot();
    return banNum;
}

void BadCatLevel::LookAtDot() {
    // Catching the cat's eye with the laser interrupts whatever it was about to do.
    Transform* interest = Interest();
    if (interest && interest->gameObject()->name == "Ray") timer = 0.0f;
}

void BadCatLevel::LevelCompleted() {
    if (banNum != 1 && goalNum != 1) return;
    const Level::LevelPtr current = record();
    // Without a record the counters are kept, so a later call can still finish the level.
    if (!current) return;
    current->isCompleted = true;
    if (goalNum == 1)
        if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    LevelComment();
    StarRating();
    // Cleared last, because StarRating reads both counters.
    goalNum = 0;
    banNum = 0;
}

void BadCatLevel::StarRating() {
    const Level::LevelPtr current = record();
    if (!current) return;
    if (banNum == 1) current->gread = 0;
    if (goalNum == 1) current->gread = 3; // a goal reached in the same frame as a ban wins
}

void BadCatLevel::LevelComment() {
    const Level::LevelPtr current = record();
    if (!current) return;
    // An index past the end of passText leaves the comment as it was.
    auto pick = [&](size_t index) {
        if (index < current->passText.size()) comment = current->passText[index];
    };
    if (_isWater) pick(1);
    if (_isWaterBox) pick(2);
    if (_isWaterBed) pick(0);
}

void BadCatLevel::Refash() {
    _isWaterBed = false;
    _isWater = false;
    _isWaterBox = false;
    timer = 0.0f;
    if (Animator* towel = animator.get()) towel->SetBool("is_fall", false);
}
