#pragma once
// The render server's view of the scene: every enabled camera, renderer and
// light, in the order they were enabled. Components add and remove themselves
// as they are enabled and disabled, so the back end walks short lists instead of
// the whole object tree each frame. Lives in the headless engine: the camera
// queries and the renderers' bounds work without any GL.
#include "engine/core/EngineService.h"
#include <unordered_set>
#include <vector>

class Camera;
class Renderer;
class GlowSprite;
class Light;

class RenderRegistry : public EngineService {
public:
    // The current engine's registry, or null when no engine exists.
    static RenderRegistry* Find();
    static RenderRegistry& Get();

    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    const std::vector<Light*>& lights() const { return _lights; }

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);

    // Render settings are a scene's; a new scene starts from the defaults.
    void SceneUnloading(Scene& scene) override;
    // Once a frame, after everything has moved: the glow sprites remember where
    // they are for their trails (also headless, so a picture taken at the end of
    // a run shows the trail).
    void AfterLateUpdate() override;

private:
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<GlowSprite*> _glowSprites; // the renderers that keep a trail, in the same order
    // The renderers' membership, so enabling one costs the same in a scene of
    // thousands (a big self-made level) as in a small one.
    std::unordered_set<const Renderer*> _rendererSet;
    std::vector<Light*> _lights;
};
