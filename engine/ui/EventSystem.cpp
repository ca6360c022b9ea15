/*
 * Runs UI layout and turns raw pointer input into events on objects. FrameBegin lays out first so
 * that hit tests see current rectangles, lets the selected object read its typed text, then drives
 * each pointer through Press, Move and Release, which share one PointerState per pointer id. These
 * raycast the registered graphics and let UpdateHover send exits and enters. Layout also runs
 * after the late update, and is skipped while its gathered inputs equal those of a pass that
 * changed nothing. Handlers may destroy objects, so targets are kept as Ref and read again between
 * calls.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>

EventSystem& EventSystem::Get() {
    return Engine::Current().Service<EventSystem>();
}

void EventSystem::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : _canvases)
        if (c.get() == canvas) return;
    // Appended in order of registration, which later decides between canvases of equal
    // sortingOrder.
    _canvases.emplace_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    // Entries whose canvas has been destroyed are swept out along with the one asked for.
    _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(),
                                   [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    _canvases.end());
}

namespace {
// A stable sort without the temporary buffer std::stable_sort allocates; the
// lists it orders (canvases, layout components) are short.
template <typename T, typename Less> void StableInsertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T item = v[i];
        size_t j = i;
        // Stops at an equal element instead of passing it, which is what keeps the sort stable: of
        // two canvases with order 1, the one registered first stays first.
        for (; j > 0 && less(item, v[j - 1]); --j)
            v[j] = v[j - 1];
        v[j] = item;
    }
}
} // namespace

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void EventSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    // Clearing keeps the capacity, so a list lent by UpdateLayout is refilled without allocating
    // once it has grown.
    out.clear();
    for (const Ref<Canvas>& ref : _canvases) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn as part of it.
        bool nested = false;
        // Only an enabled canvas above counts: if the outer one is switched off while its object
        // stays active, the inner one becomes a root of its own.
        for (Transform* t = c->transform()->parent(); t && !nested; t = t->parent())
            if (auto* outer = t->gameObject()->GetComponent<Canvas>(); outer && outer->isActiveAndEnabled())
                nested = true;
        if (!nested) out.push_back(c);
    }
    StableInsertionSort(out,
                        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

namespace {
// Drawing order within a canvas: the sibling indices from the canvas down.
std::vector<int> DrawPath(Transform* t, Transform* root) {
    // The third child of the canvas's first child gives {0, 2}. Compared as vectors, a parent's
    // {0} comes before its child's {0, 2}, and {0, 2} before {1}, which is the order of drawing.
    std::vector<int> path;
    for (; t && t != root; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

std::vector<UIRaycastHit> EventSystem::RaycastAll(Vector2 screenPoint) const {
    const std::vector<Canvas*> order = canvases();
    struct Ranked {
        UIRaycastHit hit;
        size_t canvas;
        std::vector<int> path;
    };
    std::vector<Ranked> ranked;
    // Every live graphic is a candidate; the cheap rectangle test goes first, so
    // the walk up for clips, groups and the canvas is paid for hits only.
    for (Graphic* g : _graphics) {
        if (!g->raycastTarget || !g->HitTest(screenPoint) || !g->Raycast(screenPoint)) continue;
        Transform* top = nullptr;
        // The walk does not stop at the first canvas, so top ends as the outermost enabled one.
        // That matches CollectCanvases, which leaves nested canvases out; stopping early would
        // lose every graphic inside a nested canvas at the lookup below.
        for (Transform* t = g->transform(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) top = t;
        if (!top) continue;
        auto it = std::find(order.begin(), order.end(), top->gameObject()->GetComponent<Canvas>());
        if (it == order.end()) continue;
        ranked.push_back({{g, g->gameObject(), *it},
                          static_cast<size_t>(it - order.begin()),
                          DrawPath(g->transform(), top)});
    }
    // Topmost first: later canvases, then later in the hierarchy, then later on the same object.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // Both comparisons are reversed because the list runs from the topmost hit down, while
        // canvases and paths are in drawing order.
        if (a.canvas != b.canvas) return a.canvas > b.canvas;
        if (a.path != b.path) return a.path > b.path;
        return false;
    });
    std::vector<UIRaycastHit> hits;
    for (Ranked& r : ranked)
        hits.push_back(r.hit);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    std::vector<UIRaycastHit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::AddGraphic(Graphic* g) {
    if (std::find(_graphics.begin(), _graphics.end(), g) == _graphics.end()) _graphics.push_back(g);
}

// The last entry fills the gap, so removal shifts nothing but does not keep the list's order.
void EventSystem::RemoveGraphic(Graphic* g) {
    auto it = std::find(_graphics.begin(), _graphics.end(), g);
    if (it == _graphics.end()) return;
    *it = _graphics.back();
    _graphics.pop_back();
}

void EventSystem::AddLayout(Component* c) {
    if (std::find(_layouts.begin(), _layouts.end(), c) == _layouts.end()) _layouts.push_back(c);
}

// This changes the order of the list, which matters little: passes sort by depth, and list order
// only decides between components of equal depth.
void EventSystem::RemoveLayout(Component* c) {
    auto it = std::find(_layouts.begin(), _layouts.end(), c);
    if (it == _layouts.end()) return;
    *it = _layouts.back();
    _layouts.pop_back();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    Input* input = Engine::Current().FindService<Input>();
    if (!input) return false;
    // An id of -1 asks for the primary pointer. If there is none, the mouse position is tested
    // instead; any other id that the input does not know gives false.
    if (pointerId == -1) pointerId = Input::primaryPointerId();
    if (pointerId == -1) return RaycastTop(Input::mousePosition()) != nullptr;
    for (const Input::Pointer& p : input->pointers())
        if (p.id == pointerId) return RaycastTop(p.position) != nullptr;
    return false;
}

// Returns the live record, whose fields change as events are handled. It is null for an id without
// a record, and a record goes away when its pointer leaves, so the result should not be kept
// across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // While select and deselect handlers run, further requests are dropped, so a handler cannot
    // start a nested change of selection.
    if (_selecting || _selected.get() == go) return;
    _selecting = true;
    GameObject* old = _selected.get();
    // Set before either handler runs, so OnDeselect already sees the new selection.
    _selected = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
    // Nested changes are refused, so this fails only if the deselect handler led to the new
    // object's destruction.
    if (go && _selected.get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
    _selecting = false;
}

// --- layout

void EventSystem::UpdateLayout() {
    // Borrowed for the pass and handed back at its end; a pass started from
    // inside this one simply makes lists of its own.
    std::vector<Canvas*> order;
    order.swap(_layoutCanvases);
    CollectCanvases(order);
    for (Canvas* canvas : order)
        canvas->Refresh();
    // Emptied before it is handed back, so only the capacity is kept and no canvas pointer
    // outlives the pass.
    order.clear();
    _layoutCanvases.swap(order);
    if (_layouts.empty()) return;
    if (_layoutDepth > 0) {
        // A pass asked for from inside another: run it plainly, and trust no
        // earlier gathering afterwards.
        _settled = false;
        LayOutGroupsAndFitters();
        return;
    }
    ++_layoutDepth;
    // Lowers the depth on every way out, including the early return for a skipped pass and an
    // exception from a SetLayout.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{_layoutDepth};
    GatherLayoutInputs(_inputsBefore);
    // Both conditions are needed: equal inputs prove nothing unless the pass that ran over them
    // also left them unchanged.
    if (_settled && _inputsBefore == _settledInputs) {
        ++_layoutPassesSkipped;
        return;
    }
    _settled = false;
    LayOutGroupsAndFitters();
    // A pass that changed nothing it reads would change nothing again over the
    // same values: until one of them changes, the next passes can be skipped.
    GatherLayoutInputs(_inputsAfter);
    // If a fitter changed a size that a group reads, the two gatherings differ and the next call
    // runs a full pass again. Layout that needs several rounds therefore settles over successive
    // calls.
    if (_inputsAfter == _inputsBefore) {
        _settledInputs.swap(_inputsAfter);
        _settled = true;
    }
}

void EventSystem::GatherLayoutInputs(LayoutInputs& inputs) const {
    inputs.Clear();
    inputs.Add(FontMetrics::Default().get()); // a front end may load its font late
    inputs.Add(static_cast<uint64_t>(_layouts.size()));
    for (Component* c : _layouts) {
        inputs.Add(c);
        int depth = 0;
        for (Transform* t = c->transform(); t; t = t->parent())
            ++depth;
        // Depth decides the order of the pass, so moving a component to another level of the
        // hierarchy has to count as a change.
        inputs.Add(depth);
        // What is not a LayoutGroup is cast to ContentSizeFitter unchecked, here and in
        // LayOutGroupsAndFitters, so AddLayout must be given only these two kinds.
        if (auto* group = dynamic_cast<LayoutGroup*>(c))
            group->AppendLayoutInputs(inputs);
        else
            static_cast<ContentSizeFitter*>(c)->AppendLayoutInputs(inputs);
    }
}

void EventSystem::LayOutGroupsAndFitters() {
    ++_layoutPasses;
    std::vector<LayoutItem> groups, fitters;
    // Takes the member lists' storage for this pass. A nested pass finds the members empty and
    // fills its own, so it cannot disturb the lists being walked here.
    groups.swap(_layoutGroups);
    fitters.swap(_layoutFitters);
    groups.clear();
    fitters.clear();
    for (Component* c : _layouts) {
        int depth = 0;
        for (Transform* t = c->transform(); t; t = t->parent())
            ++depth;
        (dynamic_cast<LayoutGroup*>(c) ? groups : fitters).push_back({c, depth});
    }
    auto byDepth = [](const LayoutItem& a, const LayoutItem& b) { return a.depth < b.depth; };
    StableInsertionSort(groups, byDepth);
    StableInsertionSort(fitters, byDepth);
    // Parents place children before the children place theirs; sizes that fit
    // their content are taken from the leaves up, then placed again.
    for (const LayoutItem& g : groups)
        static_cast<LayoutGroup*>(g.c)->SetLayout();
    // Walked backwards, deepest first: a fitter at depth 5 sets its size before one at depth 3
    // measures content that may contain it. Without fitters no size has changed this way, and the
    // second round of groups is left out.
    for (auto f = fitters.rbegin(); f != fitters.rend(); ++f)
        static_cast<ContentSizeFitter*>(f->c)->SetLayout();
    if (!fitters.empty())
        for (const LayoutItem& g : groups)
            static_cast<LayoutGroup*>(g.c)->SetLayout();
    groups.clear();
    fitters.clear();
    _layoutGroups.swap(groups);
    _layoutFitters.swap(fitters);
}

void EventSystem::AfterLateUpdate() {
    UpdateLayout();
}

// --- pointers

void EventSystem::FrameBegin() {
    // Changes made since the last pass are laid out before any raycast, so a press lands on what
    // is now at that place.
    UpdateLayout();
    // Text typed before a tap belongs to the field that was focused when it was
    // typed.
    if (GameObject* selected = _selected.get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            selected, [](IUpdateSelectedHandler* h) { h->OnUpdateSelected(); });

    Input& input = Input::Instance();
    for (auto& [id, state] : _pointers)
        state.seen = false;
    // A copy, so that the loop does not depend on the input's own list while handlers run.
    std::vector<Input::Pointer> pointers = input.pointers();
    for (const Input::Pointer& p : pointers) {
        PointerState& state = _pointers[p.id];
        state.seen = true;
        state.data.pointerId = p.id;
        const bool moved = p.delta.x != 0 || p.delta.y != 0;
        state.data.delta = p.delta;
        state.data.position = p.position;
        switch (p.phase) {
        case TouchPhase::Began:
            Press(state);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (p.down) {
                if (!state.down) Press(state); // a press the event system did not see
                // Even a finger held still needs its hover checked, since objects may move or
                // appear beneath it.
                if (moved)
                    Move(state);
                else
                    UpdateHover(state, RaycastTop(p.position));
            } else if (p.hovering) {
                state.data.pointerCurrentRaycast = RaycastTop(p.position);
                UpdateHover(state, state.data.pointerCurrentRaycast.get());
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (state.down) {
                // Movement in the final frame is delivered before the release, so a drag ends at
                // its true last position and may even begin here. A cancelled pointer gets its
                // pointer-up but no click.
                if (moved) Move(state);
                Release(state, p.phase == TouchPhase::Ended);
            }
            break;
        }
    }
    // Pointers the input no longer knows (a finger gone, a hover that ended)
    // leave.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        // A record is dropped when its pointer was not reported this frame, or when it is neither
        // down nor over anything. Such a pointer simply gets a new record if it is reported again.
        if (!it->second.seen || (!it->second.down && !it->second.data.pointerEnter)) {
            // A press whose pointer vanished is closed like a cancelled one, so handlers still get
            // their pointer-up and end of drag.
            if (it->second.down) Release(it->second, false);
            UpdateHover(it->second, nullptr);
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Press(PointerState& p) {
    PointerEventData& d = p.data;
    d.pressPosition = d.position;
    d.delta = {};
    d.eligibleForClick = true;
    // Reset at each press, ahead of OnInitializePotentialDrag, where a handler may turn it off to
    // have its drag begin at the first movement.
    d.useDragThreshold = true;
    d.dragging = false;
    d.used = false;
    p.down = true;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);

    // Pressing anything that cannot be selected clears the selection (and so ends
    // typing in a text field); a control selects itself in its press handler.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectable != _selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&d](IPointerDownHandler* h) { h->OnPointerDown(d); });
    // With no down handler on the way up, the nearest click handler becomes the pressed object, so
    // a component that handles only clicks still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.clickTime = Time::unscaledTime;
    // Searched for separately from the pressed object, so a press can belong to a button while the
    // drag belongs to a scroll view above it.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&d](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerState& p) {
    PointerEventData& d = p.data;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        Vector2 travel = d.position - d.pressPosition;
        // Squares are compared to spare a square root: with a threshold of 10, a travel of (6, 8)
        // gives 100 against 100 and starts the drag, while (6, 7) gives 85 and waits.
        if (d.useDragThreshold && travel.sqrMagnitude() < dragThreshold * dragThreshold) return;
        // The flag is raised only afterwards, so OnBeginDrag still sees dragging as false. The
        // first OnDrag follows within the same call.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler* h) { h->OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag that belongs to another object (a scroll view under a button) takes
    // the press away: no click at the release.
    if (d.pointerPress.get() != drag) {
        if (GameObject* pressed = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                      [&d](IPointerUpHandler* h) { h->OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again because the handlers above may have destroyed the dragged object.
    if ((drag = d.pointerDrag.get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&d](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::Release(PointerState& p, bool allowClick) {
    PointerEventData& d = p.data;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    GameObject* pressed = d.pointerPress.get();
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler* h) { h->OnPointerUp(d); });
    // The click needs the same handler under the release as was pressed, so sliding off a button
    // cancels it. A drag owned by the pressed object itself leaves the click possible.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Eligibility and the pressed object are checked after OnPointerUp, which may have withdrawn
    // the one or destroyed the other.
    if (allowClick && pressed && pressed == clickHandler && d.eligibleForClick &&
        d.pointerPress.get() == pressed) {
        ++d.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                     [&d](IPointerClickHandler* h) { h->OnPointerClick(d); });
    }
    // OnEndDrag comes after the click and only for a drag that really began; a press that stayed
    // below the threshold gets none.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&d](IEndDragHandler* h) { h->OnEndDrag(d); });
    // The record may live on until the end of the frame or be pressed again, so nothing of this
    // press may remain in it.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.down = false;
    // A finger that lifts is over nothing any more.
    UpdateHover(p, nullptr);
}

void EventSystem::UpdateHover(PointerState& p, GameObject* newEnter) {
    PointerEventData& d = p.data;
    // If the entered object has been destroyed this reads null: no exits are sent, and the whole
    // chain above the new object is entered again.
    GameObject* old = d.pointerEnter.get();
    if (old == newEnter) return;
    // The nearest object above both stays entered.
    GameObject* common = nullptr;
    for (Transform* a = old ? old->transform() : nullptr; a && !common; a = a->parent())
        if (newEnter && newEnter->transform()->IsChildOf(a)) common = a->gameObject();
    // Both chains are collected before any handler runs, so handlers that rearrange the hierarchy
    // cannot change who is told. Moving between two buttons in one panel exits the first and
    // enters the second, and the panel hears nothing.
    std::vector<Ref<GameObject>> exits, enters;
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->parent())
        exits.emplace_back(t->gameObject());
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent())
        enters.emplace_back(t->gameObject());
    // Set before the handlers, so they see the new object in pointerEnter, and all exits precede
    // all enters, each chain from the innermost object outwards.
    d.pointerEnter = newEnter;
    for (Ref<GameObject>& go : exits)
        if (go)
            ExecuteEvents::Execute<IPointerExitHandler>(
                go.get(), [&d](IPointerExitHandler* h) { h->OnPointerExit(d); });
    for (Ref<GameObject>& go : enters)
        if (go)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                go.get(), [&d](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
}
