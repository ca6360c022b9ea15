/*
 * Once a frame, the container's children are counted and the target's active state is made to
 * match whether there are any.
 */
#include "game/UIManage/ChildrenGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ChildrenGate::Start() {
    if (target && transform()->IsChildOf(target->transform()))
        Log::Error(Str("ChildrenGate on '", gameObject()->name, "' hides its own object '", target->name,
                       "'; once hidden it would never show it again."));
}

void ChildrenGate::LateUpdate() {
    if (!container || !target) return;
    // Inactive children count too; only those being destroyed are left out.
    int live = 0;
    for (Transform* child : container->children())
        if (!child->gameObject()->isDestroying()) ++live;
    if (target->activeSelf() != (live > 0)) target->SetActive(live > 0);
}
