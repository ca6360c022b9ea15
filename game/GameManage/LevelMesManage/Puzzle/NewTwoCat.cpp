/*
 * Grades a walkway level by its goal count and lets a dot near a board toggle the door of the same
 * index. Update runs the shared judging first, then the boards, which keep working after the level
 * is completed.
 */
#include "game/GameManage/LevelMesManage/Puzzle/NewTwoCat.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void NewTwoCat::Start() {
    OnStart();
    _openDoor.assign(panelBoard.size(), false);
}

void NewTwoCat::Update() {
    Build();
    ShootBoard();
}

void NewTwoCat::ShootBoard() {
    GameObject* dot = redDot.get();
    if (!dot) return;
    const Vector3 at = dot->transform()->position();
    for (size_t i = 0; i < panelBoard.size() && i < _openDoor.size(); ++i) {
        GameObject* board = panelBoard[i].get();
        if (!board || Vector3::Distance(at, board->transform()->position()) >= kBoardReach) continue;
        // Time advances only in frames where the dot is within reach of a board, and all boards
        // share this one stopwatch.
        if (!Timer(kToggleSeconds)) continue;
        _openDoor[i] = !_openDoor[i];
        Log::Info(Str("Board ", i, _openDoor[i] ? " opens" : " closes", " its door."));
        if (i < door.size())
            if (Animator* animator = door[i].get()) animator->SetBool("is_opendoor", _openDoor[i]);
        // Without this restart the door would flip again on the very next frame.
        timer = 0.0f;
    }
}

int NewTwoCat::GoalEvent() {
    return 0;
}

int NewTwoCat::RestrictedEvent() {
    return 0;
}

// The grade is written when the finish is reached.
void NewTwoCat::StarRating() {}

void NewTwoCat::LevelCompleted() {
    if (!isGet) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    current->gread = goalNum;
    LevelComment();
}

void NewTwoCat::LevelComment() {
    GetComment();
}

void NewTwoCat::Refash() {
    isGet = false;
}
