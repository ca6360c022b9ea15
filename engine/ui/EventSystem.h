#pragma once
// Routes pointers to the UI. Every frame, after the input is folded, each pointer
// is ray cast against the canvases; the topmost graphic with raycastTarget under it
// is the hit, and each event goes to the nearest object from the hit upward that
// handles it:
//
//   press      -> IPointerDownHandler (that object is pointerPress), the selection moves
//                 to the nearest Selectable (null deselects), IInitializePotentialDrag
//                 to the nearest drag handler
//   move       -> IPointerEnter/Exit along the changed part of the hierarchy; past the
//                 drag threshold IBeginDrag then IDrag on the drag handler; a drag that
//                 is not the pressed object's own cancels the click and sends it
//                 IPointerUp
//   release    -> IPointerUp on pointerPress; IPointerClick when released over the same
//                 handler; IEndDrag when dragging; exits for a finger
//
// Each pointer (finger) has its own press, drag and hover, so two fingers work two
// controls at once. Events run at time scale 0 too.
//
//   if (!EventSystem::Get().IsPointerOverUI(Input::primaryPointerId())) SelectWorldObject();
#include "engine/core/Component.h"
#include "engine/core/EngineService.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/PointerEventData.h"
#include <map>
#include <vector>

class Canvas;
class Graphic;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public EngineService {
public:
    static EventSystem& Get();

    // Pixels a pointer must travel from its press before a drag begins.
    float dragThreshold = 10.0f;

    // Every hit under a screen point, topmost first.
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint) const;
    // The topmost hit's object, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Whether the pointer (held or hovering) is over a raycast target; the primary
    // pointer when pointerId is -1.
    bool IsPointerOverUI(int pointerId = -1) const;
    bool IsScreenPointOverUI(Vector2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    // The pointer's event data while it is known (held or hovering), else null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Canvases in drawing order.
    std::vector<Canvas*> canvases() const;
    // Lays out every canvas: screen size, layout groups, size fitters. Runs at the
    // start of the frame and after LateUpdate; call it to see a layout at once.
    // The groups and fitters are left alone while nothing they read has changed
    // since a pass that changed nothing (see LayoutInputs).
    void UpdateLayout();
    // Groups and fitter passes run so far, and passes found unneeded.
    int64_t layoutPasses() const { return _layoutPasses; }
    int64_t layoutPassesSkipped() const { return _layoutPassesSkipped; }

    int Order() const override { return -50; }
    void FrameBegin() override;
    void AfterLateUpdate() override;

    // Registration of live canvases, graphics and layout components (groups and
    // fitters), so a ray cast or a layout pass never searches the whole scene.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void AddGraphic(Graphic* graphic);
    void RemoveGraphic(Graphic* graphic);
    void AddLayout(Component* layout);
    void RemoveLayout(Component* layout);

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool seen = false;
    };
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p, bool allowClick);
    void UpdateHover(PointerState& p, GameObject* newEnter);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Graphic*> _graphics; // enabled ones; each leaves in its OnDisable
    std::vector<Component*> _layouts;
    // UpdateLayout's lists, kept from frame to frame so a layout pass allocates nothing.
    struct LayoutItem {
        Component* c;
        int depth;
    };
    std::vector<Canvas*> _layoutCanvases;
    std::vector<LayoutItem> _layoutGroups, _layoutFitters;
    void LayOutGroupsAndFitters();
    void GatherLayoutInputs(LayoutInputs& inputs) const;
    LayoutInputs _inputsBefore, _inputsAfter;
    LayoutInputs _settledInputs; // what the last pass that changed nothing read
    bool _settled = false;
    int _layoutDepth = 0;
    int64_t _layoutPasses = 0, _layoutPassesSkipped = 0;
    void CollectCanvases(std::vector<Canvas*>& out) const;
    std::map<int, PointerState> _pointers;
    Ref<GameObject> _selected;
    bool _selecting = false;
};
