/*
 * Turns the cat's trigger contacts into course events: entering a trigger hands its name to
 * PassMark, and staying against a ball asks for more balls.
 */
#include "game/GameManage/LevelMesManage/CatCar/CatTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/GameManage/LevelMesManage/CatCar/CatCarProLevel.h"

void CatTrigger::OnTriggerEnter(Collider* other) {
    CatCarProLevel* course = catCar.get();
    GameObject* thing = other ? other->gameObject() : nullptr;
    if (course && thing) course->PassMark(thing->name);
}

void CatTrigger::OnTriggerStay(Collider* other) {
    // Stay calls repeat while contact lasts, so the limit on balls lies in CreatSpheres.
    CatCarProLevel* course = catCar.get();
    GameObject* thing = other ? other->gameObject() : nullptr;
    // Balls come only once the first lap is done.
    if (course && thing && course->triggerCount > 1 && thing->name == "Ball") course->CreatSpheres();
}
