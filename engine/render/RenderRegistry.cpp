#include "engine/render/RenderRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/GlowSprite.h"
#include "engine/render/RenderSettings.h"
#include <algorithm>

namespace {
template <typename T> void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <typename T> void RemoveItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

RenderRegistry* RenderRegistry::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Service<RenderRegistry>() : nullptr;
}

RenderRegistry& RenderRegistry::Get() {
    return Engine::Current().Service<RenderRegistry>();
}

void RenderRegistry::Add(Camera* c) {
    AddOnce(_cameras, c);
}
void RenderRegistry::Remove(Camera* c) {
    RemoveItem(_cameras, c);
}
void RenderRegistry::Add(Renderer* r) {
    AddOnce(_renderers, r);
}
void RenderRegistry::Remove(Renderer* r) {
    RemoveItem(_renderers, r);
}
void RenderRegistry::Add(Light* l) {
    AddOnce(_lights, l);
}
void RenderRegistry::Remove(Light* l) {
    RemoveItem(_lights, l);
}

void RenderRegistry::SceneUnloading(Scene& scene) {
    if (&scene == &Engine::Current().activeScene()) RenderSettings::Reset();
}

void RenderRegistry::AfterLateUpdate() {
    for (Renderer* r : _renderers)
        if (auto* sprite = dynamic_cast<GlowSprite*>(r)) sprite->SampleTrail(Time::unscaledTime);
}
