#pragma once
// Delivering one event to the handlers of an object, or to the nearest object up
// the parent chain that has a handler (bubbling).
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, [&](IPointerClickHandler* h) { h->OnPointerClick(data);
//   }); GameObject* handler = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
#include "engine/core/GameObject.h"
#include <vector>

namespace ExecuteEvents {
// Live handlers of type H on this object (enabled components on an active object).
template <typename H> std::vector<H*> Handlers(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
    return out;
}

template <typename H> bool CanHandle(GameObject* go) {
    return !Handlers<H>(go).empty();
}

// Calls every handler of type H on the object; true when there was one. A handler
// may destroy the object; the others are then skipped.
template <typename H, typename F> bool Execute(GameObject* go, F&& call) {
    std::vector<H*> handlers = Handlers<H>(go);
    std::vector<Ref<Component>> refs;
    for (H* h : handlers)
        refs.emplace_back(dynamic_cast<Component*>(h));
    for (size_t i = 0; i < handlers.size(); ++i)
        if (refs[i]) call(handlers[i]);
    return !handlers.empty();
}

// The object itself or the nearest ancestor with a handler of type H; null if none.
template <typename H> GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Executes on GetEventHandler<H>(go) and returns that object (null when none handled it).
template <typename H, typename F> GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, std::forward<F>(call));
    return target;
}
} // namespace ExecuteEvents
