/*
 * Completes the level once the cat has spent enough time at the boxes. Update drives Build and the
 * towel check; GoalEvent measures the distances and returns goalNum, and LevelCompleted acts only
 * when that is 1, marking the record before the celebration, comment and grade.
 */
#include "game/GameManage/LevelMesManage/SnakBoxLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/UIAnimation/Celebrator.h"

void SnakBoxLevel::Start() {
    OnStart();
}

void SnakBoxLevel::Update() {
    Build();
    NearCloth();
}

void SnakBoxLevel::NearCloth() {
    Animator* towel = animator.get();
    const GameObject* body = cat.get();
    const Transform* hanging = cloth.get();
    if (towel && body && hanging &&
        Vector3::Distance(body->transform()->position(), hanging->position()) < kClothReach)
        towel->SetBool("is_fall", true);
}

int SnakBoxLevel::GoalEvent() {
    GetDistence();
    return goalNum;
}

void SnakBoxLevel::GetDistence() {
    const GameObject* body = cat.get();
    if (!body) return;
    for (const Ref<GameObject>& element : snakBox) {
        const GameObject* box = element.get();
        if (!box || Vector3::Distance(body->transform()->position(), box->transform()->position()) >= range)
            continue;
        // Timer comes first in the test, so it runs for each box in range even after the goal is
        // reached. With two boxes in range it is called twice per pass, so the three seconds are
        // up after about 1.5; the flag keeps the goal from counting again.
        if (Timer(kSeconds) && !_isInteraction) {
            GoalAchieved(0);
            _isInteraction = true;
            ++goalNum;
        }
    }
}

int SnakBoxLevel::RestrictedEvent() {
    return 0;
}

void SnakBoxLevel::LevelCompleted() {
    if (goalNum != 1) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    if (Celebrator* party = Celebrator::Instance.get()) party->Play();
    LevelComment();
    StarRating();
}

void SnakBoxLevel::StarRating() {
    if (const Level::LevelPtr current = record()) current->gread = 3;
}

void SnakBoxLevel::LevelComment() {
    GetComment();
}

void SnakBoxLevel::Refash() {
    _isInteraction = false;
    if (Animator* towel = animator.get()) towel->SetBool("is_fall", false);
}
