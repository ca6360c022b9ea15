#pragma once
// The Sandbox's own little HUD: a stick and a few buttons, handed to the laser
// on the first frame the way a level's HUD does. The laser then comes on aimed
// straight ahead of the first camera, so the dot lies on the floor in view
// instead of at the camera (where an aim that was never set would put it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Joystick;
namespace player {
class CameraManage;
}

class SandboxControls : public Behaviour {
public:
    Ref<Joystick> joystick;
    Ref<player::CameraManage> laser;

    void Start() override;
};
