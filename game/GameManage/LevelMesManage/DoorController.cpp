/*
 * Works the balcony door from the button that carries this script, for as long as an object with
 * the laser dot's name stays in its trigger.
 */
#include "game/GameManage/LevelMesManage/DoorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/BalconyLevel.h"

void DoorController::OnTriggerStay(Collider* other) {
    BalconyLevel* level = levelRequirements.get();
    const GameObject* dot = redDot.get();
    if (!other || !level || !dot || other->gameObject()->name != dot->name) return;
    GameObject* self = gameObject();
    GameObject* open = OpenBtn.get();
    GameObject* close = CloseBtn.get();
    // Timer is asked last, so contact during the quiet seconds or on the other button does not
    // reach the stopwatch.
    if (self == open && level->elapsed() > kQuietSeconds && level->Timer(kHoldSeconds)) {
        level->ClosenBoard();
        if (close) close->SetActive(true);
        if (open) open->SetActive(false);
    }
    if (self == close && level->elapsed() > kQuietSeconds && level->Timer(kHoldSeconds)) {
        level->OpenDoor();
        if (open) open->SetActive(true);
        if (close) close->SetActive(false);
    }
}
