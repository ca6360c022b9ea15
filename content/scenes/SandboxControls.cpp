/*
 * Gives the laser its stick once at Start, if the laser exists.
 */
#include "content/scenes/SandboxControls.h"
#include "engine/ui/Joystick.h"
#include "game/PlayerManage/CameraManage.h"

void SandboxControls::Start() {
    if (player::CameraManage* manage = laser.get()) manage->joystick = joystick;
}
