#pragma once
// The laser stick as a player's thumb holds it: put the dot on a world point
// from the active camera in one gesture, through the input layer.
//
//   Vector3 dot;
//   if (LaserStick::Aim(*laser, point, dot)) EXPECT_LT(dot.y, 0.05f);
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/PlayerManage/CameraManage.h"
#include <cmath>

namespace LaserStick {
inline constexpr int kFinger = 12;
inline constexpr float kReach = 0.8f; // the aim's turn per full deflection, as the laser applies it

// Holds the stick where it puts the dot on `point`, reads where the dot lies and
// lets go; false when one gesture cannot reach the point.
inline bool Aim(player::CameraManage& laser, const Vector3& point, Vector3& dot) {
    const auto frames = [](int count) {
        for (int i = 0; i < count; ++i)
            Engine::Current().Frame(1.0f / 60.0f);
    };
    Transform* view = laser.cam->transform();
    const Vector3 d = point - view->position();
    const float ahead = Vector3::Dot(d, view->forward());
    if (ahead <= 1e-3f) return false;
    const Vector2 offset(Vector3::Dot(d, view->right()) / ahead, Vector3::Dot(d, view->up()) / ahead);
    if (std::fabs(offset.x) > kReach || std::fabs(offset.y) > kReach) return false;
    const Vector2 deflection = (offset - laser.restingOffset()) / kReach;
    if (deflection.magnitude() > 0.98f) return false;
    Joystick* stick = laser.joystick.get();
    const Vector2 at = stick->ScreenCenter() + deflection * stick->ScreenRadius();
    Input::Instance().PointerDown(kFinger, at);
    frames(1);
    Input::Instance().PointerMove(kFinger, at);
    frames(1);
    dot = laser.redDot->transform()->position();
    Input::Instance().PointerUp(kFinger, at);
    frames(2);
    return true;
}

// Switches the laser to its camera `index`.
inline void ToCamera(player::CameraManage& laser, size_t index) {
    for (size_t turns = 0; static_cast<size_t>(laser.cameraIndex()) != index && turns < 8; ++turns)
        laser.ChangeTargetNext();
    Engine::Current().Frame(1.0f / 60.0f);
}
} // namespace LaserStick
