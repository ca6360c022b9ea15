#include "engine/render/RenderRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/GlowSprite.h"
#include "engine/render/RenderSettings.h"
#include <algorithm>
#include <iterator>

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
    if (!_rendererSet.insert(r).second) return;
    _renderers.push_back(r);
    // Known once here, so the per-frame trail pass needs no cast per renderer.
    if (auto* sprite = dynamic_cast<GlowSprite*>(r)) _glowSprites.push_back(sprite);
}
void RenderRegistry::Remove(Renderer* r) {
    if (_rendererSet.erase(r) == 0) return;
    // By address: from a destructor the object may no longer be a GlowSprite.
    _glowSprites.erase(std::remove_if(_glowSprites.begin(), _glowSprites.end(),
                                      [r](GlowSprite* s) { return static_cast<Renderer*>(s) == r; }),
                       _glowSprites.end());
    // Scenes are torn down newest first as often as oldest first; look from the back.
    auto it = std::find(_renderers.rbegin(), _renderers.rend(), r);
    if (it != _renderers.rend()) _renderers.erase(std::next(it).base());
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
    for (GlowSprite* sprite : _glowSprites)
        sprite->SampleTrail(Time::unscaledTime);
}
