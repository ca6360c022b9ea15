#pragma once
// A palette icon: dragging it out starts placing a copy of its template, unless a
// finger is turning the fly camera at that moment. While the pointer is on the icon
// the camera stands still.
//
//   icon->GetComponent<Draggable>()->Initialize(BuildPalette::Templates()[3]);
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

class DragAndDropManager;

class Draggable : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    // Binds the icon to its template and to the scene's editor.
    void Initialize(const Prefab& obj);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    // Taken so that the drag stays with the icon instead of scrolling what holds it.
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}

    const Prefab& associatedObject() const { return _associatedObject; }

private:
    Prefab _associatedObject;
    Ref<DragAndDropManager> _manager;
};
