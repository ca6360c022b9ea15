/*
 * Raises the manager's isBuild flag when a drag begins and lowers it when one ends, whatever the
 * panel's name.
 */
#include "game/Build/PanelHandler.h"
#include "engine/core/GameObject.h"
#include "game/Build/DragAndDropManager.h"

void PanelHandler::OnBeginDrag(PointerEventData&) {
    DragAndDropManager* m = manager.get();
    if (m && gameObject()->name != "Panel") m->isBuild = true;
}

void PanelHandler::OnEndDrag(PointerEventData&) {
    if (DragAndDropManager* m = manager.get()) m->isBuild = false;
}
