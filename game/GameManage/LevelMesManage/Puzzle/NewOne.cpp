/*
 * Closes the record of a walkway level once isGet is set; the counting happens elsewhere, and the
 * two event methods just hand the counters back.
 */
#include "game/GameManage/LevelMesManage/Puzzle/NewOne.h"

void NewOne::Start() {
    OnStart();
}

void NewOne::Update() {
    Build();
}

int NewOne::GoalEvent() {
    return goalNum;
}

int NewOne::RestrictedEvent() {
    return banNum;
}

// The grade is written when the finish is reached.
void NewOne::StarRating() {}

void NewOne::LevelCompleted() {
    if (!isGet) return;
    const Level::LevelPtr current = record();
    if (!current) return;
    current->isCompleted = true;
    if (banNum == 0) {
        // Achieve has already added the finish, so one fish gives 2.
        current->gread = goalNum;
        LevelComment();
    } else {
        current->gread = 0;
        if (current->passText.size() > 1) comment = current->passText[1];
    }
}

void NewOne::LevelComment() {
    GetComment();
}

void NewOne::Refash() {
    isGet = false;
}
