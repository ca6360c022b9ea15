#pragma once
// One of the two door buttons on the balcony wall. Holding the laser dot on the
// button that is shown for a second (the level's stopwatch, which only a door
// action resets) works the door and shows the other button: "OpenBtn" is shown
// while the door is open and closes it, "CloseBtn" is shown while it is closed
// and opens it. Nothing happens in the level's first five seconds.
//
//   for (GameObject* button : {open, close}) {
//       auto* c = button->AddComponent<DoorController>();
//       c->redDot = dot;  c->levelRequirements = level;  c->OpenBtn = open;  c->CloseBtn = close;
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BalconyLevel;
class GameObject;

class DoorController : public Behaviour {
public:
    Ref<GameObject> redDot;              // the laser dot (scene-set)
    Ref<BalconyLevel> levelRequirements; // scene-set
    Ref<GameObject> OpenBtn;             // shown while the door is open (scene-set)
    Ref<GameObject> CloseBtn;            // shown while the door is closed (scene-set)

    static constexpr float kQuietSeconds = 5.0f; // no door action before this
    static constexpr float kHoldSeconds = 1.0f;

    void OnTriggerStay(Collider* other) override;
};
