#pragma once
// A server that does work for the whole scene (physics world, tweens, mixer,
// renderer, UI events). The engine creates one of each kind on first use and
// calls it at fixed points of the frame; see Engine::Frame.
#include <cstdint>

class Scene;

class EngineService {
public:
    // The calls at fixed points of the frame. Their empty versions note that
    // they ran: the engine then leaves this service out of that point, as
    // calling it again would do nothing. An override therefore never calls them.
    enum Call : uint8_t {
        kFrameBegin,
        kFixedStep,
        kAfterUpdate,
        kAnimate,
        kAfterLateUpdate,
        kRender,
        kFrameEnd,
        kCalls
    };

    virtual ~EngineService() = default;
    // Lower runs first among services at the same point of the frame.
    virtual int Order() const { return 0; }
    // True for a service that puts frames on a screen or into a picture;
    // work that only shows (meshes made for the eye) is skipped without one.
    virtual bool DrawsFrames() const { return false; }
    // before Start: fold input events into this frame's state
    virtual void FrameBegin() { Empty(kFrameBegin); }
    // after every FixedUpdate of one step: physics and its callbacks
    virtual void FixedStep() { Empty(kFixedStep); }
    // after Update and routines: tweens
    virtual void AfterUpdate() { Empty(kAfterUpdate); }
    // before LateUpdate: animators and constraints
    virtual void Animate() { Empty(kAnimate); }
    // layout, audio
    virtual void AfterLateUpdate() { Empty(kAfterLateUpdate); }
    // only when a front end draws
    virtual void Render() { Empty(kRender); }
    // after destroys and scene loads
    virtual void FrameEnd() { Empty(kFrameEnd); }
    virtual void SceneLoaded(Scene&) {}
    virtual void SceneUnloading(Scene&) {}

private:
    friend class Engine;
    void Empty(Call call) { _emptyCalls |= static_cast<uint8_t>(1u << call); }
    bool LeavesEmpty(Call call) const { return _emptyCalls & (1u << call); }
    uint8_t _emptyCalls = 0;
};
