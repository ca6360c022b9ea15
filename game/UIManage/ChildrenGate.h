#pragma once
// Shows an object only while a container has children: the level page's "禁止"
// title is left out for a level without bans instead of heading an empty list.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;
class Transform;

class ChildrenGate : public Behaviour {
public:
    Ref<Transform> container;
    Ref<GameObject> target;

    // After the frame's updates, when lines removed this frame are about to go.
    void LateUpdate() override;
};
