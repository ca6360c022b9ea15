#include "game/Build/SelectionHandles.h"
#include "engine/core/GameObject.h"
#include "game/Build/DragAndDropManager.h"
#include "game/Build/StickDragHandler.h"

void SelectionHandles::LateUpdate() {
    DragAndDropManager* editor = manager.get();
    // Out of the way while a new object is dragged in, so it never lands on a handle.
    GameObject* selected = editor && !editor->draggedObject() ? editor->selectedObject() : nullptr;
    bool dragging = false;
    for (size_t i = 0; i < handles.size(); ++i) {
        StickDragHandler* handle = handles[i].get();
        if (!handle) continue;
        if (selected != _shown.get() && selected)
            handle->Initialize(selected->transform(), static_cast<StickDragHandler::axisPostion>(i));
        handle->gameObject()->SetActive(selected != nullptr);
        if (selected && !handle->isDrag())
            handle->transform()->SetPosition(selected->transform()->position());
        dragging = dragging || (selected && handle->isDrag());
    }
    _shown = selected;
    // Raised while a handle is dragged, lowered once when it is let go, so the
    // palette's own use of the flag is left alone.
    if (editor && dragging != _dragging) editor->isBuild = dragging;
    _dragging = dragging;
}
