/*
 * Keeps a root canvas's rectangle matched to the screen and gathers the graphics below it.
 * Enabling registers it with the EventSystem, whose layout pass calls Refresh, so a new screen
 * size leads to Layout; a new scale factor goes there directly. CollectGraphics walks the
 * hierarchy afresh at each call.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include <cmath>

RectTransform* Canvas::rectTransform() const {
    return RectTransformOf(gameObject());
}

void Canvas::SetScaleFactor(float factor) {
    // Negated so that NaN, which fails every comparison, is refused too; Layout divides by the
    // factor.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    _scaleFactor = factor;
    Layout();
}

void Canvas::Awake() {
    if (!rectTransform())
        Log::Error(
            Str("Canvas on '", name(), "' needs a RectTransform; create it with Create<RectTransform>."));
}

void Canvas::OnEnable() {
    EventSystem::Get().Register(this);
    Layout();
}

void Canvas::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* events = engine->FindService<EventSystem>()) events->Unregister(this);
}

void Canvas::Refresh() {
    if (_screenSize.x != static_cast<float>(Screen::width) ||
        _screenSize.y != static_cast<float>(Screen::height))
        Layout();
}

void Canvas::Layout() {
    // Recorded before the early returns, so a canvas that does not lay itself out is not tried
    // again at every Refresh.
    _screenSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A canvas inside another canvas is laid out by its parent like any element.
    if (dynamic_cast<RectTransform*>(rt->parent())) return;
    // On a 1320 x 600 screen with factor 0.5 the size becomes 2640 x 1200 units centred at pixel
    // (660, 300), and the 0.5 scale brings it back to the screen's size.
    const float s = _scaleFactor;
    rt->SetLocalRotation(Quaternion::identity());
    rt->SetLocalScale({s, s, 1.0f});
    rt->_pivot = {0.5f, 0.5f};
    rt->_anchorMin = rt->_anchorMax = {0.0f, 0.0f};
    rt->_sizeDelta = _screenSize / s;
    rt->_anchoredPosition = _screenSize * 0.5f;
    rt->Changed();
}

namespace {
// An object's graphics go in ahead of its children's, which gives the drawing order; an inactive
// object cuts off its whole branch.
void Collect(Transform* t, std::vector<Graphic*>& out) {
    GameObject* go = t->gameObject();
    if (!go || !go->activeInHierarchy() || go->isDestroying()) return;
    for (const auto& c : go->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            if (g->isActiveAndEnabled()) out.push_back(g);
    for (Transform* child : t->children())
        Collect(child, out);
}
} // namespace

std::vector<Graphic*> Canvas::CollectGraphics() const {
    std::vector<Graphic*> out;
    if (gameObject() && isActiveAndEnabled()) Collect(transform(), out);
    return out;
}
