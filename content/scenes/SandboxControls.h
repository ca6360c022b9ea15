#pragma once
// The Sandbox's own little HUD: a stick and a few buttons. The stick is handed
// to the laser on the first frame, the way a level's HUD does, and stays shown:
// the dot lies where the scene put it until the first gesture aims it.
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
