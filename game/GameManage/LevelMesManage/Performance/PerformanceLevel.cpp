/*
 * Judges a timed level whose moves are counted from outside. Start clears the shared state and
 * begins the countdown; each Update then goes through Build, where RestrictedEvent turns a passed
 * deadline into a ban and LevelCompleted closes the record on three moves or that ban.
 */
#include "game/GameManage/LevelMesManage/Performance/PerformanceLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/Cat/CatController.h"
#include "game/GameManage/LevelMesManage/StartCountdown.h"
#include "game/UIAnimation/Celebrator.h"

namespace {
struct TimeGrade {
    float upTo; // seconds, included
    int grade;
};
// Must stay in ascending order, since the first limit not exceeded decides: 90 s gives 3, 95 s
// gives 2, 120 s gives 1, and 121 s falls through to 0.
constexpr TimeGrade kGrades[] = {{90.0f, 3}, {100.0f, 2}, {120.0f, 1}};
} // namespace

int PerformanceLevel::GradeForTime(float seconds) {
    for (const TimeGrade& g : kGrades)
        if (seconds <= g.upTo) return g.grade;
    return 0;
}

std::string PerformanceLevel::VolumeName(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= boxColliders.size()) return {};
    const BoxCollider* volume = boxColliders[static_cast<size_t>(i)].get();
    return volume ? volume->gameObject()->name : std::string{};
}

void PerformanceLevel::Start() {
    OnStart();
    _catController = cat ? cat->GetComponent<Cat::CatController>() : nullptr;
    if (Cat::CatController* brain = _catController.get())
        brain->Init(1);
    else
        Log::Error("PerformanceLevel: the cat has no CatController; the cat keeps its ordinary idle.");
    StartTime();
}

void PerformanceLevel::StartTime() {
    _countdown = Level::BeginCountdown(*this, countdownText);
}

void PerformanceLevel::Update() {
    Build();
}

void PerformanceLevel::OnDestroy() {
    // The countdown is ended along with the script that it was started for.
    Level::EndCountdownEarly(_countdown);
}

int PerformanceLevel::GoalEvent() {
    return goalNum;
}

int PerformanceLevel::RestrictedEvent() {
    if (Level::DeadlinePassed(*this, _countdown)) {
        BanAchieved(0);
        ++banNum;
    }
    return banNum;
}

void PerformanceLevel::StarRating() {
    if (const Level::LevelPtr current = record()) current->gread = GradeForTime(timer);
}

void PerformanceLevel::LevelCompleted() {
    if (goalNum != kMoves && banNum != 1) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    // The grade has to be written before the celebration is decided, which reads it back: three
    // moves in 110 s celebrate with grade 1, three moves in 125 s do not.
    StarRating();
    LevelComment();
    if (goalNum == kMoves && current->gread > 0)
        if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    goalNum = 0;
    banNum = 0;
}

void PerformanceLevel::LevelComment() {
    const Level::LevelPtr current = record();
    if (!current) return;
    const size_t index = static_cast<size_t>(GradeForTime(timer));
    // With fewer texts than grades the comment stays as it was.
    if (index < current->passText.size()) comment = current->passText[index];
}

void PerformanceLevel::Refash() {}
