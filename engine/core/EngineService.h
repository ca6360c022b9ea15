#pragma once
// A server that does work for the whole scene (physics world, tweens, mixer,
// renderer, UI events). The engine creates one of each kind on first use and
// calls it at fixed points of the frame; see Engine::Frame.
class Scene;

class EngineService {
public:
    virtual ~EngineService() = default;
    // Lower runs first among services at the same point of the frame.
    virtual int Order() const { return 0; }
    // True for a service that puts frames on a screen or into a picture;
    // work that only shows (meshes made for the eye) is skipped without one.
    virtual bool DrawsFrames() const { return false; }
    virtual void FrameBegin() {}      // before Start: fold input events into this frame's state
    virtual void FixedStep() {}       // after every FixedUpdate of one step: physics and its callbacks
    virtual void AfterUpdate() {}     // after Update and routines: tweens
    virtual void Animate() {}         // before LateUpdate: animators and constraints
    virtual void AfterLateUpdate() {} // layout, audio
    virtual void Render() {}          // only when a front end draws
    virtual void FrameEnd() {}        // after destroys and scene loads
    virtual void SceneLoaded(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
};
