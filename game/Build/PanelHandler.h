#pragma once
// A panel of the builder's controls: dragging on it holds the fly camera still.
// The panel named "Panel" is the exception; it lets the camera turn under it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

class DragAndDropManager;

class PanelHandler : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<DragAndDropManager> manager;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& eventData) override;
};
