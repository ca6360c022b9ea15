#include "content/scenes/SandboxControls.h"
#include "engine/ui/Joystick.h"
#include "game/PlayerManage/CameraManage.h"

void SandboxControls::Start() {
    player::CameraManage* manage = laser.get();
    if (!manage) return;
    manage->joystick = joystick;
    // Off and on again: switching the laser on is what aims it along the camera.
    manage->SetDot(false);
    manage->SetDot(true);
}
