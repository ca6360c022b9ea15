#pragma once
// Shows an object only while a container has children: the level page's "禁止"
// title is left out for a level without bans instead of heading an empty list.
// It must sit on an object that stays active, outside the one it hides.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Transform;

class ChildrenGate : public Behaviour {
public:
    Ref<Transform> container;
    Ref<GameObject> target;

    // A gate on the object it hides, or inside it, stops with it and never shows
    // it again: that wiring is reported.
    void Start() override;
    // After the frame's updates, when lines removed this frame are about to go.
    void LateUpdate() override;
};
