/*
 * Moves the builder's body with the stick and turns the main camera with dragged fingers. Move
 * runs before Look, so it steers by the yaw the camera had after the previous frame. It only sets
 * a velocity and leaves the motion to physics; Look then puts the camera at the body's position.
 */
#include "game/PlayerManage/Build/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "game/Build/DragAndDropManager.h"
#include <cmath>

Ref<FirstPersonController> FirstPersonController::Instance;

void FirstPersonController::Awake() {
    if (!Instance) {
        Instance = this;
        return;
    }
    Destroy(gameObject());
}

void FirstPersonController::OnDestroy() {
    // The test keeps a destroyed duplicate from clearing the reference to the first body.
    if (Instance.get() == this) Instance = nullptr;
}

void FirstPersonController::Start() {
    _playerCamera = Camera::main();
    if (Camera* cam = _playerCamera.get()) {
        cam->transform()->SetPosition(transform()->position());
        // Matches _pitch and _yaw, which start at 0; Look writes them as absolute angles, so
        // another start rotation would jump at the first drag.
        cam->transform()->SetLocalRotation(Quaternion::identity());
    }
}

void FirstPersonController::Update() {
    if (DragAndDropManager* manager = dragAndDropManager.get(); manager && manager->isBuild) return;
    Move();
    Look();
}

void FirstPersonController::Move() {
    Rigidbody* body = rb.get();
    if (!body) return;
    const Joystick* stick = joystick.get();
    const float h = stick ? stick->Horizontal() : 0.0f;
    const float v = stick ? stick->Vertical() : 0.0f;
    if (Vector3(h, 0, v).magnitude() < kDeadZone) {
        body->velocity = Vector3::zero();
        return;
    }
    const Camera* cam = _playerCamera.get();
    const float cameraYaw = cam ? cam->transform()->eulerAngles().y : 0.0f;
    // With h as the first argument, straight ahead is 0 degrees. Stick fully right at camera yaw
    // 90 gives 90 + 90 = 180, so the velocity is (0, 0, -5) at moveSpeed 5. Sine and cosine form a
    // vector of length 1, which keeps the speed constant.
    const float heading = (std::atan2(h, v) * Mathf::Rad2Deg + cameraYaw) * Mathf::Deg2Rad;
    body->velocity = Vector3(std::sin(heading), 0, std::cos(heading)) * moveSpeed;
}

void FirstPersonController::Look() {
    Camera* cam = _playerCamera.get();
    if (cam) cam->transform()->SetPosition(transform()->position());
    isDragging = false;
    if (Input::touchCount() == 0) {
        _isFlying = false;
        return;
    }
    // The left quarter belongs to the stick. A finger that went down on a control
    // (a slider, the palette, the stick) works that control and never turns the view.
    const int quarter = Screen::width / 4;
    const EventSystem& events = EventSystem::Get();
    for (const Touch& touch : Input::touches()) {
        if (!(touch.position.x > static_cast<float>(quarter))) continue;
        if (touch.phase != TouchPhase::Moved || touch.deltaPosition == Vector2::zero()) continue;
        const PointerEventData* pointer = events.GetPointerData(touch.fingerId);
        if (pointer && pointer->rawPointerPress) continue;
        isDragging = true;
        _yaw += touch.deltaPosition.x * touchSensitivity;
        // At 0.1 degrees per pixel, a delta y of -100 adds 10 degrees: from 85 that would be 95,
        // and the clamp holds it at 90.
        _pitch = Mathf::Clamp(_pitch - touch.deltaPosition.y * touchSensitivity, -90.0f, 90.0f);
        if (cam) cam->transform()->SetLocalEulerAngles({_pitch, _yaw, 0});
    }
    // True only while a finger is down, since the return above clears it; exactly 45 does not
    // count.
    _isFlying = _pitch > 45.0f;
}
