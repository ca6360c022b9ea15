/*
 * Connects a palette icon to the editor. Initialize has to run first, because the pointer and drag
 * handlers do nothing without the manager it looks up.
 */
#include "game/Build/Draggable.h"
#include "engine/core/GameObject.h"
#include "game/Build/DragAndDropManager.h"
#include "game/PlayerManage/Build/FirstPersonController.h"

void Draggable::Initialize(const Prefab& obj) {
    _associatedObject = obj;
    _manager = FindObjectOfType<DragAndDropManager>();
}

void Draggable::OnPointerDown(PointerEventData&) {
    if (DragAndDropManager* manager = _manager.get()) manager->isBuild = true;
}

void Draggable::OnPointerUp(PointerEventData&) {
    if (DragAndDropManager* manager = _manager.get()) manager->isBuild = false;
}

void Draggable::OnBeginDrag(PointerEventData&) {
    DragAndDropManager* manager = _manager.get();
    if (!manager) return;
    const FirstPersonController* camera = FirstPersonController::Instance.get();
    if (camera && camera->isDragging) return;
    // Raised before the copy exists; the manager's Update lowers it again once that copy has been
    // dropped.
    manager->isBuild = true;
    manager->StartDragging(_associatedObject);
}
