#include "game/UIManage/ChildrenGate.h"
#include "engine/core/GameObject.h"

void ChildrenGate::LateUpdate() {
    if (!container || !target) return;
    int live = 0;
    for (Transform* child : container->children())
        if (!child->gameObject()->isDestroying()) ++live;
    if (target->activeSelf() != (live > 0)) target->SetActive(live > 0);
}
