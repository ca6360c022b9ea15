/*
 * Counts three separate deeds towards goalNum: the door opened, the door closed and the cat near
 * its bed. The door methods add to the count when called, while the cat's return is found by
 * distance in GoalEvent. A latch per deed stops repeats, and there is no ban to break.
 */
#include "game/GameManage/LevelMesManage/BalconyLevel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BalconyLevel::Start() {
    OnStart();
}

void BalconyLevel::Update() {
    Build();
    _timer += Time::deltaTime;
}

int BalconyLevel::GoalEvent() {
    CatBack();
    return goalNum;
}

void BalconyLevel::CatBack() {
    const GameObject* body = cat.get();
    const GameObject* bed = home.get();
    if (!body || !bed || _isBack) return;
    if (Vector3::Distance(body->transform()->position(), bed->transform()->position()) < kHomeReach) {
        _isBack = true;
        GoalAchieved(1);
        ++goalNum;
    }
}

void BalconyLevel::SetDoor(bool open) {
    if (Animator* animator = door.get()) animator->SetBool("isOpen", open);
    _isOpen = open;
}

void BalconyLevel::OpenDoor() {
    timer = 0.0f;
    SetDoor(true);
    GoalAchieved(0); // marked on every opening, counted once
    if (!_isOpenOnce) {
        _isOpenOnce = true;
        ++goalNum;
    }
}

void BalconyLevel::ClosenBoard() {
    SetDoor(false);
    timer = 0.0f;
    GoalAchieved(2);
    if (!_isCloseOnce) {
        _isCloseOnce = true;
        ++goalNum;
    }
}

int BalconyLevel::RestrictedEvent() {
    return 0;
}

void BalconyLevel::LevelCompleted() {
    // Opening twice, bringing the cat home and closing gives 1 + 0 + 1 + 1 = 3.
    if (goalNum != 3) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    LevelComment();
    StarRating();
    // The latches stay set, so the deeds cannot count again until Refash clears them.
    goalNum = 0;
}

void BalconyLevel::StarRating() {
    if (const Level::LevelPtr current = record()) current->gread = 3;
}

void BalconyLevel::LevelComment() {
    GetComment();
}

// Leaves _timer running, so elapsed() still counts from the level's start.
void BalconyLevel::Refash() {
    _isOpen = false;
    _isOpenOnce = false;
    _isCloseOnce = false;
    _isBack = false;
    if (Animator* animator = door.get()) animator->SetBool("isOpen", false);
}
